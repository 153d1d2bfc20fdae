// Real input for the end-to-end tests: pointer moves, mouse buttons and keys
// faked at the X server with the XTEST extension, so that they reach the
// program exactly as a user's would (through the server, Qt's xcb connection
// and the program's own input services). Its own connection to the server,
// separate from Qt's.
#pragma once

#include <QPoint>
#include <set>

using XDisplay = struct _XDisplay;

namespace kelvo::e2e {

class XTestInput {
public:
    // Connects to $DISPLAY. REQUIRES: a server with the XTEST extension.
    XTestInput();
    ~XTestInput();  // lets go of every key and button still held
    XTestInput(const XTestInput&) = delete;
    XTestInput& operator=(const XTestInput&) = delete;

    bool Ready() const { return display_ != nullptr; }

    // Screen pixels of the X server's screen 0.
    void MoveTo(QPoint screen);
    // Button 1 left, 2 middle, 3 right.
    void ButtonDown(unsigned button);
    void ButtonUp(unsigned button);
    // `keysym` is an X keysym such as XK_a or XK_Up (X11/keysym.h).
    void KeyDown(unsigned long keysym);
    void KeyUp(unsigned long keysym);

    void ReleaseAll();

    // The server's key code of `keysym` (what Qt gives as the native scan code).
    unsigned KeyCode(unsigned long keysym);

private:
    void Flush();

    XDisplay* display_ = nullptr;
    std::set<unsigned> buttonsHeld_;
    std::set<unsigned long> keysHeld_;
};

}  // namespace kelvo::e2e
