#include "common/RunTiming.h"

namespace kelvo {

namespace {

constexpr int32_t RowMs = 30;
constexpr int32_t StepToleranceMs = 5;

}  // namespace

bool Timing_Degraded(const RunTiming& timing)
{
    return timing.longestGapMs > RowMs || timing.emptyRows > 0 || timing.worstStepErrorMs > StepToleranceMs;
}

}  // namespace kelvo
