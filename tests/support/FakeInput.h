// Scriptable stand-ins for the input and clock services, for the tests and the
// benchmarks: keys are held or tapped by code, the cursor and the clock are set
// by hand, and joysticks are plain records.
#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdio>
#include <iterator>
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
        if (held_[k] || stale_[k])
            r = static_cast<int16_t>(KeyHeldBit | 1);
        else if (tapped_[k])
            r = 1;
        tapped_[k] = false;
        return r;
    }
    void ReadHeldKeys() override { stale_.reset(); }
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
    // A key pressed and let go whose release the service never saw: taken as
    // held until ReadHeldKeys asks the system.
    void Stale(int vk) { stale_[static_cast<size_t>(vk & 0xFF)] = true; }
    void ReleaseAll()
    {
        held_.reset();
        tapped_.reset();
        stale_.reset();
    }

    CursorPoint cursor{512, 384};
    ScreenArea screen{};
    int warps = 0;
    bool recordQueries = false;
    std::vector<int> queries;  // every key code asked, in order, while recordQueries

private:
    std::bitset<256> held_;
    std::bitset<256> tapped_;
    std::bitset<256> stale_;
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

// Joysticks as plain records: every axis's position, the buttons held and the
// capabilities (the JOYCAPS of X, Y and Z, the ranges and names of the other
// axes in `more`), so that both kinds of call always agree.
class FakeJoysticks final : public Joysticks {
public:
    struct ExtraAxis {
        uint32_t min = 0, max = 65535;  // for axes 3 and up; X, Y and Z take theirs from caps
        const char* name = "";
    };
    struct Stick {
        uint32_t result = JOYERR_PARMS;  // absent unless set up
        uint32_t capsResult = JOYERR_PARMS;
        JOYCAPS caps{};
        uint32_t axes = 2;  // how many axes the extended calls report
        // By axis (0 X, 1 Y, 2 Z, ...); Plug sets those past `axes` to 32768,
        // as the real service reads them.
        std::array<uint32_t, MaxJoyAxes> positions{};
        uint32_t buttons = 0;  // bit n while button n + 1 is held
        std::array<ExtraAxis, MaxJoyAxes> more{};
    };

    uint32_t joyGetPos(unsigned id, JOYINFO& info) override
    {
        if (id >= sticks.size())
            return JOYERR_PARMS;
        const Stick& s = sticks[id];
        if (s.result == JOYERR_NOERROR)
            info = {s.positions[0], s.positions[1], s.axes > 2 ? s.positions[2] : 0, s.buttons};
        return s.result;
    }
    uint32_t joyGetDevCaps(unsigned id, JOYCAPS& caps) override
    {
        if (id >= sticks.size())
            return JOYERR_PARMS;
        if (sticks[id].capsResult == JOYERR_NOERROR)
            caps = sticks[id].caps;
        return sticks[id].capsResult;
    }
    uint32_t joyGetPosEx(unsigned id, JOYINFOEX& info) override
    {
        if (id >= sticks.size())
            return JOYERR_PARMS;
        const Stick& s = sticks[id];
        if (s.result != JOYERR_NOERROR)
            return s.result;
        info.dwAxes = s.axes;
        info.dwPos = s.positions;
        info.dwButtons = s.buttons;
        return JOYERR_NOERROR;
    }
    uint32_t joyGetDevCapsEx(unsigned id, JOYCAPSEX& caps) override
    {
        if (id >= sticks.size())
            return JOYERR_PARMS;
        const Stick& s = sticks[id];
        if (s.capsResult != JOYERR_NOERROR)
            return s.capsResult;
        caps = {};
        std::copy(std::begin(s.caps.szPname), std::end(s.caps.szPname), caps.szPname);
        caps.wNumAxes = s.axes;
        caps.wNumButtons = s.caps.wNumButtons;
        const uint32_t ranges[3][2] = {
            {s.caps.wXmin, s.caps.wXmax}, {s.caps.wYmin, s.caps.wYmax}, {s.caps.wZmin, s.caps.wZmax}};
        for (size_t a = 0; a < s.axes && a < caps.axes.size(); ++a) {
            caps.axes[a].wMin = a < 3 ? ranges[a][0] : s.more[a].min;
            caps.axes[a].wMax = a < 3 ? ranges[a][1] : s.more[a].max;
            std::snprintf(caps.axes[a].szName, sizeof caps.axes[a].szName, "%s", s.more[a].name);
        }
        return JOYERR_NOERROR;
    }
    uint32_t joyDeviceChanges() override { return changes; }

    // A working joystick with the full 0..65535 range on each of its `axes`,
    // centred.
    void Plug(unsigned id, uint32_t buttons = 4, uint32_t axes = 2)
    {
        Stick& s = sticks[id];
        s.result = s.capsResult = JOYERR_NOERROR;
        s.caps.wXmax = s.caps.wYmax = 65535;
        s.caps.wZmax = axes > 2 ? 65535 : 0;
        s.caps.wNumButtons = buttons;
        s.axes = axes;
        for (size_t a = 0; a < s.positions.size(); ++a)
            s.positions[a] = a < axes ? 32767 : 32768;
        s.buttons = 0;
        ++changes;
    }
    // Pulled out: it answers JOYERR_UNPLUGGED, and keeps its capabilities.
    void Unplug(unsigned id)
    {
        sticks[id].result = JOYERR_UNPLUGGED;
        ++changes;
    }

    // The position of axis `axis` (0 X, 1 Y, 2 Z, ...) of joystick `id`.
    uint32_t& Axis(unsigned id, size_t axis) { return sticks[id].positions[axis]; }

    std::array<Stick, 4> sticks{};
    uint32_t changes = 0;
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
