#include <gtest/gtest.h>

#include <cmath>

#include "commands/DetectJoysticks.h"
#include "commands/ReadCommands.h"
#include "common/Divers.h"
#include "support/FakeInput.h"

namespace kelvo {
namespace {

// Commands on fake devices, the cursor resting at the centre of a 1024 x 768
// screen and the sampling memory settled there, so that a test only sees what
// it moves.
class ReadCommandsTest : public testing::Test {
protected:
    // Also called at the top of each case of a table, for a clean start.
    void SetUp() override
    {
        config = {};
        ind = {};
        memory = {};
        in.keys.ReleaseAll();
        in.keys.cursor = {512, 384};
        in.keys.screen = {};
        in.keys.warps = 0;
        in.keys.recordQueries = false;
        in.keys.queries.clear();
        in.clock.now = 0;
        in.joysticks.sticks = {};
    }

    void Use(int command, int16_t device, float sensitivity = 10)
    {
        config.CommandDevice[static_cast<size_t>(command)] = device;
        config.CommandSensitivity[static_cast<size_t>(command)] = sensitivity;
        Compute_Gains(config);
    }

    // One sample at the clock's present time.
    void Sample() { Read_Commands(in.services, in.clock.now, config, ind, memory); }

    // One sample with nothing moving, then a clean indicator state.
    void Settle()
    {
        Sample();
        ZeroIndicators();
    }

    void ZeroIndicators() { ind = {}; }

    // One sample `ms` milliseconds after the previous one.
    void SampleAfter(uint32_t ms)
    {
        in.clock.Advance(ms);
        Sample();
    }

