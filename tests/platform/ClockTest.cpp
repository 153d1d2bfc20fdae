/*
 * Checks that SteadyClock's tick count moves forward by at least the time slept, measured in
 * milliseconds through TickDiff.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/SteadyClock.h"

namespace kelvo {
namespace {

TEST(SteadyClockTest, CountsMillisecondsForward)
{
    SteadyClock clock;
    const uint32_t start = clock.GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // TickDiff takes the newer tick first and gives a signed difference.
    const int32_t elapsed = TickDiff(clock.GetTickCount(), start);
    EXPECT_GE(elapsed, 30);
    EXPECT_LT(elapsed, 60000);  // milliseconds, not microseconds
}

}  // namespace
}  // namespace kelvo
