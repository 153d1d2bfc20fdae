#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/SteadyClock.h"

namespace kelvo {
namespace {

TEST(TickDiffTest, StaysRightAcrossTheWrapAround)
{
    const struct {
        uint32_t later, earlier;
        int32_t diff;
    } cases[] = {
        {1000, 400, 600},
        {5, 0xFFFFFFFBu, 10},
        {0, 0xFFFFFFFFu, 1},
        {0x7FFFFFFEu, 0xFFFFFFFFu, 0x7FFFFFFF},  // the longest span it can tell
        {0xFFFFFFFFu, 0xFFFFFFF0u, 15},
        {400, 1000, -600},  // the clock read out of order
        {0xFFFFFFFBu, 5, -10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TickDiff(c.later, c.earlier), c.diff) << c.later << " - " << c.earlier;
}

TEST(SteadyClockTest, CountsMillisecondsForward)
{
    SteadyClock clock;
    const uint32_t start = clock.GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const int32_t elapsed = TickDiff(clock.GetTickCount(), start);
    EXPECT_GE(elapsed, 30);
    EXPECT_LT(elapsed, 60000);  // milliseconds, not microseconds
}

}  // namespace
}  // namespace kelvo
