// The keyboard, mouse-button and pointer services of the running program.
//
// Key states come from the program's own key events, seen by a filter on the
// application object: the keys count only while one of the program's windows
// has the keyboard, and everything is let go when the program loses it, so no
// key stays held behind its back. The pointer is Qt's cursor, in virtual
// desktop pixels.
#pragma once

#include <QPointer>
#include <QWindow>
#include <memory>

#include "platform/InputServices.h"
#include "platform/KeyStates.h"

namespace kelvo {

class QtKeyPointer final : public KeyPointer {
public:
    // REQUIRES: the application object exists; it must outlive this service.
    QtKeyPointer();
    ~QtKeyPointer() override;
    QtKeyPointer(const QtKeyPointer&) = delete;
    QtKeyPointer& operator=(const QtKeyPointer&) = delete;

    int16_t GetAsyncKeyState(int virtualKey) override;
    CursorPoint GetCursorPos() override;
    void SetCursorPos(int32_t x, int32_t y) override;
    // The geometry of the screen that `SetScreenFrom`'s window is on now, or
    // of the primary screen when there is none.
    ScreenArea Screen() override;

    // Keeps the cursor on the screen of `window` for as long as it exists,
    // following it to another screen; nullptr goes back to the primary screen.
    void SetScreenFrom(QWindow* window);

private:
    class EventFilter;
    KeyStates states_;
    std::unique_ptr<EventFilter> filter_;
    QPointer<QWindow> screenWindow_;
};

// Tells the key and pointer service which window the cursor is kept on;
// does nothing for a service that is not the program's own (a fake).
void Keep_Cursor_On_Screen_Of(KeyPointer& keys, QWindow* window);

}  // namespace kelvo
