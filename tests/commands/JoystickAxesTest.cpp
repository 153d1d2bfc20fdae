// The axes a joystick command reads: any axis for any quantity, inversion,
// dead zone and a calibrated travel, on fake joysticks with six axes and a
// slider (X, Y, Z, Rx, Ry, Rz, slider).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "commands/DetectJoysticks.h"
#include "commands/ReadCommands.h"
#include "common/Divers.h"
#include "support/FakeInput.h"

namespace kelvo {
namespace {

constexpr size_t X = 0, Y = 1, Z = 2, Rz = 5;
constexpr uint32_t Centre = 32767;

// Indicator units for a change of `delta` in the position the rule takes, at
// sensitivity 10 (gain 5.5), on the 0 .. 65535 range.
double Units(double delta)
{
    return delta / 5.5 / (65535.0 / 200);
}

class JoystickAxesTest : public testing::Test {
protected:
    void SetUp() override
    {
        in.joysticks.Plug(0, 4, 7);
        in.joysticks.Plug(1, 2, 7);
        Detect_Joysticks(in.joysticks, config);
        config.CommandSensitivity = {0, 10, 10, 10};
    }

    void Use(int command, int16_t device)
    {
        config.CommandDevice[static_cast<size_t>(command)] = device;
        Compute_Gains(config);
    }
    AxisSetting& Setting(int command, int quantity)
    {
        return config.JoyAxes[static_cast<size_t>(command)].Quantity[static_cast<size_t>(quantity)];
    }
    uint32_t& Axis(unsigned id, size_t axis) { return in.joysticks.Axis(id, axis); }

    void Sample()
    {
        in.clock.Advance(1);
        Read_Commands(in.services, in.clock.now, config, ind, memory);
    }
    // One sample, then the indicators back on their marks.
    void Settle()
    {
        Sample();
        ind = {};
    }

