// A joystick pulled out in the middle of an Epreuve 2, while the run samples
// commands 1 and 2 on its X and Y and command 3 on its twist (Rz) through the
// real joystick service: nothing crashes, the stick moves nothing and presses
// nothing from then on, and the run goes on to its keypad. Plugged back, it
// takes its id again and steers again.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "commands/DetectJoysticks.h"
#include "common/Divers.h"
#include "platform/SdlJoysticks.h"
#include "run/RandomSource.h"
#include "run/TestRun.h"
#include "support/FakeInput.h"
#include "support/FakeMidi.h"
#include "support/VirtualJoystickTest.h"

namespace kelvo {
namespace {

constexpr int UnplugStep = 10;
constexpr int ReplugStep = 60;

struct Indicators {
    float tilt, height1, height2, offset3;
    bool operator==(const Indicators&) const = default;
};

Indicators Now(const IndicatorState& i)
{
    return {i.Indic1Tilt, i.Indic1Height, i.Indic2Height, i.Indic3Offset};
}

constexpr int Rz = 5;

// The stick sweeps slowly round a circle, one turn every 1.6 s, and twists
// to and fro.
void Sweep(VirtualJoystick& stick, uint32_t elapsed)
{
    const double angle = elapsed * 2 * std::numbers::pi / 1600;
    stick.SetAxis(0, static_cast<int>(12000 * std::cos(angle)));
    stick.SetAxis(1, static_cast<int>(12000 * std::sin(angle)));
    stick.SetAxis(Rz, static_cast<int>(9000 * std::sin(angle * 3)));
}

using JoystickUnplug = VirtualJoystickTest;

TEST_F(JoystickUnplug, AStickPulledOutMidRunMovesAndPressesNothingAndTheRunGoesOn)
{
    Divers divers;
    // Six axes and a slider.
    VirtualJoystick* stick = Plug(7, 4);
    if (!stick)
        return;
    const DeviceCode device = Joystick_Device(Id(*stick));

    SdlJoysticks joysticks;
    Detect_Joysticks(joysticks, divers.commands);
    ASSERT_EQ(divers.commands.JoystickStatus[device][0], JoyWorking);
    FakeKeyPointer keys;
    FakeClock clock(1'000'000);
    InputServices input{keys, joysticks, clock};
    divers.commands.CommandDevice = {0, device, device, device};
    divers.commands.JoyAxes[3].Quantity[QuantityX].Axis = Rz;
    divers.commands.CommandSensitivity = {0, 10, 10, 10};
    Compute_Gains(divers.commands);
    FakeMidiOutput midi;
    MersenneRandom random(11);
    TestRun run(2, divers.commands, input, midi, random, clock.now);
    clock.Advance(TestRun::MemorisationMs);
    run.Tick(clock.now);
    ASSERT_EQ(run.Phase(), RunPhase::Running);

    int movedWhilePlugged = 0, movedWhileOut = 0, movedAfterReplug = 0, pedalsAfterReplug = 0;
    int32_t unplugRow = 0;
    bool unplugged = false, replugged = false;
    while (run.Phase() == RunPhase::Running) {
        clock.Advance(2);
        const uint32_t elapsed = clock.now - run.RunStartTick();
        const int step = run.StepNumber();
        if (stick)
            Sweep(*stick, elapsed);
        if (stick && step == UnplugStep) {
            // Held down, then pulled out mid-press.
            stick->SetButton(0, true);
            if (clock.now - run.StepStartTick() >= 1000) {
                stick->Unplug();
                stick = nullptr;
                unplugged = true;
            }
        }
        if (!stick && step == ReplugStep) {
            stick = Plug(7, 4);
            if (!stick)
                return;
            replugged = true;
        }

        const Indicators before = Now(run.Indicators());
        const unsigned events = run.Tick(clock.now);
        const bool moved = !(events & StepStarted) && !(Now(run.Indicators()) == before);
        if (unplugged && !unplugRow)
            unplugRow = run.Record().SampleIndex;
        if (replugged) {
            movedAfterReplug += moved;
            pedalsAfterReplug += !(events & StepStarted) && run.Indicators().Indic3Offset != before.offset3;
        } else if (unplugged)
            movedWhileOut += moved;
        else
            movedWhilePlugged += moved;
    }

    ASSERT_TRUE(unplugged);
    EXPECT_EQ(run.Phase(), RunPhase::Answering) << "the run did not reach its keypad";
    EXPECT_GT(movedWhilePlugged, 1000) << "the stick never steered";
    EXPECT_EQ(movedWhileOut, 0) << "a pulled-out stick moved its indicators";
    int pressesBefore = 0;
    for (int row = 1; row < unplugRow; ++row)
        pressesBefore += run.Record().Get(PressColumn, row) > 0;
    EXPECT_GT(pressesBefore, 0) << "the button held before the stick went out never pressed";
    for (int row = unplugRow; row <= TestRecord::Rows; ++row) {
        if (run.Record().Get(PressColumn, row) > 0)
            ADD_FAILURE() << "a press at row " << row << " while the stick was out or after";
    }
    ASSERT_TRUE(replugged);
    EXPECT_GT(movedAfterReplug, 1000) << "the stick plugged back does not steer";
    EXPECT_GT(pedalsAfterReplug, 1000) << "its twist plugged back does not steer indicator 3";
}

}  // namespace
}  // namespace kelvo
