#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/Chronometer.h"

namespace kelvo {
namespace {

TEST(Chronometer, ShowsMinutesAndSecondsOfTheCountdown)
{
    const struct {
        int16_t secondsLeft;
        const char* text;
    } cases[] = {{179, "02:59"}, {125, "02:05"}, {60, "01:00"}, {59, "00:59"},
                 {10, "00:10"},  {9, "00:09"},   {1, "00:01"}};
    for (const auto& c : cases) {
        Chronometer chrono;
        chrono.Start();
        chrono.SecondsLeft = c.secondsLeft;
        chrono.Tick();
        EXPECT_EQ(chrono.Text(), c.text) << c.secondsLeft;
        EXPECT_TRUE(chrono.Visible()) << c.secondsLeft;
        EXPECT_TRUE(chrono.Running()) << c.secondsLeft;
    }
}

TEST(Chronometer, ReadsThreeMinutesForTheFirstSecondThenCountsDownAndHides)
{
    Chronometer chrono;
    EXPECT_FALSE(chrono.Visible());
    chrono.Start();
    EXPECT_EQ(chrono.Text(), "03:00");
    EXPECT_TRUE(chrono.Visible());

    std::vector<std::string> shown;
    int ticks = 0;
    while (chrono.Running() && ticks < 1000) {
        chrono.Tick();
        ++ticks;
        if (chrono.Visible())
            shown.push_back(chrono.Text());
    }
    EXPECT_EQ(ticks, 180);
    ASSERT_EQ(shown.size(), 179u);
    EXPECT_EQ(shown.front(), "02:59");
    EXPECT_EQ(shown.back(), "00:01");
    // The 180th tick writes 00:00 and hides the label at once.
    EXPECT_EQ(chrono.Text(), "00:00");
    EXPECT_FALSE(chrono.Visible());

    chrono.Tick();  // a late tick changes nothing
    EXPECT_EQ(chrono.Text(), "00:00");
    EXPECT_FALSE(chrono.Running());
}

// The countdown follows the time since the run start, however seldom it is
// told: a call after several seconds counts every one of them.
TEST(Chronometer, FollowsTheTimeSinceTheStart)
{
    const struct {
        int32_t elapsedMs;
        const char* text;
        bool visible;
    } cases[] = {
        {0, "03:00", true},       {999, "03:00", true},      {1000, "02:59", true},
        {1001, "02:59", true},    {61'500, "01:59", true},   {61'000, "01:59", true},
        {179'999, "00:01", true}, {180'000, "00:00", false}, {400'000, "00:00", false},
    };
    Chronometer chrono;
    chrono.Start();
    for (const auto& c : cases) {
        chrono.Follow(c.elapsedMs);
        EXPECT_EQ(chrono.Text(), c.text) << c.elapsedMs;
        EXPECT_EQ(chrono.Visible(), c.visible) << c.elapsedMs;
    }
    EXPECT_FALSE(chrono.Running());

    chrono.Start();  // a new run counts from its own start
    chrono.Follow(2000);
    EXPECT_EQ(chrono.Text(), "02:58");
}

}  // namespace
}  // namespace kelvo