    FakeInput in;
    CommandConfig config;
    IndicatorState ind;
    SamplingMemory memory;
};

struct Indicators {
    float tilt, height1, height2, offset3;
};

void ExpectIndicators(const IndicatorState& ind, const Indicators& want, const std::string& where)
{
    EXPECT_NEAR(ind.Indic1Tilt, want.tilt, 1e-6) << where;
    EXPECT_NEAR(ind.Indic1Height, want.height1, 1e-4) << where;
    EXPECT_NEAR(ind.Indic2Height, want.height2, 1e-4) << where;
    EXPECT_NEAR(ind.Indic3Offset, want.offset3, 1e-4) << where;
}

TEST_F(ReadCommandsTest, MouseMovesEachCommandByItsGainAndDirection)
{
    const struct {
        int command;
        float sensitivity;
        int dx, dy;
        Indicators want;
    } cases[] = {
        {1, 10, 0, -275, {0, 1, 0, 0}},                                          // up raises indicator 1
        {1, 10, 275, 0, {0.01f, 0, 0, 0}},                                       // right tilts it up
        {1, 10, -275, 275, {-0.01f, -1, 0, 0}}, {1, 20, 0, 25, {0, -1, 0, 0}},   // gain 25 at sensitivity 20
        {1, 1, 0, -250, {0, 0.5f, 0, 0}},                                        // gain 500 at sensitivity 1
        {2, 10, 0, -275, {0, 0, 1, 0}},         {2, 10, 275, 0, {0, 0, 0, 0}},   // the lever ignores sideways moves
        {3, 10, 275, 0, {0, 0, 0, 1}},          {3, 10, 0, -275, {0, 0, 0, 0}},  // the pedals ignore vertical moves
    };
    for (const auto& c : cases) {
        SetUp();
        Use(c.command, DeviceMouse, c.sensitivity);
        Settle();
        in.keys.cursor = {512 + c.dx, 384 + c.dy};
        SampleAfter(1);
        ExpectIndicators(
            ind, c.want,
            "command " + std::to_string(c.command) + " dx " + std::to_string(c.dx) + " dy " + std::to_string(c.dy));
        EXPECT_EQ(memory.LastMouse.X, 512 + c.dx);
        EXPECT_EQ(memory.LastMouse.Y, 384 + c.dy);
    }
}

TEST_F(ReadCommandsTest, MouseButtonsGiveTheThumbButtonOfTheirCommand)
{
    const struct {
        int16_t device1, device2;
        bool left, right, leftTapped;
        int16_t fire;
    } cases[] = {
        {DeviceMouse, DeviceNone, true, false, false, 2},
        {DeviceMouse, DeviceNone, false, true, false, 0},  // command 1 has the left button only
        {DeviceNone, DeviceMouse, false, true, false, 1},
        {DeviceNone, DeviceMouse, true, false, false, 0},
        {DeviceMouse, DeviceMouse, true, true, false, 1},  // command 2 is sampled last
        {DeviceMouse, DeviceMouse, true, false, false, 2},
        {DeviceMouse, DeviceNone, false, false, true, 0},  // only the held state counts
    };
    for (const auto& c : cases) {
        SetUp();
        Use(1, c.device1);
        Use(2, c.device2);
        in.keys.ReleaseAll();
        if (c.left)
            in.keys.Hold(VK_LBUTTON);
        if (c.right)
            in.keys.Hold(VK_RBUTTON);
        if (c.leftTapped)
            in.keys.Tap(VK_LBUTTON);
        Sample();
        EXPECT_EQ(ind.FireButton, c.fire) << c.device1 << c.device2 << c.left << c.right << c.leftTapped;
    }
}

TEST_F(ReadCommandsTest, TwoCommandsOnTheMouseEachTakeTheMoveWithTheirOwnGain)
{
    Use(1, DeviceMouse, 10);  // 275
    Use(2, DeviceMouse, 20);  // 25
    Use(3, DeviceMouse, 1);   // 500
    Settle();
    in.keys.cursor = {512 + 100, 384 - 50};
    SampleAfter(1);
    ExpectIndicators(ind, {100.0f / 275 / 100, 50.0f / 275, 50.0f / 25, 100.0f / 500}, "all three on the mouse");
}

TEST_F(ReadCommandsTest, TheVeryFirstSampleMeasuresFromTheOrigin)
{
    Use(1, DeviceMouse);
    Use(3, DeviceMouse);
    in.keys.cursor = {275, 55};
    Sample();
    ExpectIndicators(ind, {0.01f, -0.2f, 0, 1}, "first sample");
    EXPECT_EQ(memory.MouseDelta.X, 275);
    EXPECT_EQ(memory.MouseDelta.Y, 55);
}

// Each key with its command, held for one 1-ms sample: four steps of the
// per-sample step at sensitivity 10.
TEST_F(ReadCommandsTest, KeysMoveTheirIndicatorInTheirDirection)
{
    const struct {
        int command;
        int key;
        Indicators want;
        int16_t fire;
    } cases[] = {
        {1, VK_UP, {0, 0.02f, 0, 0}, 0},
        {1, VK_DOWN, {0, -0.02f, 0, 0}, 0},
        {1, VK_RIGHT, {0.0002f, 0, 0, 0}, 0},
        {1, VK_LEFT, {-0.0002f, 0, 0, 0}, 0},
        {1, VK_SHIFT, {0, 0, 0, 0}, 2},
        {2, 'A', {0, 0, 0.04f, 0}, 0},
        {2, 'Q', {0, 0, -0.04f, 0}, 0},
        {2, 'W', {0, 0, 0, 0}, 1},
        {3, VK_NUMPAD0, {0, 0, 0, 0.04f}, 0},
        {3, VK_NUMPAD0 + 5, {0, 0, 0, 0.04f}, 0},
        {3, VK_NUMPAD0 + 9, {0, 0, 0, 0.04f}, 0},
        {3, VK_DECIMAL, {0, 0, 0, 0.04f}, 0},
        {3, VK_RETURN, {0, 0, 0, 0.04f}, 0},
        {3, 'R', {0, 0, 0, -0.04f}, 0},
        {3, 'J', {0, 0, 0, -0.04f}, 0},
        {3, 'N', {0, 0, 0, -0.04f}, 0},
        {3, VK_SPACE, {0, 0, 0, -0.04f}, 0},
        // Keys of another command or of nobody move nothing.
        {1, 'A', {0, 0, 0, 0}, 0},
        {2, VK_UP, {0, 0, 0, 0}, 0},
        {3, 'E', {0, 0, 0, 0}, 0},
        {3, '5', {0, 0, 0, 0}, 0},  // the digit row is not the numeric pad
    };
    for (const auto& c : cases) {
        SetUp();
        Use(c.command, DeviceKeyboard);
        Settle();
        in.keys.Hold(c.key);
        SampleAfter(1);
        ExpectIndicators(ind, c.want, "command " + std::to_string(c.command) + " key " + std::to_string(c.key));
        EXPECT_EQ(ind.FireButton, c.fire) << "key " << c.key;
    }
}

TEST_F(ReadCommandsTest, AKeyTappedBetweenTwoSamplesCountsOnce)
{
    Use(1, DeviceKeyboard);
    Use(2, DeviceKeyboard);
    Settle();
    in.keys.Tap(VK_SHIFT);
    in.keys.Tap('A');
    SampleAfter(1);
    EXPECT_EQ(ind.FireButton, 2);
    EXPECT_NEAR(ind.Indic2Height, 0.04, 1e-6);
    SampleAfter(1);
    EXPECT_NEAR(ind.Indic2Height, 0.04, 1e-6);
}

TEST_F(ReadCommandsTest, KeyboardMovesByElapsedTimeNotBySampleCount)
{
    const struct {
        uint32_t start;
        uint32_t sampleMs;
        int samples;
        float want;
    } cases[] = {
        {1000, 1, 1000, 40},         // 40 units a second at sensitivity 10
        {1000, 10, 100, 40},         // the same second in fewer, longer samples
        {1000, 50, 20, 40},          // the longest sample counted in full
        {0xFFFFFE00u, 1, 1000, 40},  // across the wrap-around of the tick count
        {1000, 200, 1, 2},           // a 200-ms stall counts as 50 ms
        {1000, 0, 10, 0},            // samples within the same millisecond add nothing
    };
    for (const auto& c : cases) {
        SetUp();
        in.clock.now = c.start;
        Use(2, DeviceKeyboard);
        Settle();
        in.keys.Hold('A');
        for (int i = 0; i < c.samples; ++i)
            SampleAfter(c.sampleMs);
        EXPECT_NEAR(ind.Indic2Height, c.want, 0.01) << c.samples << " samples of " << c.sampleMs << " ms";
    }
}

TEST_F(ReadCommandsTest, KeyboardStepsScaleWithSensitivity)
{
    const struct {
        int command;
        int key;
        float sensitivity;
        float IndicatorState::*indicator;
        float perSecond;
    } cases[] = {
        {1, VK_UP, 10, &IndicatorState::Indic1Height, 20},  // 10 / 2000 per 0.25 ms
        {1, VK_UP, 20, &IndicatorState::Indic1Height, 40}, {1, VK_RIGHT, 10, &IndicatorState::Indic1Tilt, 0.2f},
        {2, 'A', 1, &IndicatorState::Indic2Height, 4},     {3, VK_RETURN, 20, &IndicatorState::Indic3Offset, 80},
    };
    for (const auto& c : cases) {
        SetUp();
        Use(c.command, DeviceKeyboard, c.sensitivity);
        Settle();
        in.keys.Hold(c.key);
        for (int i = 0; i < 100; ++i)
            SampleAfter(2);  // 0.2 s
        EXPECT_NEAR(ind.*c.indicator, c.perSecond * 0.2f, 1e-3) << "key " << c.key << " sensitivity " << c.sensitivity;
    }
}

TEST_F(ReadCommandsTest, PedalGroupsStepOnceAndCancelEachOther)
{
    const struct {
        std::initializer_list<int> keys;
        float want;
    } cases[] = {
        {{VK_NUMPAD0 + 1}, 0.04f},
        {{VK_NUMPAD0 + 1, VK_NUMPAD0 + 2, VK_NUMPAD0 + 3}, 0.04f},  // one step, not three
        {{'R', 'T', VK_SPACE}, -0.04f},
        {{VK_NUMPAD0 + 4, 'G'}, 0},  // added, then taken off
        {{VK_RETURN, VK_DECIMAL, 'B', 'H'}, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        Use(3, DeviceKeyboard);
        Settle();
        for (int k : c.keys)
            in.keys.Hold(k);
        SampleAfter(1);
        EXPECT_NEAR(ind.Indic3Offset, c.want, 1e-6) << "first key " << *c.keys.begin();
    }
}

// Every key a keyboard command polls is asked on every sample, in the order
// of the key table, so each one's "pressed since" report is cleared alike.
TEST_F(ReadCommandsTest, KeyboardCommandsAskAllTheirKeysInOrder)
{
    Use(1, DeviceKeyboard);
    Use(2, DeviceKeyboard);
    Use(3, DeviceKeyboard);
    Settle();
    in.keys.Hold(VK_NUMPAD0);  // a pressed key early in a group must not cut the group short
    in.keys.Hold('R');
    in.keys.recordQueries = true;
    SampleAfter(1);
    const std::vector<int> expected = {
        VK_SHIFT,   VK_LEFT,    VK_RIGHT,  VK_UP, VK_DOWN,  // command 1
        'W',        'Q',        'A',                        // command 2
        VK_NUMPAD0, VK_DECIMAL, VK_RETURN, 0x61,  0x62,    0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 'R',
        'T',        'Y',        'U',       'D',   'F',     'G',  'H',  'J',  'C',  'V',  'B',  'N',  VK_SPACE,
    };
    EXPECT_EQ(in.keys.queries, expected);
}

TEST_F(ReadCommandsTest, AllThreeCommandsOnTheKeyboardWorkAtOnce)
{
    Use(1, DeviceKeyboard);
    Use(2, DeviceKeyboard);
    Use(3, DeviceKeyboard);
    Settle();
    for (int k : {int{VK_UP}, int{VK_LEFT}, int{'Q'}, int{'W'}, VK_NUMPAD0 + 7, int{VK_SHIFT}})
        in.keys.Hold(k);
    SampleAfter(1);
    ExpectIndicators(ind, {-0.0002f, 0.02f, -0.04f, 0.04f}, "all on the keyboard");
    EXPECT_EQ(ind.FireButton, 1);
}

TEST_F(ReadCommandsTest, ClampsKeepTheIndicatorsInRange)
{
    const struct {
        float IndicatorState::*indicator;
        float value;
        float want;
    } cases[] = {
        {&IndicatorState::Indic1Tilt, -0.6f, -0.5f},  {&IndicatorState::Indic1Tilt, 0.7f, 0.5f},
        {&IndicatorState::Indic1Tilt, 0.49f, 0.49f},  {&IndicatorState::Indic1Height, 71, 70},
        {&IndicatorState::Indic1Height, -80, -70},    {&IndicatorState::Indic1Height, -69.5f, -69.5f},
        {&IndicatorState::Indic2Height, 75, 70},      {&IndicatorState::Indic2Height, -70, -70},
        {&IndicatorState::Indic3Offset, -70.5f, -70}, {&IndicatorState::Indic3Offset, 1e9f, 70},
    };
    for (const auto& c : cases) {
        SetUp();  // every command on "none": the clamps still run
        ind.*c.indicator = c.value;
        Sample();
        EXPECT_FLOAT_EQ(ind.*c.indicator, c.want) << c.value;
    }
}

TEST_F(ReadCommandsTest, MovementPastTheLimitIsClamped)
{
    Use(2, DeviceMouse, 20);  // gain 25
    Settle();
    ind.Indic2Height = 69;
    in.keys.cursor = {512, 384 - 150};  // +6
    SampleAfter(1);
    EXPECT_FLOAT_EQ(ind.Indic2Height, 70);
    in.keys.cursor = {512, 384 - 125};  // back down by 1 from the clamp, not from 75
    SampleAfter(1);
    EXPECT_FLOAT_EQ(ind.Indic2Height, 69);
}

TEST_F(ReadCommandsTest, CursorIsBroughtBackToTheCentreAtTheEdges)
{
    const struct {
        ScreenArea screen;
        CursorPoint at;
        bool kept;
    } cases[] = {
        {{0, 0, 1024, 768}, {0, 300}, false},        {{0, 0, 1024, 768}, {1, 300}, true},
        {{0, 0, 1024, 768}, {1022, 300}, true},      {{0, 0, 1024, 768}, {1023, 300}, false},
        {{0, 0, 1024, 768}, {300, 0}, false},        {{0, 0, 1024, 768}, {300, 766}, true},
        {{0, 0, 1024, 768}, {300, 767}, false},      {{0, 0, 1024, 768}, {-40, 300}, false},  // on a screen to the left
        {{0, 0, 1024, 768}, {1500, 2000}, false},    {{0, 0, 1920, 1080}, {1918, 1078}, true},
        {{0, 0, 1920, 1080}, {1919, 500}, false},    {{0, 0, 1920, 1080}, {500, 1079}, false},
        {{0, 0, 1920, 1080}, {1500, 900}, true},  // outside 1024 x 768, inside this screen
        {{1920, 0, 1280, 1024}, {1920, 500}, false}, {{1920, 0, 1280, 1024}, {1921, 500}, true},
        {{1920, 0, 1280, 1024}, {3198, 1022}, true}, {{1920, 0, 1280, 1024}, {1000, 500}, false},
    };
    for (const auto& c : cases) {
        SetUp();
        Use(1, DeviceMouse);
        in.keys.screen = c.screen;
        in.keys.cursor = c.at;
        in.keys.warps = 0;
        Sample();
        const CursorPoint centre{c.screen.CentreX(), c.screen.CentreY()};
        const CursorPoint want = c.kept ? c.at : centre;
        const std::string where = "at " + std::to_string(c.at.X) + "," + std::to_string(c.at.Y) + " on " +
                                  std::to_string(c.screen.Width) + "x" + std::to_string(c.screen.Height);
        EXPECT_EQ(in.keys.warps, c.kept ? 0 : 1) << where;
        EXPECT_EQ(in.keys.cursor.X, want.X) << where;
        EXPECT_EQ(in.keys.cursor.Y, want.Y) << where;
        EXPECT_EQ(memory.LastMouse.X, static_cast<float>(want.X)) << where;
        EXPECT_EQ(memory.LastMouse.Y, static_cast<float>(want.Y)) << where;
    }
}

TEST_F(ReadCommandsTest, AfterAWarpTheNextSampleMeasuresFromTheCentre)
{
    in.keys.screen = {0, 0, 1920, 1080};
    Use(1, DeviceMouse);
    in.keys.cursor = {960, 540};
    Settle();
    in.keys.cursor = {1919, 540};  // ran into the right edge
    SampleAfter(1);
    EXPECT_EQ(in.keys.cursor.X, 960);
    EXPECT_EQ(in.keys.cursor.Y, 540);
    ZeroIndicators();
    in.keys.cursor = {960, 540 - 275};
    SampleAfter(1);
    EXPECT_NEAR(ind.Indic1Height, 1, 1e-5);
    EXPECT_NEAR(ind.Indic1Tilt, 0, 1e-7);
}

class ReadCommandsJoystickTest : public ReadCommandsTest {
protected:
    void SetUp() override
    {
        ReadCommandsTest::SetUp();
        in.joysticks.Plug(0);
        in.joysticks.Plug(1);
        Detect_Joysticks(in.joysticks, config);
    }
    struct StickRecord {
        uint32_t& wXpos;
        uint32_t& wYpos;
        uint32_t& wButtons;
    };
    StickRecord Stick(unsigned id)
    {
        FakeJoysticks::Stick& s = in.joysticks.sticks[id];
        return {s.positions[0], s.positions[1], s.buttons};
    }

    // Indicator units for a reading change at sensitivity 10 (gain 5.5) on the
    // full 0 .. 65535 range (a divisor of 65535 / 200 = 327.675), worked out by
    // hand: 6553 / 5.5 / 327.675 and 32767 / 5.5 / 327.675.
    static constexpr float Tenth = 3.636086f;  // 6553, a tenth of the range
    static constexpr float Half = 18.181541f;  // 32767, half of it
};

TEST_F(ReadCommandsJoystickTest, StickMovesEachCommandInItsDirection)
{
    const struct {
        int command;
        int dx, dy;
        Indicators want;
    } cases[] = {
        {1, 0, -6553, {0, Tenth, 0, 0}},       // Y decreasing raises indicator 1
        {1, 6553, 0, {Tenth / 100, 0, 0, 0}},  // X increasing tilts it
        {2, 0, 6553, {0, 0, -Tenth, 0}},      {2, 6553, 0, {0, 0, 0, 0}},
        {3, -6553, 0, {0, 0, 0, -Tenth}},     {3, 0, 6553, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SetUp();
        Use(c.command, DeviceJoystick1);
        Settle();
        Stick(0).wXpos = static_cast<uint32_t>(32767 + c.dx);
        Stick(0).wYpos = static_cast<uint32_t>(32767 + c.dy);
        SampleAfter(1);
        ExpectIndicators(ind, c.want, "command " + std::to_string(c.command));
    }
}

TEST_F(ReadCommandsJoystickTest, FullSweepAtSensitivityTenMovesAbout36)
{
    Use(1, DeviceJoystick1);
    Stick(0).wYpos = 0;
    Settle();
    Stick(0).wYpos = 65535;
    ind.Indic1Height = 50;
    SampleAfter(1);
    EXPECT_NEAR(ind.Indic1Height, 50 - 200 / 5.5, 1e-3);
}

TEST_F(ReadCommandsJoystickTest, FirstSampleCountsTheWholeReadingOnce)
{
    Use(3, DeviceJoystick1 + 1);
    Stick(1).wXpos = 6553;
    Sample();
    EXPECT_NEAR(ind.Indic3Offset, Tenth, 1e-4);
    SampleAfter(1);
    EXPECT_NEAR(ind.Indic3Offset, Tenth, 1e-4);
}

TEST_F(ReadCommandsJoystickTest, CommandsOnOneStickEachKeepTheirOwnPreviousReading)
{
    Use(1, DeviceJoystick1);
    Use(2, DeviceJoystick1);
    Settle();
    Stick(0).wYpos = 32767 - 6553;
    Stick(0).wButtons = 1;
    SampleAfter(1);
    EXPECT_NEAR(ind.Indic1Height, Tenth, 1e-4);
    EXPECT_NEAR(ind.Indic2Height, Tenth, 1e-4);
    EXPECT_EQ(ind.FireButton, 1);  // command 2 is sampled last

    // Command 3 joins the stick later: its first sample measures from its own
    // previous reading (none yet), not from the other commands' readings.
    Use(3, DeviceJoystick1);
    ZeroIndicators();
    SampleAfter(1);
    EXPECT_NEAR(ind.Indic1Height, 0, 1e-6);
    EXPECT_NEAR(ind.Indic3Offset, Half, 1e-3);
}

TEST_F(ReadCommandsJoystickTest, FailedQueryMeansNoMovementAndNoButton)
{
    Use(1, DeviceJoystick1);
    Use(2, DeviceJoystick1 + 1);
    Settle();
    Stick(0).wButtons = 1;                             // command 1's stick: button held
    in.joysticks.sticks[1].result = JOYERR_UNPLUGGED;  // command 2's stick gone
    Stick(1).wYpos = 0;
    SampleAfter(1);
    EXPECT_EQ(ind.FireButton, 2) << "command 2 must not take command 1's button from the shared record";
    EXPECT_EQ(ind.Indic2Height, 0);

    in.joysticks.sticks[1].result = JOYERR_NOERROR;  // back, where it was left
    Stick(1).wYpos = 32767;
    SampleAfter(1);
    EXPECT_NEAR(ind.Indic2Height, 0, 1e-6);
}

TEST_F(ReadCommandsJoystickTest, DivisorsNeverReachZero)
{
    // The detection never ran (ranges 0) and command 3's gain was never
    // computed: the indicators stay numbers.
    config = {};
    config.CommandDevice[1] = DeviceJoystick1;
    config.CommandGain[1] = 5.5f;
    config.CommandDevice[3] = DeviceMouse;
    config.CommandGain[3] = 0;
    in.keys.cursor = {300, 300};
    Sample();
    for (float v : {ind.Indic1Tilt, ind.Indic1Height, ind.Indic2Height, ind.Indic3Offset})
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(ind.Indic3Offset, 0);
    EXPECT_FLOAT_EQ(ind.Indic1Height, -70);  // 32767 / 5.5 / 0.05, clamped
}

}  // namespace
}  // namespace kelvo
