// The prologue of every test on SDL's virtual joysticks, written once: SDL
// kept to what a headless machine has, and each joystick plugged in, or the
// test failed (SDL made none) or skipped (real joysticks take ids 0 to 3).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/VirtualJoystick.h"

namespace kelvo {

class VirtualJoystickTest : public testing::Test {
protected:
    void SetUp() override { Quiet_Sdl_Joysticks(); }

    // A virtual joystick plugged in for the rest of the test (VirtualJoystick's
    // arguments), with an id of the joystick service; null when the test
    // cannot go on, which the caller ends with `if (!stick) return;`.
    template <class... Args>
    VirtualJoystick* Plug(Args... args)
    {
        auto stick = std::make_unique<VirtualJoystick>(args...);
        if (!stick->Plugged()) {
            ADD_FAILURE() << "SDL made no virtual joystick: " << SDL_GetError();
            return nullptr;
        }
        if (stick->DeviceIndex() > 3) {
            [] { GTEST_SKIP() << "four real joysticks come first on this machine"; }();
            return nullptr;
        }
        sticks_.push_back(std::move(stick));
        return sticks_.back().get();
    }

    // Its joystick id, 0 to 3, while plugged in.
    static unsigned Id(const VirtualJoystick& stick) { return static_cast<unsigned>(stick.DeviceIndex()); }

private:
    std::vector<std::unique_ptr<VirtualJoystick>> sticks_;
};

}  // namespace kelvo
