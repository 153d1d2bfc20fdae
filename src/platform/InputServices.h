// What the commands, the test and the options try-out ask of the system:
// keyboard and pointer state, a millisecond clock and the joysticks. Each piece
// is a small interface with a real implementation in this folder and a fake in
// tests/support/FakeInput.h for the tests and the benchmarks.
#pragma once

#include <array>
#include <cstdint>

#include "common/Divers.h"
#include "common/Ticks.h"

namespace kelvo {

// Virtual-key codes of the keys and buttons the program polls.
enum VirtualKey : int {
    VK_LBUTTON = 0x01,
    VK_RBUTTON = 0x02,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_NUMPAD0 = 0x60,  // VK_NUMPAD1 .. VK_NUMPAD9 follow
    VK_DECIMAL = 0x6E,
};

inline constexpr int16_t KeyHeldBit = static_cast<int16_t>(0x8000);

struct CursorPoint {
    int32_t X = 0;
    int32_t Y = 0;
};

// The screen the cursor is kept on. The layouts were drawn for 1024 x 768 at
// the origin; on another screen its centre and its last-but-one column and row
// take the place of (512, 384), 1022 and 766.
struct ScreenArea {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 1024;
    int32_t Height = 768;

    int32_t CentreX() const { return Left + Width / 2; }
    int32_t CentreY() const { return Top + Height / 2; }
};

class KeyPointer {
public:
    virtual ~KeyPointer() = default;
    // Non-zero when the key is held now or was pressed since the previous query
    // of that key (the query clears that report); KeyHeldBit set while held.
    // VK_LBUTTON and VK_RBUTTON give the mouse buttons.
    virtual int16_t GetAsyncKeyState(int virtualKey) = 0;
    // Asks the system which keys are down now and lets go of every other key
    // taken as held: a release that reached no window of the program (one that
    // closed on the press, say) must not leave its key held for good. Where the
    // system cannot tell, every key is let go. Presses not yet queried still
    // count once. For the start of a run, before its keys are first polled.
    virtual void ReadHeldKeys() = 0;
    // A fresh reading of the cursor position in screen pixels.
    virtual CursorPoint GetCursorPos() = 0;
    virtual void SetCursorPos(int32_t x, int32_t y) = 0;
    virtual ScreenArea Screen() = 0;
};

// The millisecond clock (common/Ticks.h): monotonic, a count that wraps around.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TickCount GetTickCount() = 0;
};

// Joystick result codes.
enum : uint32_t {
    JOYERR_NOERROR = 0,
    MMSYSERR_NODRIVER = 6,
    JOYERR_PARMS = 165,
    JOYERR_UNPLUGGED = 167,
};

// The leading part of a joystick's capabilities that the program reads.
struct JOYCAPS {
    uint16_t wMid = 0;
    uint16_t wPid = 0;
    char szPname[32] = {};
    uint32_t wXmin = 0, wXmax = 0;
    uint32_t wYmin = 0, wYmax = 0;
    uint32_t wZmin = 0, wZmax = 0;
    uint32_t wNumButtons = 0;
    uint32_t wPeriodMin = 0, wPeriodMax = 0;
};

// One axis of a joystick's extended capabilities.
struct JOYAXISCAPS {
    uint32_t wMin = 0;
    uint32_t wMax = 0;
    char szName[32] = {};  // a readable name (UTF-8) where the platform knows one, else empty
};

// A joystick's extended capabilities: its name, its buttons and every axis,
// in the order of JOYINFOEX's positions.
struct JOYCAPSEX {
    char szPname[64] = {};  // UTF-8
    uint32_t wNumAxes = 0;  // at most MaxJoyAxes
    uint32_t wNumButtons = 0;
    std::array<JOYAXISCAPS, MaxJoyAxes> axes{};
};

class Joysticks {
public:
    virtual ~Joysticks() = default;
    // Joystick ids 0 to 3. Positions and ranges are in 0 .. 65535.
    virtual uint32_t joyGetPos(unsigned id, JOYINFO& info) = 0;
    virtual uint32_t joyGetDevCaps(unsigned id, JOYCAPS& caps) = 0;
    // The same answers with every axis and every button; X, Y and Z read as
    // joyGetPos and joyGetDevCaps give them.
    virtual uint32_t joyGetPosEx(unsigned id, JOYINFOEX& info) = 0;
    virtual uint32_t joyGetDevCapsEx(unsigned id, JOYCAPSEX& caps) = 0;
    // Takes in the joysticks plugged in or pulled out since the previous call
    // and returns a count that moves at every such change: an id that got a
    // joystick, lost it or got it back. Meant for a timer, not for every sample.
    virtual uint32_t joyDeviceChanges() = 0;
};

// The services handed to the sampling, the test run and the options try-out.
struct InputServices {
    KeyPointer& keys;
    Joysticks& joysticks;
    Clock& clock;
};

}  // namespace kelvo