    FakeInput in;
    CommandConfig config;
    IndicatorState ind;
    SamplingMemory memory;
};

// The plain X and Y rule: the reference the default settings must match bit
// for bit.
void X_And_Y_Rule(Joysticks& joysticks, const CommandConfig& config, IndicatorState& ind, SamplingMemory& m)
{
    const auto divisor = [](int32_t min, int32_t max) {
        const int64_t travel = static_cast<int64_t>(max) - min;
        return static_cast<float>(travel != 0 ? travel : 10) / 200.0f;
    };
    for (size_t c = 1; c <= 3; ++c) {
        const auto id = static_cast<unsigned>(config.CommandDevice[c] - DeviceJoystick1);
        const float g = config.CommandGain[c];
        JOYINFO info;
        if (joysticks.joyGetPos(id, info) != JOYERR_NOERROR)
            continue;
        m.JoyDeltaX[c] = (static_cast<float>(info.wXpos) - m.JoyPrevX[c]) / g;
        m.JoyDeltaY[c] = (static_cast<float>(info.wYpos) - m.JoyPrevY[c]) / g;
        m.JoyPrevX[c] = static_cast<float>(info.wXpos);
        m.JoyPrevY[c] = static_cast<float>(info.wYpos);
        const float rx = divisor(config.JoyXMin[id], config.JoyXMax[id]);
        const float ry = divisor(config.JoyYMin[id], config.JoyYMax[id]);
        if (c == 1) {
            ind.Indic1Height -= m.JoyDeltaY[1] / ry;
            ind.Indic1Tilt += m.JoyDeltaX[1] / rx / 100;
        } else if (c == 2) {
            ind.Indic2Height -= m.JoyDeltaY[2] / ry;
        } else {
            ind.Indic3Offset += m.JoyDeltaX[3] / rx;
        }
    }
    auto clamp = [](float& v, float limit) { v = -limit > v ? -limit : v > limit ? limit : v; };
    clamp(ind.Indic1Tilt, 0.5f);
    clamp(ind.Indic1Height, 70);
    clamp(ind.Indic3Offset, 70);
    clamp(ind.Indic2Height, 70);
}

bool Same_Bits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(JoystickAxesTest, DefaultAxesGiveTheXAndYRuleBitForBit)
{
    // Three commands on two sticks of different ranges; stick 1 reports no Y
    // travel (0 to 10). Sensitivities that make uneven gains.
    in.joysticks.sticks[1].caps.wXmin = 1000;
    in.joysticks.sticks[1].caps.wXmax = 60001;
    in.joysticks.sticks[1].caps.wYmax = 0;
    Detect_Joysticks(in.joysticks, config);
    config.CommandDevice = {0, DeviceJoystick1, DeviceJoystick1 + 1, DeviceJoystick1};
    config.CommandSensitivity = {0, 7, 13, 19};
    Compute_Gains(config);

    const struct {
        uint32_t x0, y0, x1, y1;
    } positions[] = {
        {Centre, Centre, Centre, Centre},
        {0, 65535, 1000, 3},
        {65535, 0, 60001, 7},
        {12345, 54321, 33333, 0},
        {32768, 32766, 999, 10},
        {1, 65534, 60002, 5},
        {40000, 40001, 1, 1},
        {65535, 65535, 65535, 65535},
        {7, 13, 20000, 9},
        {32767, 32767, 40000, 2},
    };
    IndicatorState oldInd;
    SamplingMemory oldMemory;
    for (const auto& p : positions) {
        Axis(0, X) = p.x0;
        Axis(0, Y) = p.y0;
        Axis(1, X) = p.x1;
        Axis(1, Y) = p.y1;
        X_And_Y_Rule(in.joysticks, config, oldInd, oldMemory);
        Sample();
        const std::string where = std::to_string(p.x0) + " " + std::to_string(p.y0);
        EXPECT_TRUE(Same_Bits(ind.Indic1Tilt, oldInd.Indic1Tilt)) << where;
        EXPECT_TRUE(Same_Bits(ind.Indic1Height, oldInd.Indic1Height)) << where;
        EXPECT_TRUE(Same_Bits(ind.Indic2Height, oldInd.Indic2Height)) << where;
        EXPECT_TRUE(Same_Bits(ind.Indic3Offset, oldInd.Indic3Offset)) << where;
        for (size_t c = 1; c <= 3; ++c) {
            EXPECT_TRUE(Same_Bits(memory.JoyPrevX[c], oldMemory.JoyPrevX[c])) << where << " command " << c;
            EXPECT_TRUE(Same_Bits(memory.JoyPrevY[c], oldMemory.JoyPrevY[c])) << where << " command " << c;
            EXPECT_TRUE(Same_Bits(memory.JoyDeltaX[c], oldMemory.JoyDeltaX[c])) << where << " command " << c;
            EXPECT_TRUE(Same_Bits(memory.JoyDeltaY[c], oldMemory.JoyDeltaY[c])) << where << " command " << c;
        }
    }
}

// One stick serves two commands, each on its own axes: the stick's X and Y
// for command 1, its twist (Rz) for the pedals, a throttle (Z) on another
// joystick for the lever.
TEST_F(JoystickAxesTest, OneJoystickServesSeveralCommandsEachOnItsOwnAxis)
{
    Use(1, DeviceJoystick1);
    Use(2, DeviceJoystick1 + 1);
    Use(3, DeviceJoystick1);
    Setting(2, QuantityY).Axis = Z;
    Setting(3, QuantityX).Axis = Rz;
    Settle();

    const struct {
        unsigned id;
        size_t axis;
        int move;
        double tilt, height1, height2, offset3;
    } cases[] = {
        {0, X, 6553, Units(6553) / 100, 0, 0, 0},
        {0, Y, -6553, 0, Units(6553), 0, 0},
        {0, Rz, 6553, 0, 0, 0, Units(6553)},
        {1, Z, -6553, 0, 0, Units(6553), 0},  // throttle forward: lever up
        {1, Y, -6553, 0, 0, 0, 0},
        {0, Z, -6553, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "joystick " << c.id << " axis " << c.axis);
        Axis(c.id, c.axis) = static_cast<uint32_t>(static_cast<int>(Centre) + c.move);
        Sample();
        EXPECT_NEAR(ind.Indic1Tilt, c.tilt, 1e-6);
        EXPECT_NEAR(ind.Indic1Height, c.height1, 1e-4);
        EXPECT_NEAR(ind.Indic2Height, c.height2, 1e-4);
        EXPECT_NEAR(ind.Indic3Offset, c.offset3, 1e-4);
        Axis(c.id, c.axis) = Centre;
        Settle();
    }
}

TEST_F(JoystickAxesTest, InversionAndDeadZone)
{
    // The travel is 0 .. 65535: its centre 32767.5, half of it 32767.5.
    const struct {
        bool inverted;
        int16_t deadZone;
        uint32_t from, to;
        double moved;  // in positions of the rule
    } cases[] = {
        {false, 0, Centre, Centre + 6553, 6553},
        {true, 0, Centre, Centre + 6553, -6553},
        {true, 0, 0, 65535, -65535},
        {false, 10, Centre, 35000, 0},                                 // inside the zone (3276.75 each side)
        {false, 10, 30000, 35000, 0},                                  // across it, still inside
        {false, 10, Centre, Centre + 6553, (6552.5 - 3276.75) / 0.9},  // from the centre, less the zone, stretched
        {false, 10, Centre, 65535, 32767.5},                           // the end still counts in full
        {false, 10, 0, 65535, 65535},                                  // and a whole sweep
        {true, 20, Centre, 0, 32767.5},                                // mirrored, then the zone
        {false, 20, 65535, 60000, -6918.75},                           // (27232.5 - 6553.5) / 0.8 back from the end
        {true, 20, 65535, 60000, 6918.75},
        {false, 20, 20000, 45535, (12767.5 - 6553.5) / 0.8 * 2},  // out of the zone on both sides
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "inverted " << c.inverted << " dead zone " << c.deadZone << " from "
                                        << c.from << " to " << c.to);
        memory = {};
        Use(3, DeviceJoystick1);
        Setting(3, QuantityX).Inverted = c.inverted;
        Setting(3, QuantityX).DeadZone = c.deadZone;
        Axis(0, X) = c.from;
        Settle();
        Axis(0, X) = c.to;
        Sample();
        EXPECT_NEAR(ind.Indic3Offset, Units(c.moved), 2e-3);
    }
}

TEST_F(JoystickAxesTest, ACalibratedTravelCountsInFullAndNothingBeyondIt)
{
    // Pedals that travel from 12000 to 52000 of a reported 0 .. 65535.
    Use(3, DeviceJoystick1);
    Setting(3, QuantityX).Axis = Rz;
    Axis(0, Rz) = 12000;
    Settle();
    Axis(0, Rz) = 52000;
    Sample();
    const double uncalibrated = Units(40000);
    EXPECT_NEAR(ind.Indic3Offset, uncalibrated, 1e-3);
    EXPECT_LT(uncalibrated, 200 / 5.5 * 0.62) << "the short travel moves far less than a whole sweep";

    Setting(3, QuantityX).TravelMin = 12000;
    Setting(3, QuantityX).TravelMax = 52000;
    Axis(0, Rz) = 12000;
    Settle();
    Axis(0, Rz) = 52000;
    Sample();
    EXPECT_NEAR(ind.Indic3Offset, 200 / 5.5, 1e-3) << "its ends are the ends of the whole sweep";
    Axis(0, Rz) = 65535;
    Sample();
    EXPECT_NEAR(ind.Indic3Offset, 200 / 5.5, 1e-3) << "nothing beyond its end";

    // At the top sensitivity the travel takes the indicator from one end of
    // its range to the other.
    config.CommandSensitivity[3] = 20;
    Compute_Gains(config);
    Axis(0, Rz) = 3000;
    Sample();
    ind.Indic3Offset = -70;
    Axis(0, Rz) = 52000;
    Sample();
    EXPECT_EQ(ind.Indic3Offset, 70);

    // With a dead zone the centre is the middle of the calibrated travel.
    config.CommandSensitivity[3] = 10;
    Compute_Gains(config);
    Setting(3, QuantityX).DeadZone = 10;
    Axis(0, Rz) = 32000;
    Settle();
    Axis(0, Rz) = 33900;  // 1900 from the centre 32000: inside a zone of 2000
    Sample();
    EXPECT_EQ(ind.Indic3Offset, 0);
}

TEST_F(JoystickAxesTest, AnAxisTheJoystickDoesNotHaveMovesNothing)
{
    in.joysticks.Plug(2, 4, 2);
    Detect_Joysticks(in.joysticks, config);
    Use(1, DeviceJoystick1 + 2);
    Setting(1, QuantityY).Axis = MaxJoyAxes - 1;
    Setting(1, QuantityX).Axis = 47;  // no setting holds it: read within the table
    Settle();
    Axis(2, X) = 0;
    Axis(2, Y) = 0;
    Sample();
    EXPECT_EQ(ind.Indic1Height, 0);
    EXPECT_EQ(ind.Indic1Tilt, 0);
    EXPECT_EQ(config.JoyAxisCount[2], 2);
}

}  // namespace
}  // namespace kelvo
