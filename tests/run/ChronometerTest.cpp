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

}  // namespace
}  // namespace kelvo
