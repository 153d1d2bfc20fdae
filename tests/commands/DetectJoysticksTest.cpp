/*
 * Checks how Detect_Joysticks fills a CommandConfig from what a Joysticks interface reports: a
 * status per device from the position query, then button counts and axis ranges from the
 * capability query. Each test drives a FakeJoysticks shared through the fixture, probes it once,
 * and reads the config. The expectations read stick id n at status row n + 3 but at range index n.
 * Tests that loop reset the config each case so no figure from an earlier case can satisfy a later
 * one.
 */
#include <gtest/gtest.h>

#include "commands/DetectJoysticks.h"
#include "common/Divers.h"
#include "support/FakeInput.h"

namespace kelvo {
namespace {

class DetectJoysticksTest : public testing::Test {
protected:
    FakeJoysticks joysticks;
    CommandConfig config;
};

// Each position-query result maps to one status for all four joysticks; a code the table does not
// know, such as 999, counts as absent.
TEST_F(DetectJoysticksTest, StatusFollowsThePositionQuery)
{
    const struct {
        uint32_t result;
        int16_t status;
    } cases[] = {
        {JOYERR_NOERROR, JoyWorking},
        {JOYERR_UNPLUGGED, JoyUnplugged},
        {MMSYSERR_NODRIVER, JoyNoDriver},
        {JOYERR_PARMS, JoyAbsent},
        {999, JoyAbsent},
    };
    for (const auto& c : cases) {
        // Without this reset a status set by the previous case could pass this one.
        config = {};
        for (auto& stick : joysticks.sticks)
            stick.result = c.result;
        Detect_Joysticks(joysticks, config);
        for (int code = DeviceJoystick1; code <= DeviceJoystick4; ++code)
            EXPECT_EQ(config.JoystickStatus[code][0], c.status) << "result " << c.result << " device " << code;
        // The none, mouse and keyboard rows do not depend on the joystick results: none is always
        // absent, mouse and keyboard always working.
        EXPECT_EQ(config.JoystickStatus[DeviceNone][0], JoyAbsent);
        EXPECT_EQ(config.JoystickStatus[DeviceMouse][0], JoyWorking);
        EXPECT_EQ(config.JoystickStatus[DeviceKeyboard][0], JoyWorking);
    }
}

// An absent stick reads unplugged only when some command uses it; an unused absent stick stays
// plain absent.
TEST_F(DetectJoysticksTest, AConfiguredJoystickMissingAtStartUpIsUnplugged)
{
    joysticks.Plug(1);
    joysticks.sticks[3].result = MMSYSERR_NODRIVER;
    // Index 0 is unused, so commands 1 to 3 pick sticks 0, 1 and 3.
    config.CommandDevice = {0, DeviceJoystick1, DeviceJoystick1 + 1, DeviceJoystick4};  // ids 0, 1 and 3
    Detect_Joysticks(joysticks, config);
    EXPECT_EQ(config.JoystickStatus[DeviceJoystick1][0], JoyUnplugged);  // configured, absent
    EXPECT_EQ(config.JoystickStatus[DeviceJoystick1 + 1][0], JoyWorking);
    EXPECT_EQ(config.JoystickStatus[DeviceJoystick1 + 2][0], JoyAbsent);  // nobody's choice: "-vide-"
    EXPECT_EQ(config.JoystickStatus[DeviceJoystick4][0], JoyNoDriver);
}

TEST_F(DetectJoysticksTest, ButtonsAndRangesComeFromEachJoysticksCapabilities)
{
    joysticks.Plug(0, 4);
    joysticks.Plug(2, 12);
    joysticks.sticks[2].caps.wXmin = 100;
    joysticks.sticks[2].caps.wXmax = 900;
    joysticks.sticks[2].caps.wYmin = 0;
    // A zero-width Y travel is the empty-range case, so its maximum comes out as 10 rather than 0.
    joysticks.sticks[2].caps.wYmax = 0;  // no Y travel reported
    Detect_Joysticks(joysticks, config);

    EXPECT_EQ(config.JoystickStatus[3][0], JoyWorking);
    EXPECT_EQ(config.JoystickStatus[3][1], 4);
    // Stick 1 is never plugged here, so only sticks 0 and 2 get figures.
    EXPECT_EQ(config.JoystickStatus[4][0], JoyAbsent);
    EXPECT_EQ(config.JoystickStatus[5][1], 12);
    EXPECT_EQ(config.JoyXMin[0], 0);
    EXPECT_EQ(config.JoyXMax[0], 65535);
    EXPECT_EQ(config.JoyYMax[0], 65535);
    EXPECT_EQ(config.JoyXMin[2], 100);
    EXPECT_EQ(config.JoyXMax[2], 900);
    EXPECT_EQ(config.JoyYMin[2], 0);
    EXPECT_EQ(config.JoyYMax[2], 10);
}

// Only a range whose ends are equal is replaced by 0 to 10; any range with some width, even 10 to
// 20, is kept as reported.
TEST_F(DetectJoysticksTest, EmptyRangesBecomeZeroToTen)
{
    const struct {
        uint32_t min, max;
        int32_t wantMin, wantMax;
    } cases[] = {
        {0, 0, 0, 10}, {500, 500, 0, 10}, {65535, 65535, 0, 10}, {0, 65535, 0, 65535}, {10, 20, 10, 20},
    };
    for (const auto& c : cases) {
        config = {};
        joysticks.Plug(1);
        joysticks.sticks[1].caps.wXmin = joysticks.sticks[1].caps.wYmin = c.min;
        joysticks.sticks[1].caps.wXmax = joysticks.sticks[1].caps.wYmax = c.max;
        Detect_Joysticks(joysticks, config);
        EXPECT_EQ(config.JoyXMin[1], c.wantMin) << c.min << ".." << c.max;
        EXPECT_EQ(config.JoyXMax[1], c.wantMax) << c.min << ".." << c.max;
        EXPECT_EQ(config.JoyYMin[1], c.wantMin) << c.min << ".." << c.max;
        EXPECT_EQ(config.JoyYMax[1], c.wantMax) << c.min << ".." << c.max;
    }
}

// A joystick whose capabilities cannot be read gets no buttons and the 0 to
// 10 ranges, never the figures of the joystick probed before it, nor what the
// failed query left in the record.
TEST_F(DetectJoysticksTest, FailedCapabilityQueryInheritsNothing)
{
    // Fills the record with figures of its own when it fails.
    struct ScribblingOnFailure final : Joysticks {
        // Forwards every query to the fake, but on a failed capability query leaves its own junk
        // in the record, as a driver might.
        uint32_t joyGetPos(unsigned id, JOYINFO& info) override { return fake.joyGetPos(id, info); }
        uint32_t joyGetDevCaps(unsigned id, JOYCAPS& caps) override
        {
            const uint32_t r = fake.joyGetDevCaps(id, caps);
            if (r != JOYERR_NOERROR) {
                caps.wXmin = 7;
                caps.wXmax = 7000;
                caps.wNumButtons = 99;
            }
            return r;
        }
        uint32_t joyGetPosEx(unsigned id, JOYINFOEX& info) override { return fake.joyGetPosEx(id, info); }
        uint32_t joyGetDevCapsEx(unsigned id, JOYCAPSEX& caps) override
        {
            const uint32_t r = fake.joyGetDevCapsEx(id, caps);
            if (r != JOYERR_NOERROR) {
                caps.wNumAxes = 5;
                caps.axes[3].wMax = 7000;
            }
            return r;
        }
        // Reports no device change, so nothing beyond these queries affects the probe.
        uint32_t joyDeviceChanges() override { return 0; }
        FakeJoysticks fake;
    };
    // Both passes expect the same figures, so the result cannot depend on what a failed query
    // wrote into the record.
    for (const bool scribbles : {false, true}) {
        config = {};
        ScribblingOnFailure scribbling;
        FakeJoysticks& fake = scribbling.fake;
        fake.Plug(0, 8);
        fake.Plug(1, 8);
        fake.sticks[1].capsResult = JOYERR_PARMS;  // position fine, capabilities not
        Joysticks& probed = scribbles ? static_cast<Joysticks&>(scribbling) : fake;
        Detect_Joysticks(probed, config);
        EXPECT_EQ(config.JoystickStatus[4][0], JoyWorking) << scribbles;
        EXPECT_EQ(config.JoystickStatus[4][1], 0) << scribbles;
        EXPECT_EQ(config.JoyXMin[1], 0) << scribbles;
        EXPECT_EQ(config.JoyXMax[1], 10) << scribbles;
        EXPECT_EQ(config.JoyYMax[1], 10) << scribbles;
        EXPECT_EQ(config.JoyAxisCount[1], 0) << scribbles;
        EXPECT_EQ(config.JoyAxisMax[1][3], 10) << scribbles;
        // Stick 0 keeps its own eight buttons while stick 1 gets 0, so no count passes from one
        // probe to the next.
        EXPECT_EQ(config.JoystickStatus[3][1], 8) << scribbles;
    }
}

// Seventy thousand buttons does not fit the int16 status, so it is expected clamped to INT16_MAX.
TEST_F(DetectJoysticksTest, OutOfRangeFiguresStayUsable)
{
    joysticks.Plug(3, 70000);
    joysticks.sticks[3].caps.wXmax = 0xFFFFFFFFu;
    Detect_Joysticks(joysticks, config);
    EXPECT_EQ(config.JoystickStatus[6][1], INT16_MAX);
    // An X maximum of 0xFFFFFFFF must still leave a range whose top is above its bottom.
    EXPECT_GT(config.JoyXMax[3], config.JoyXMin[3]);
}

}  // namespace
}  // namespace kelvo
