#include <gtest/gtest.h>

#include "commands/DetectJoysticks.h"
#include "commands/ReadCommands.h"
#include "common/Divers.h"
#include "support/FakeInput.h"
#include "platform/SdlJoysticks.h"
#include "support/VirtualJoystick.h"

namespace kelvo {
namespace {

class JoystickSamplingTest : public testing::Test {
protected:
    void SetUp() override
    {
        Reset_Shared_State();
        Quiet_Sdl_Joysticks();
    }
};

TEST_F(JoystickSamplingTest, DetectionOnAMachineWithoutJoysticks)
{
    SdlJoysticks joysticks;
    ASSERT_TRUE(joysticks.Started());
    if (SDL_NumJoysticks() > 0)
        GTEST_SKIP() << "this machine has a joystick plugged in";
    Detect_Joysticks(joysticks);
    EXPECT_EQ(JoystickStatus[DeviceNone][0], JoyAbsent);
    EXPECT_EQ(JoystickStatus[DeviceMouse][0], JoyWorking);
    EXPECT_EQ(JoystickStatus[DeviceKeyboard][0], JoyWorking);
    for (unsigned id = 0; id < 4; ++id) {
        EXPECT_EQ(JoystickStatus[DeviceJoystick1 + id][0], JoyAbsent) << id;
        EXPECT_EQ(JoystickStatus[DeviceJoystick1 + id][1], 0) << id;
        EXPECT_EQ(JoyXMax[id] - JoyXMin[id], 10) << id;
        EXPECT_EQ(JoyYMax[id] - JoyYMin[id], 10) << id;
    }
}

TEST_F(JoystickSamplingTest, DetectionFindsAPluggedJoystick)
{
    const bool bare = [] {
        SdlJoysticks probe;
        return SDL_NumJoysticks() == 0;
    }();
    VirtualJoystick stick(2, 6);
    ASSERT_TRUE(stick.Plugged()) << SDL_GetError();
    const int id = stick.DeviceIndex();
    if (id > 3)
        GTEST_SKIP() << "four real joysticks come first on this machine";
    SdlJoysticks joysticks;
    Detect_Joysticks(joysticks);
    EXPECT_EQ(JoystickStatus[DeviceJoystick1 + id][0], JoyWorking);
    EXPECT_EQ(JoystickStatus[DeviceJoystick1 + id][1], 6);
    EXPECT_EQ(JoyXMin[static_cast<size_t>(id)], 0);
    EXPECT_EQ(JoyXMax[static_cast<size_t>(id)], 65535);
    EXPECT_EQ(JoyYMax[static_cast<size_t>(id)], 65535);
    if (bare) {
        for (int other = 1; other < 4; ++other)
            EXPECT_EQ(JoystickStatus[DeviceJoystick1 + other][0], JoyAbsent) << other;
    }
}

TEST_F(JoystickSamplingTest, CommandFollowsTheStickUntilItIsPulledOut)
{
    VirtualJoystick stick(2, 4);
    ASSERT_TRUE(stick.Plugged()) << SDL_GetError();
    const int id = stick.DeviceIndex();
    if (id > 3)
        GTEST_SKIP() << "four real joysticks come first on this machine";
    SdlJoysticks joysticks;
    Detect_Joysticks(joysticks);
    FakeKeyPointer keys;
    FakeClock clock;
    InputServices input{keys, joysticks, clock};
    CommandDevice[1] = static_cast<int16_t>(DeviceJoystick1 + id);
    CommandSensitivity[1] = 10;  // gain 5.5
    Compute_Gains();

    Read_Commands(input);  // the first reading counts from 0: let it pass
    Indic1Tilt = Indic1Height = 0;

    stick.SetAxis(0, 6554);   // right: 32768 -> 39322
    stick.SetAxis(1, -6554);  // forward: 32768 -> 26214
    Read_Commands(input);
    const float units = 6554 / 5.5f / (65535 / 200.0f);
    EXPECT_NEAR(Indic1Height, units, 1e-3);
    EXPECT_NEAR(Indic1Tilt, units / 100, 1e-5);
    EXPECT_EQ(FireButton, 0);

    stick.SetButton(3, true);
    Read_Commands(input);
    EXPECT_EQ(FireButton, 2);
    EXPECT_NEAR(Indic1Height, units, 1e-3);

    stick.Unplug();
    JOYINFO info;
    EXPECT_EQ(joysticks.joyGetPos(static_cast<unsigned>(id), info), JOYERR_UNPLUGGED);
    FireButton = 0;
    Read_Commands(input);
    EXPECT_EQ(FireButton, 0);
    EXPECT_NEAR(Indic1Height, units, 1e-3);
    EXPECT_NEAR(Indic1Tilt, units / 100, 1e-5);
}

}  // namespace
}  // namespace kelvo
