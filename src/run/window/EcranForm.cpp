#include "run/window/EcranForm.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <QWindow>
#include <algorithm>

#include "platform/InputServices.h"
#include "platform/QtKeyPointer.h"
#include "run/RandomSource.h"
#include "run/TestRun.h"
#include "run/window/EcranLayout.h"
#include "run/window/EcranPainter.h"
#include "run/window/RepaintPacer.h"
#include "run/window/SampleTicker.h"
#include "ui/Artwork.h"

namespace kelvo {

namespace {

// A little faster than the clock's millisecond, so the commands are read at
// least 1000 times a second even when a frame being painted delays a tick.
// Faster gains nothing: the clock counts whole milliseconds.
constexpr std::chrono::microseconds SamplePeriod{900};

// A layout area in window pixels, a pixel wider all round for the rounding of
// a scaled raster.
QRegion Window_Region(const QTransform& transform, const QRegion& layoutArea)
{
    QRegion out;
    for (const QRect& r : layoutArea)
        out += transform.mapRect(QRectF(r)).toAlignedRect().adjusted(-1, -1, 1, 1);
    return out;
}

}  // namespace

EcranForm::EcranForm(int16_t epreuve, const CommandConfig& commands, InputServices& input, MidiOutput& midi,
                     std::unique_ptr<RandomSource> random, EcranExits exits, QScreen* screen)
    : EcranForm(Epreuve_Plan(epreuve), commands, input, midi, std::move(random), std::move(exits), screen)
{
}

EcranForm::EcranForm(const RunPlan& plan, const CommandConfig& commands, InputServices& input, MidiOutput& midi,
                     std::unique_ptr<RandomSource> random, EcranExits exits, QScreen* screen)
    : input_(input),
      random_(std::move(random)),
      run_(std::make_unique<TestRun>(plan, commands, input, midi, *random_, input.clock.GetTickCount())),
      exits_(std::move(exits)),
      sampler_(new SampleTicker(this, SamplePeriod, [this] { Tick(); })),
      pacer_(new RepaintPacer(this, [this] { Frame(); }))
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // Every pixel of a repainted area is painted here, the margins included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(BlankCursor());
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(QStringLiteral("Kelvo"));

    // Placed explicitly on the whole screen: a full-screen request alone is
    // not honoured where no window manager runs.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        setScreen(screen);
        setGeometry(screen->geometry());
        pacer_->SetRefreshRate(screen->refreshRate());
    }
    Fit_Layout();

    current_ = shown_ = Scene_Of(*run_);
    sampler_->Start();
}

EcranForm::~EcranForm() = default;

void EcranForm::Open()
{
    show();
    raise();
    activateWindow();
    setFocus();
    // The mouse commands keep the cursor on this window's screen.
    Keep_Cursor_On_Screen_Of(input_.keys, windowHandle());
}

void EcranForm::Drive_Timers_By_Hand()
{
    Stop_Timers();
    pacer_->SetRefreshRate(0);
}

void EcranForm::Stop_Timers()
{
    sampler_->Stop();
}

QRect EcranForm::KeyRect(int key) const
{
    return transform_.mapRect(QRectF(Key_Rect(key))).toAlignedRect();
}

void EcranForm::Tick()
{
    if (run_->Phase() == RunPhase::Running)
        ++samples_;
    Apply(run_->Tick(input_.clock.GetTickCount()));
}

void EcranForm::Apply(unsigned events)
{
    if (leaving_)
        return;
    if (events & TestAbandoned) {
        // The record is clear already; the exit waits for the pending events.
        Leave(exits_.showMenu, true);
        return;
    }
    if (events & RunStarted) {
        // The window holds the pointer for the run: its motion comes as events
        // instead of a query of the display server at every sample.
        Follow_Pointer_In(input_.keys, windowHandle());
    }
    if (events & RunEnded) {
        sampler_->Stop();
        Follow_Pointer_In(input_.keys, nullptr);
        setCursor(Qt::ArrowCursor);
    }
    Refresh();
    if (events & TestAnswered)
        Leave(
            [this] {
                if (exits_.showResults)
                    exits_.showResults(run_->TakeFinished());
            },
            false);
}

void EcranForm::Leave(const std::function<void()>& exit, bool afterPendingEvents)
{
    leaving_ = true;
    Stop_Timers();
    Follow_Pointer_In(input_.keys, nullptr);
    auto leave = [this, exit] {
        if (exit)
            exit();
        close();
    };
    if (afterPendingEvents)
        QTimer::singleShot(0, this, leave);
    else
        leave();
}

