#include "platform/QtKeyPointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include "platform/QtKeyCodes.h"

namespace kelvo {

// Sees every event the application delivers; only notes and never consumes.
// A key event reaches the filter once per receiver it travels through (window,
// focus widget, its parents): the key states take repeats in their stride.
class QtKeyPointer::EventFilter final : public QObject {
public:
    explicit EventFilter(KeyStates& states) : states_(states) {}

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
            const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
            if (button == Qt::LeftButton)
                states_.NotePress(VK_LBUTTON);
            else if (button == Qt::RightButton)
                states_.NotePress(VK_RBUTTON);
            break;
        }
        case QEvent::ApplicationStateChange:
            if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive)
                states_.ReleaseAll();  // the key releases will go to another program
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    KeyStates& states_;
};

QtKeyPointer::QtKeyPointer() : filter_(std::make_unique<EventFilter>(states_))
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(filter_.get());
}

QtKeyPointer::~QtKeyPointer()
{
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

CursorPoint QtKeyPointer::GetCursorPos()
{
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

void QtKeyPointer::SetCursorPos(int32_t x, int32_t y)
{
    QCursor::setPos(x, y);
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

}  // namespace kelvo
