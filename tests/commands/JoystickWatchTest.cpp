/*
 * Checks JoystickWatch, which reads one fake joystick on each Tick. It either detects the axis
 * moved most within DetectionMs or calibrates one axis by recording the lowest and highest
 * readings. Starting detection or calibration ends the other, and Cancel ends both. Tick reports
 * DetectionEnded once, when the window has elapsed. The clock starts close to the top of the
 * 32-bit count, so detection crosses the wrap-around.
 */
#include <gtest/gtest.h>

#include "commands/DetectJoysticks.h"
#include "commands/JoystickWatch.h"
#include "support/FakeInput.h"

namespace kelvo {
namespace {

constexpr size_t X = 0, Y = 1, Rz = 5;

// Rudder pedals with six axes and a slider as joystick 1.
class JoystickWatchTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Joystick 1 is plugged and detected before each test, filling the config the watch was
        // built on.
        joysticks.Plug(1, 2, 7);
        Detect_Joysticks(joysticks, config);
    }
    // Ticks every 20 ms for `ms`, the axis moving evenly from `from` to `to`.
    void Move(size_t axis, uint32_t from, uint32_t to, uint32_t ms)
    {
        // The end is inclusive: Move over 500 ms ticks 26 times (t = 0 .. 500) and advances now by
        // 520.
        for (uint32_t t = 0; t <= ms; t += 20) {
            const double position = from + (static_cast<double>(to) - from) * t / ms;
            joysticks.Axis(1, axis) = static_cast<uint32_t>(position);
            last = watch.Tick(now);
            now += 20;
        }
    }

    FakeJoysticks joysticks;
    CommandConfig config;
    JoystickWatch watch{joysticks, config, 1};
    // That is 1536 ms before the count wraps to 0.
    uint32_t now = 0xFFFFFA00u;  // the count wraps during the detection
    JoystickWatch::Event last = JoystickWatch::Event::None;
};

TEST_F(JoystickWatchTest, DetectionChoosesTheAxisMovedMostInThreeSeconds)
{
    watch.Start_Detection(now);
    EXPECT_TRUE(watch.Detecting());
    // Seconds left round up. After the first two moves (520 + 820 = 1340 ms), 1660 ms remain,
    // which reads as 2. After 820 ms more, 840 ms remain, which reads as 1.
    EXPECT_EQ(watch.Detection_Seconds_Left(now), 3);
    Move(X, 32767, 45000, 500);   // a toe brake, a little
    Move(Rz, 32767, 65535, 800);  // the rudder, all the way right
    EXPECT_EQ(watch.Detection_Seconds_Left(now), 2);
    Move(Rz, 65535, 10000, 800);
    EXPECT_EQ(last, JoystickWatch::Event::None);
    EXPECT_EQ(watch.Detection_Seconds_Left(now), 1);
    // The 2020 ms of ticks here pass the end of the window. The last tick returns None because the
    // end event came earlier and only once.
    Move(Y, 32767, 32767, 2000);

    EXPECT_EQ(last, JoystickWatch::Event::None) << "ended once only";
    EXPECT_FALSE(watch.Detecting());
    // Rz swept 10000 .. 65535, far more than X's 32767 .. 45000, so it wins.
    EXPECT_EQ(watch.Detected_Axis(), static_cast<int>(Rz));
    EXPECT_EQ(watch.Detection_Seconds_Left(now), 0);
}

TEST_F(JoystickWatchTest, DetectionEndsOnceAtItsTimeAndNeedsAQuarterOfTheRange)
{
    const struct {
        uint32_t to;
        bool found;
    } cases[] = {{32767 + 16000, false}, {32767 + 16400, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        joysticks.Axis(1, Y) = 32767;
        watch.Start_Detection(now);
        const uint32_t start = now;
        int ended = 0;
        // Ticks every 10 ms until 100 ms past the window, with the axis centred for the first
        // second.
        while (now - start <= JoystickWatch::DetectionMs + 100) {
            joysticks.Axis(1, Y) = now - start < 1000 ? 32767 : c.to;
            if (watch.Tick(now) == JoystickWatch::Event::DetectionEnded) {
                ++ended;
                EXPECT_EQ(now - start, JoystickWatch::DetectionMs);
            }
            now += 10;
        }
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(watch.Detected_Axis().has_value(), c.found);
    }
}

TEST_F(JoystickWatchTest, CalibrationRecordsTheTravelBetweenBothEnds)
{
    watch.Start_Calibration(static_cast<int>(Rz));
    EXPECT_FALSE(watch.Travel_Seen().has_value());
    Move(Rz, 32767, 61000, 600);
    Move(Rz, 61000, 4100, 900);
    // Calibration watches Rz alone, so this full sweep of X changes nothing.
    Move(X, 0, 65535, 300);  // another axis: not recorded
    ASSERT_TRUE(watch.Travel_Seen().has_value());
    EXPECT_EQ(watch.Travel_Seen()->min, 4100);
    EXPECT_EQ(watch.Travel_Seen()->max, 61000);

    // Pulled out meanwhile: it reads nothing, and keeps what it saw.
    joysticks.Unplug(1);
    // A tick on an unplugged stick reads nothing but keeps the travel already seen.
    watch.Tick(now);
    EXPECT_FALSE(watch.Connected());
    const auto travel = watch.Finish_Calibration();
    ASSERT_TRUE(travel.has_value());
    EXPECT_EQ(travel->min, 4100);
    EXPECT_EQ(travel->max, 61000);
    EXPECT_FALSE(watch.Calibrating());
}

TEST_F(JoystickWatchTest, ATravelTooShortIsRefused)
{
    watch.Start_Calibration(static_cast<int>(Y));
    // 6000 of 65535 is about 9 %, too short to be accepted.
    Move(Y, 30000, 36000, 400);  // 9 % of the range
    EXPECT_FALSE(watch.Finish_Calibration().has_value());

    watch.Start_Calibration(static_cast<int>(Y));
    // Starting again clears what was seen, so finishing at once has nothing to return.
    EXPECT_FALSE(watch.Finish_Calibration().has_value()) << "nothing read";
}

TEST_F(JoystickWatchTest, StartingOneEndsTheOther)
{
    watch.Start_Calibration(static_cast<int>(X));
    watch.Start_Detection(now);
    EXPECT_FALSE(watch.Calibrating());
    watch.Start_Calibration(static_cast<int>(X));
    EXPECT_FALSE(watch.Detecting());
    Move(X, 0, 65535, 200);
    // Cancel ends calibration and discards the travel read.
    watch.Cancel();
    EXPECT_FALSE(watch.Calibrating());
    EXPECT_FALSE(watch.Travel_Seen().has_value());
}

}  // namespace
}  // namespace kelvo