void EcranForm::Refresh()
{
    current_ = Scene_Of(*run_);
    if (!pacer_->Pending() && !Changed_Area(shown_, current_).isEmpty())
        pacer_->Request();
}

void EcranForm::Frame()
{
    const QRegion changed = Changed_Area(shown_, current_);
    shown_ = current_;
    if (!changed.isEmpty())
        update(Window_Region(transform_, changed));
}

void EcranForm::paintEvent(QPaintEvent* event)
{
    ++paints_;
    QPainter p(this);
    for (const QRect& r : event->region())
        p.fillRect(r, Qt::black);
    p.setTransform(transform_);
    Paint_Scene(p, shown_, transform_.inverted().mapRect(QRectF(event->rect())));
}

void EcranForm::resizeEvent(QResizeEvent*)
{
    Fit_Layout();
    update();
}

void EcranForm::Fit_Layout()
{
    const double scale = std::min(width() / double(LayoutWidth), height() / double(LayoutHeight));
    transform_ = QTransform::fromTranslate((width() - LayoutWidth * scale) / 2, (height() - LayoutHeight * scale) / 2);
    transform_.scale(scale, scale);
}

void EcranForm::closeEvent(QCloseEvent* event)
{
    // Only Escape, "Quitter" and the last answer end a test.
    if (!leaving_)
        event->ignore();
}

int EcranForm::Key_Under(const QPointF& position) const
{
    if (run_->Phase() != RunPhase::Answering)
        return -1;
    // The centre of the pixel under the pointer, in layout pixels.
    return Key_At(transform_.inverted().map(position + QPointF(0.5, 0.5)));
}

void EcranForm::Show_Key_Pointer(bool overKey)
{
    if (overKey == pointerOnKey_)
        return;
    pointerOnKey_ = overKey;
    setCursor(overKey ? HandCursor() : QCursor(Qt::ArrowCursor));
}

void EcranForm::mousePressEvent(QMouseEvent* event)
{
    const int key = Key_Under(event->position());
    if (key < 0)
        return;
    run_->Keys().MouseDownOnKey(key);
    if (event->button() == Qt::LeftButton)
        pressedKey_ = key;
    Refresh();
}

void EcranForm::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int pressed = pressedKey_;
    pressedKey_ = -1;
    // A click is a press and a release on the same key.
    if (pressed >= 0 && Key_Under(event->position()) == pressed)
        Apply(run_->KeypadClick(pressed));
}

void EcranForm::mouseMoveEvent(QMouseEvent* event)
{
    if (run_->Phase() != RunPhase::Answering)
        return;
    const int key = Key_Under(event->position());
    Show_Key_Pointer(key >= 0);
    if (key >= 0)
        run_->Keys().MouseMoveOnKey(key, event->buttons() == Qt::LeftButton);
    else
        run_->Keys().MouseMoveOnFrame();
    Refresh();
}

namespace {

// Tells the keyboard's keys apart: by place where the system gives one, else
// by the key's code.
uint32_t Physical_Key_Of(const QKeyEvent& event)
{
    const quint32 place = event.nativeScanCode();
    return place != 0 ? place : 0x80000000u | static_cast<uint32_t>(event.key());
}

}  // namespace

void EcranForm::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The main row's keys by their place too: on a French keyboard they give
    // "&", "é", ... unshifted. X11 and Wayland number them 10 ("1") to 19 ("0").
    const quint32 place = event->nativeScanCode();
    int pressed = -1;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        pressed = key - Qt::Key_0;
    else if (place >= 10 && place <= 19 && !(event->modifiers() & Qt::KeypadModifier))
        pressed = static_cast<int>(place - 9) % 10;
    else if (key == Qt::Key_Backspace)
        pressed = KeyBackspace;
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        pressed = KeyOk;
    if ((event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) != Qt::NoModifier)
        pressed = -1;
    // Every key is handed over, from the load on: the keypad types only with a
    // key newly down once it has been open a moment (Keypad::KeyDown).
    const bool answering = run_->Phase() == RunPhase::Answering;
    const unsigned events = run_->KeypadKeyDown(Physical_Key_Of(*event), pressed, event->isAutoRepeat(),
                                                input_.clock.GetTickCount());
    if (!answering || pressed < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    Apply(events);
}

void EcranForm::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        run_->KeypadKeyUp(Physical_Key_Of(*event));
    QWidget::keyReleaseEvent(event);
}

bool EcranForm::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (Key_Under(help->pos()) == KeyQuit)
            QToolTip::showText(help->globalPos(), QuitterTooltip, this, KeyRect(KeyQuit));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

}  // namespace kelvo
