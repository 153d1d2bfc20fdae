/*
 * Checks joystick detection and command sampling through real SDL joystick handling, with virtual
 * sticks from the VirtualJoystickTest fixture. Detect_Joysticks fills the status, axis counts and
 * ranges in CommandConfig. Compute_Gains must run after sensitivities are set and before
 * Read_Commands. Read_Commands turns stick readings into IndicatorState values, and SamplingMemory
 * keeps the previous readings between samples. A test whose Plug returns null ends early and
 * passes.
 */
#include <gtest/gtest.h>

#include "commands/DetectJoysticks.h"
#include "commands/OptionFormTexts.h"
#include "commands/ReadCommands.h"
#include "common/Divers.h"
#include "platform/SdlJoysticks.h"
#include "support/FakeInput.h"
#include "support/VirtualJoystickTest.h"

namespace kelvo {
namespace {

class JoystickSamplingTest : public VirtualJoystickTest {
protected:
    CommandConfig config;
    IndicatorState ind;
    SamplingMemory memory;
};

TEST_F(JoystickSamplingTest, DetectionOnAMachineWithoutJoysticks)
{
    SdlJoysticks joysticks;
    ASSERT_TRUE(joysticks.Started());
    // Real sticks would take the first slots, so the all-absent expectations below would fail.
    if (SDL_NumJoysticks() > 0)
        GTEST_SKIP() << "this machine has a joystick plugged in";
    Detect_Joysticks(joysticks, config);
    EXPECT_EQ(config.JoystickStatus[DeviceNone][0], JoyAbsent);
    EXPECT_EQ(config.JoystickStatus[DeviceMouse][0], JoyWorking);
    EXPECT_EQ(config.JoystickStatus[DeviceKeyboard][0], JoyWorking);
    // An absent slot reports 0 in the second status column (the button count, as the 6 for Plug(2,
    // 6) shows), and a range 10 wide on both axes.
    for (unsigned id = 0; id < 4; ++id) {
        EXPECT_EQ(config.JoystickStatus[DeviceJoystick1 + id][0], JoyAbsent) << id;
        EXPECT_EQ(config.JoystickStatus[DeviceJoystick1 + id][1], 0) << id;
        EXPECT_EQ(config.JoyXMax[id] - config.JoyXMin[id], 10) << id;
        EXPECT_EQ(config.JoyYMax[id] - config.JoyYMin[id], 10) << id;
    }
}

TEST_F(JoystickSamplingTest, DetectionFindsAPluggedJoystick)
{
    // The probe opens SDL briefly to count real sticks before the virtual one exists, so the other
    // slots are checked as absent only on a bare machine.
    const bool bare = [] {
        SdlJoysticks probe;
        return SDL_NumJoysticks() == 0;
    }();
    // Plug takes the axis count and then the button count: 7 axes here gives JoyAxisCount 7, and 5
    // buttons later gives "5 boutons".
    VirtualJoystick* stick = Plug(2, 6);
    if (!stick)
        return;
    const unsigned id = Id(*stick);
    SdlJoysticks joysticks;
    Detect_Joysticks(joysticks, config);
    EXPECT_EQ(config.JoystickStatus[Joystick_Device(id)][0], JoyWorking);
    EXPECT_EQ(config.JoystickStatus[Joystick_Device(id)][1], 6);
    // The virtual stick reports its full 0 .. 65535 travel on each axis.
    EXPECT_EQ(config.JoyXMin[id], 0);
    EXPECT_EQ(config.JoyXMax[id], 65535);
    EXPECT_EQ(config.JoyYMax[id], 65535);
    if (bare) {
        for (unsigned other = 1; other < 4; ++other)
            EXPECT_EQ(config.JoystickStatus[Joystick_Device(other)][0], JoyAbsent) << other;
    }
}

TEST_F(JoystickSamplingTest, CommandFollowsTheStickUntilItIsPulledOut)
{
    VirtualJoystick* stick = Plug(2, 4);
    if (!stick)
        return;
    const unsigned id = Id(*stick);
    SdlJoysticks joysticks;
    Detect_Joysticks(joysticks, config);
    FakeKeyPointer keys;
    FakeClock clock;
    InputServices input{keys, joysticks, clock};
    config.CommandDevice[1] = Joystick_Device(id);
    config.CommandSensitivity[1] = 10;  // gain 5.5
    Compute_Gains(config);
    const auto sample = [&] { Read_Commands(input, clock.now, config, ind, memory); };

    sample();  // the first reading counts from 0: let it pass
    // Zeroing after the first sample leaves only the move below in the indicators.
    ind.Indic1Tilt = ind.Indic1Height = 0;

    stick->SetAxis(0, 6554);   // right: 32768 -> 39322
    stick->SetAxis(1, -6554);  // forward: 32768 -> 26214
    sample();
    const float units = 3.636641f;  // 6554 / 5.5 / (65535 / 200), at gain 5.5 on 0 .. 65535
    EXPECT_NEAR(ind.Indic1Height, units, 1e-3);
    // The same 6554 step on X tilts by a hundredth of the height change.
    EXPECT_NEAR(ind.Indic1Tilt, units / 100, 1e-5);
    EXPECT_EQ(ind.FireButton, 0);

    stick->SetButton(3, true);
    sample();
    // The axes did not move, so only the button changes; command 1's button reads as 2.
    EXPECT_EQ(ind.FireButton, 2);
    EXPECT_NEAR(ind.Indic1Height, units, 1e-3);

    stick->Unplug();
    JOYINFO info;
    EXPECT_EQ(joysticks.joyGetPos(id, info), JOYERR_UNPLUGGED);
    // After the unplug the read fails, so this sample sets no button and moves no indicator.
    ind.FireButton = 0;
    sample();
    EXPECT_EQ(ind.FireButton, 0);
    EXPECT_NEAR(ind.Indic1Height, units, 1e-3);
    EXPECT_NEAR(ind.Indic1Tilt, units / 100, 1e-5);
}

// Rudder pedals: the rudder on Rz, the toe brakes on X and Y, of a joystick
// with six axes and a slider.
TEST_F(JoystickSamplingTest, PedalsOnRzSteerIndicatorThreeAndTheirToeBrakesDoNothing)
{
    VirtualJoystick* pedals = Plug(7, 0);
    if (!pedals)
        return;
    const unsigned id = Id(*pedals);
    SdlJoysticks joysticks;
    Detect_Joysticks(joysticks, config);
    EXPECT_EQ(config.JoyAxisCount[id], 7);
    FakeKeyPointer keys;
    FakeClock clock;
    InputServices input{keys, joysticks, clock};
    config.CommandDevice[3] = Joystick_Device(id);
    config.CommandSensitivity[3] = 10;
    // Axis 5 (Rz) drives command 3's X quantity, and no quantity uses axes 0, 1 and 6.
    config.JoyAxes[3].Quantity[QuantityX].Axis = 5;
    Compute_Gains(config);
    const auto sample = [&] { Read_Commands(input, clock.now, config, ind, memory); };
    sample();
    // The first sample counted from 0 on every axis; reset so only the moves below show.
    ind = {};

    pedals->SetAxis(0, 32767);  // both brakes to the floor
    pedals->SetAxis(1, 32767);
    pedals->SetAxis(6, -32768);  // and the slider moved
    sample();
    // Brakes and slider lie on axes no quantity uses, so the offset stays 0.
    EXPECT_EQ(ind.Indic3Offset, 0);
    pedals->SetAxis(5, 6554);  // right rudder
    sample();
    EXPECT_NEAR(ind.Indic3Offset, 3.636641, 1e-3);  // 6554 / 5.5 / 327.675
    EXPECT_EQ(ind.Indic1Tilt, 0);
    EXPECT_EQ(ind.Indic2Height, 0);
}

TEST_F(JoystickSamplingTest, AStickPluggedInAfterStartUpIsListed)
{
    SdlJoysticks joysticks;
    // The virtual stick will take the first free slot, whose index equals the count of real
    // sticks.
    const int id = SDL_NumJoysticks();
    if (id > 3)
        GTEST_SKIP() << "four real joysticks are plugged in on this machine";
    // seen holds the device change count; Redetect_Joysticks returns false while it is unchanged
    // and updates it when it detects again.
    uint32_t seen = joysticks.joyDeviceChanges();
    Detect_Joysticks(joysticks, config);
    const DeviceCode code = Joystick_Device(static_cast<unsigned>(id));
    EXPECT_EQ(Device_Entry(config, code), "-vide-");
    EXPECT_FALSE(Redetect_Joysticks(joysticks, config, seen));

    VirtualJoystick* stick = Plug(7, 5);
    if (!stick)
        return;
    EXPECT_TRUE(Redetect_Joysticks(joysticks, config, seen));
    // Entries number slots from 1, so slot 0 shows "Controleur 1".
    EXPECT_EQ(Device_Entry(config, code), "Controleur " + std::to_string(id + 1));
    EXPECT_EQ(Device_Status_Text(config, code), "Controleur à 5 boutons\nEtat : OK");
    EXPECT_EQ(config.JoyAxisCount[static_cast<size_t>(id)], 7);
    EXPECT_EQ(config.JoyXMax[static_cast<size_t>(id)], 65535);
    EXPECT_EQ(config.JoyAxisMax[static_cast<size_t>(id)][6], 65535);

    stick->Unplug();
    EXPECT_TRUE(Redetect_Joysticks(joysticks, config, seen));
    // The unplugged slot keeps its button count, and only its state text changes.
    EXPECT_EQ(Device_Status_Text(config, code), "Controleur à 5 boutons\nEtat : non connecté");
}

}  // namespace
}  // namespace kelvo
