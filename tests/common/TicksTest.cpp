#include <gtest/gtest.h>

#include "common/Ticks.h"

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

}  // namespace
}  // namespace kelvo
