// The axes a joystick command reads: any axis for any quantity, inversion,
// dead zone and a calibrated travel, on fake joysticks with six axes and a
// slider (X, Y, Z, Rx, Ry, Rz, slider).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "commands/DetectJoysticks.h"
#include "commands/ReadCommands.h"
#include "common/Divers.h"
#include "support/FakeInput.h"

namespace kelvo {
namespace {

constexpr size_t X = 0, Y = 1, Z = 2, Rz = 5;
constexpr uint32_t Centre = 32767;

// Indicator units for a change of 6553 (a tenth of the range) in the position
// the rule takes, at sensitivity 10 (gain 5.5), on the 0 .. 65535 range (a
// divisor of 65535 / 200 = 327.675), worked out by hand: 6553 / 5.5 / 327.675.
constexpr double Tenth = 3.636086;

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

// The default settings read X and Y as they are: on two sticks of different
// ranges, with uneven gains, the indicators move as worked out by hand.
TEST_F(JoystickAxesTest, DefaultAxesReadXAndY)
{
    // Stick 1 reports an X travel of 1000 .. 60001 and no Y travel, which
    // counts as 0 .. 10: divisors 59001 / 200 and 10 / 200. Stick 0 travels
    // 0 .. 65535: a divisor of 327.675.
    in.joysticks.sticks[1].caps.wXmin = 1000;
    in.joysticks.sticks[1].caps.wXmax = 60001;
    in.joysticks.sticks[1].caps.wYmax = 0;
    Detect_Joysticks(in.joysticks, config);
    // Commands 1 and 3 on stick 0, command 2 on stick 1, at gains 7, 4 and 1.
    config.CommandDevice = {0, DeviceJoystick1, DeviceJoystick1 + 1, DeviceJoystick1};
    config.CommandSensitivity = {0, 7, 13, 19};
    Compute_Gains(config);
    Axis(0, X) = Centre;
    Axis(0, Y) = Centre;
    Axis(1, X) = Centre;
    Axis(1, Y) = 0;
    Settle();

    const struct {
        uint32_t x0, y0, x1, y1;
        double tilt, height1, height2, offset3;  // the indicators after the sample
    } steps[] = {
        // Stick 0 right and forward by 6553: 6553 / 7 / 327.675 = 2.856925
        // for command 1, 6553 / 1 / 327.675 = 19.998474 for command 3; stick
        // 1's Y up by 5: -5 / 4 / 0.05 = -25 for command 2.
        {Centre + 6553, Centre - 6553, Centre, 5, 0.02856925, 2.856925, -25, 19.998474},
        // Stick 0 to its corner, back by 39320 and 39321: command 3 goes past
        // -70 and stops there; stick 1's X moves nothing.
        {0, 65535, 60001, 5, -0.14285496, -14.285932, -25, -70},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "stick 0 at " << s.x0 << ", " << s.y0);
        Axis(0, X) = s.x0;
        Axis(0, Y) = s.y0;
        Axis(1, X) = s.x1;
        Axis(1, Y) = s.y1;
        Sample();
        EXPECT_NEAR(ind.Indic1Tilt, s.tilt, 1e-6);
        EXPECT_NEAR(ind.Indic1Height, s.height1, 1e-4);
        EXPECT_NEAR(ind.Indic2Height, s.height2, 1e-4);
        EXPECT_NEAR(ind.Indic3Offset, s.offset3, 1e-4);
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
        {0, X, 6553, Tenth / 100, 0, 0, 0}, {0, Y, -6553, 0, Tenth, 0, 0},
        {0, Rz, 6553, 0, 0, 0, Tenth},      {1, Z, -6553, 0, 0, Tenth, 0},  // throttle forward: lever up
        {1, Y, -6553, 0, 0, 0, 0},          {0, Z, -6553, 0, 0, 0, 0},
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
    // The travel is 0 .. 65535: its centre 32767.5, half of it 32767.5. The
    // positions the rule takes, divided by 5.5 x 327.675 = 1802.2125, give the
    // indicator's movement.
    const struct {
        bool inverted;
        int16_t deadZone;
        uint32_t from, to;
        double moved;  // indicator units
    } cases[] = {
        {false, 0, Centre, Centre + 6553, 3.636086},   // 6553 positions
        {true, 0, Centre, Centre + 6553, -3.636086},   // -6553
        {true, 0, 0, 65535, -36.363636},               // -65535
        {false, 10, Centre, 35000, 0},                 // inside the zone (3276.75 each side)
        {false, 10, 30000, 35000, 0},                  // across it, still inside
        {false, 10, Centre, Centre + 6553, 2.019585},  // (6552.5 - 3276.75) / 0.9: less the zone, stretched
        {false, 10, Centre, 65535, 18.181818},         // 32767.5: the end still counts in full
        {false, 10, 0, 65535, 36.363636},              // 65535: and a whole sweep
        {true, 20, Centre, 0, 18.181818},              // 32767.5: mirrored, then the zone
        {false, 20, 65535, 60000, -3.839031},          // (27232.5 - 6553.5) / 0.8 = 6918.75 back from the end
        {true, 20, 65535, 60000, 3.839031},            // 6918.75
        {false, 20, 20000, 45535, 8.619960},           // (12767.5 - 6553.5) / 0.8 x 2: out of the zone both sides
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
        EXPECT_NEAR(ind.Indic3Offset, c.moved, 2e-3);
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
    const double uncalibrated = 22.194941;  // 40000 / 1802.2125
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
