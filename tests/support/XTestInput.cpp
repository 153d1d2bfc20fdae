/*
 * Fakes pointer moves, mouse buttons and keys at the X server through XTEST. It records which
 * buttons and keys are down, so that ReleaseAll, and the destructor through it, can let go of
 * them. Each move, press and release ends with Flush.
 */
#include "support/XTestInput.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace kelvo::e2e {

XTestInput::XTestInput()
{
    display_ = XOpenDisplay(nullptr);
    if (!display_)
        return;
    int event = 0, error = 0, major = 0, minor = 0;
    // Without XTEST the connection is closed and display_ is left null, so Ready reports false and
    // the destructor does nothing.
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

XTestInput::~XTestInput()
{
    if (!display_)
        return;
    ReleaseAll();
    XCloseDisplay(display_);
}

void XTestInput::MoveTo(QPoint screen)
{
    XTestFakeMotionEvent(display_, 0, screen.x(), screen.y(), CurrentTime);
    Flush();
}

void XTestInput::ButtonDown(unsigned button)
{
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    buttonsHeld_.insert(button);
    Flush();
}

void XTestInput::ButtonUp(unsigned button)
{
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
    buttonsHeld_.erase(button);
    Flush();
}

void XTestInput::KeyDown(unsigned long keysym)
{
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), True, CurrentTime);
    keysHeld_.insert(keysym);
    Flush();
}

void XTestInput::KeyUp(unsigned long keysym)
{
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), False, CurrentTime);
    keysHeld_.erase(keysym);
    Flush();
}

unsigned XTestInput::KeyCode(unsigned long keysym)
{
    return XKeysymToKeycode(display_, keysym);
}

void XTestInput::ReleaseAll()
{
    // KeyUp and ButtonUp erase the element they release, so taking begin() again each time empties
    // the set without iterating over it while erasing.
    while (!keysHeld_.empty())
        KeyUp(*keysHeld_.begin());
    while (!buttonsHeld_.empty())
        ButtonUp(*buttonsHeld_.begin());
}

void XTestInput::Flush()
{
    // Sent and handled by the server before the caller goes on.
    XFlush(display_);
    XSync(display_, False);
}

}  // namespace kelvo::e2e
