// The keyboard, mouse-button and pointer services of the running program.
//
// Key states come from the program's own key events, seen by a filter on the
// application object: the keys count only while one of the program's windows
// has the keyboard, and everything is let go when the program loses it, so no
// key stays held behind its back. A release can still miss every window (the
// window that had the press closed on it and none had the keyboard yet): so
// whenever a window gains the keyboard, and at each ReadHeldKeys, the keys
// down now are asked of the X server, and where there is none to ask every
// key is let go. The pointer is Qt's cursor, in virtual desktop pixels.
//
// Reading the cursor is a round trip to the display server, far too dear for
// the test's thousand samples a second. While a window holds the pointer
// (Follow_Pointer_In) the position comes instead from the pointer events that
// the server sends that window; everywhere else it is read at each query.
#pragma once

#include <QPointer>
#include <QWindow>
#include <memory>

#include "platform/InputServices.h"
#include "platform/KeyStates.h"
#include "platform/PointerTrack.h"

namespace kelvo {

class QtKeyPointer final : public KeyPointer {
public:
    // REQUIRES: the application object exists; it must outlive this service.
    QtKeyPointer();
    ~QtKeyPointer() override;
    QtKeyPointer(const QtKeyPointer&) = delete;
    QtKeyPointer& operator=(const QtKeyPointer&) = delete;

    int16_t GetAsyncKeyState(int virtualKey) override;
    void ReadHeldKeys() override;
    CursorPoint GetCursorPos() override;
    void SetCursorPos(int32_t x, int32_t y) override;
    // The geometry of the screen that `SetScreenFrom`'s window is on now, or
    // of the primary screen when there is none.
    ScreenArea Screen() override;

    // Keeps the cursor on the screen of `window` for as long as it exists,
    // following it to another screen; nullptr goes back to the primary screen.
    void SetScreenFrom(QWindow* window);

    // Grabs the pointer for `window`, so that every motion is reported to it,
    // and from then on takes the position from those reports. Where the grab
    // is refused (another program holds one, or the platform has none) the
    // position is read at each query as before. nullptr, or the window
    // hidden or gone, lets go and goes back to reading.
    void FollowPointerIn(QWindow* window);
    // Whether the position comes from the pointer events now.
    bool FollowingPointer();

private:
    class EventFilter;
    CursorPoint ReadCursor() const;

    KeyStates states_;
    PointerTrack pointer_;
    std::unique_ptr<EventFilter> filter_;
    QPointer<QWindow> screenWindow_;
    QPointer<QWindow> pointerWindow_;
};

// Tells the key and pointer service which window the cursor is kept on;
// does nothing for a service that is not the program's own (a fake).
void Keep_Cursor_On_Screen_Of(KeyPointer& keys, QWindow* window);

// Hands the pointer to `window` (QtKeyPointer::FollowPointerIn), nullptr to
// let go; does nothing for a service that is not the program's own.
void Follow_Pointer_In(KeyPointer& keys, QWindow* window);

}  // namespace kelvo
