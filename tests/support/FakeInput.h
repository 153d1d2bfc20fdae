// Scriptable stand-ins for the input and clock services, for the tests and the
// benchmarks: keys are held or tapped by code, the cursor and the clock are set
// by hand, and joysticks are plain records.
#pragma once

#include <array>
#include <bitset>
#include <vector>

#include "platform/InputServices.h"

namespace kelvo {

class FakeKeyPointer final : public KeyPointer {
public:
    int16_t GetAsyncKeyState(int vk) override
    {
        const auto k = static_cast<size_t>(vk & 0xFF);
        if (recordQueries)
            queries.push_back(vk);
        int16_t r = 0;
        if (held_[k])
            r = static_cast<int16_t>(KeyHeldBit | 1);
        else if (tapped_[k])
            r = 1;
        tapped_[k] = false;
        return r;
    }
    CursorPoint GetCursorPos() override { return cursor; }
    void SetCursorPos(int32_t x, int32_t y) override
    {
        cursor = {x, y};
        ++warps;
    }
    ScreenArea Screen() override { return screen; }

    void Hold(int vk) { held_[static_cast<size_t>(vk & 0xFF)] = true; }
    void Release(int vk) { held_[static_cast<size_t>(vk & 0xFF)] = false; }
    // A press and release that happened between two queries.
    void Tap(int vk) { tapped_[static_cast<size_t>(vk & 0xFF)] = true; }
    void ReleaseAll()
    {
        held_.reset();
        tapped_.reset();
    }

    CursorPoint cursor{512, 384};
    ScreenArea screen{};
    int warps = 0;
    bool recordQueries = false;
    std::vector<int> queries;  // every key code asked, in order, while recordQueries

private:
    std::bitset<256> held_;
    std::bitset<256> tapped_;
};

class FakeClock final : public Clock {
public:
    explicit FakeClock(uint32_t start = 0) : now(start) {}
    uint32_t GetTickCount() override
    {
        ++readings;
        return now;
    }
    void Advance(uint32_t ms) { now += ms; }
    uint32_t now;
    long readings = 0;  // how many times the time was read
};

class FakeJoysticks final : public Joysticks {
public:
    struct Stick {
        uint32_t result = JOYERR_PARMS;  // absent unless set up
        JOYINFO position{};
        JOYCAPS caps{};
        uint32_t capsResult = JOYERR_PARMS;
    };

    uint32_t joyGetPos(unsigned id, JOYINFO& info) override
    {
        if (id >= sticks.size())
            return JOYERR_PARMS;
        if (sticks[id].result == JOYERR_NOERROR)
            info = sticks[id].position;
        return sticks[id].result;
    }
    uint32_t joyGetDevCaps(unsigned id, JOYCAPS& caps) override
    {
        if (id >= sticks.size())
            return JOYERR_PARMS;
        if (sticks[id].capsResult == JOYERR_NOERROR)
            caps = sticks[id].caps;
        return sticks[id].capsResult;
    }

    // A working joystick with the full 0..65535 range, centred.
    void Plug(unsigned id, uint32_t buttons = 4)
    {
        Stick& s = sticks[id];
        s.result = s.capsResult = JOYERR_NOERROR;
        s.caps.wXmax = s.caps.wYmax = 65535;
        s.caps.wNumButtons = buttons;
        s.position = {32767, 32767, 0, 0};
    }

    std::array<Stick, 4> sticks{};
};

// The three fakes together, handed out as the program's services.
struct FakeInput {
    FakeInput() = default;
    FakeInput(const FakeInput&) = delete;
    FakeInput& operator=(const FakeInput&) = delete;

    FakeKeyPointer keys;
    FakeJoysticks joysticks;
    FakeClock clock;
    InputServices services{keys, joysticks, clock};
};

}  // namespace kelvo
