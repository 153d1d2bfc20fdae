#include "platform/QtKeyPointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <bitset>
#include <chrono>

#include "platform/QtKeyCodes.h"

#ifdef KELVO_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace kelvo {

namespace {

// The physical keys down now, by X key code (what Qt gives as the native scan
// code on X); false where the display is no X server.
bool Read_Keys_Down(std::bitset<256>& down)
{
#ifdef KELVO_HAVE_XCB
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    xcb_query_keymap_reply_t* reply = xcb_query_keymap_reply(connection, xcb_query_keymap(connection), nullptr);
    if (!reply)
        return false;
    for (size_t code = 0; code < down.size(); ++code)
        down[code] = (reply->keys[code / 8] >> (code % 8)) & 1;
    std::free(reply);
    return true;
#else
    (void)down;
    return false;
#endif
}

CursorPoint Point_Of(const QMouseEvent& event)
{
    const QPoint p = event.globalPosition().toPoint();
    return {p.x(), p.y()};
}

}  // namespace

// Sees every event the application delivers; only notes and never consumes.
// A key event reaches the filter once per receiver it travels through (window,
// focus widget, its parents): the key states take repeats in their stride, and
// the pointer's position the same report twice.
class QtKeyPointer::EventFilter final : public QObject {
public:
    EventFilter(QtKeyPointer& service, KeyStates& states, PointerTrack& pointer)
        : service_(service), states_(states), pointer_(pointer)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            states_.Press(Virtual_Key_Of(key->key(), key->modifiers()), key->nativeScanCode(), key->isAutoRepeat());
            break;
        }
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            states_.Release(Virtual_Key_Of(key->key(), key->modifiers()), key->nativeScanCode(), key->isAutoRepeat());
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            pointer_.Report(Point_Of(*mouse));
            if (mouse->button() == Qt::LeftButton)
                states_.NotePress(VK_LBUTTON);
            else if (mouse->button() == Qt::RightButton)
                states_.NotePress(VK_RBUTTON);
            break;
        }
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            pointer_.Report(Point_Of(*static_cast<QMouseEvent*>(event)));
            break;
        case QEvent::ApplicationStateChange:
            if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive)
                states_.ReleaseAll();  // the key releases will go to another program
            break;
        case QEvent::FocusIn:
            // A window has the keyboard now: a release sent while none had it is lost.
            if (watched->isWindowType())
                service_.ReadHeldKeys();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QtKeyPointer& service_;
    KeyStates& states_;
    PointerTrack& pointer_;
};

QtKeyPointer::QtKeyPointer() : filter_(std::make_unique<EventFilter>(*this, states_, pointer_))
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(filter_.get());
}

QtKeyPointer::~QtKeyPointer()
{
    FollowPointerIn(nullptr);
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(filter_.get());
}

int16_t QtKeyPointer::GetAsyncKeyState(int virtualKey)
{
    bool buttonHeld = false;
    if (virtualKey == VK_LBUTTON)
        buttonHeld = QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    else if (virtualKey == VK_RBUTTON)
        buttonHeld = QGuiApplication::mouseButtons().testFlag(Qt::RightButton);
    return states_.Query(virtualKey, buttonHeld);
}

void QtKeyPointer::ReadHeldKeys()
{
    std::bitset<256> down;
    if (Read_Keys_Down(down))
        states_.KeepOnly([&down](uint32_t physicalKey) { return physicalKey < down.size() && down[physicalKey]; });
    else
        states_.ReleaseAll();
}

CursorPoint QtKeyPointer::GetCursorPos()
{
    if (!FollowingPointer())
        return ReadCursor();
    // The clock is read only while a warp awaits its report.
    if (pointer_.AwaitingWarp() && pointer_.WarpOverdue(std::chrono::steady_clock::now()))
        pointer_.Start(ReadCursor());
    return pointer_.Position();
}

void QtKeyPointer::SetCursorPos(int32_t x, int32_t y)
{
    QCursor::setPos(x, y);
    if (FollowingPointer())
        pointer_.Warped({x, y}, std::chrono::steady_clock::now());
}

CursorPoint QtKeyPointer::ReadCursor() const
{
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

void QtKeyPointer::FollowPointerIn(QWindow* window)
{
    if (pointerWindow_ && pointerWindow_ != window)
        pointerWindow_->setMouseGrabEnabled(false);
    pointerWindow_ = nullptr;
    pointer_.Stop();
    if (!window || !window->isVisible() || !window->setMouseGrabEnabled(true))
        return;
    pointerWindow_ = window;
    pointer_.Start(ReadCursor());
}

bool QtKeyPointer::FollowingPointer()
{
    // A window hidden or destroyed loses its grab, and the reports stop.
    if (pointer_.Following() && !(pointerWindow_ && pointerWindow_->isVisible()))
        FollowPointerIn(nullptr);
    return pointer_.Following();
}

ScreenArea QtKeyPointer::Screen()
{
    const QScreen* screen = screenWindow_ ? screenWindow_->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect r = screen->geometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

void QtKeyPointer::SetScreenFrom(QWindow* window)
{
    screenWindow_ = window;
}

void Keep_Cursor_On_Screen_Of(KeyPointer& keys, QWindow* window)
{
    if (auto* real = dynamic_cast<QtKeyPointer*>(&keys))
        real->SetScreenFrom(window);
}

void Follow_Pointer_In(KeyPointer& keys, QWindow* window)
{
    if (auto* real = dynamic_cast<QtKeyPointer*>(&keys))
        real->FollowPointerIn(window);
}

}  // namespace kelvo
