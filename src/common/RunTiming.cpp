/*
 * Judges from a run's RunTiming whether the sampling stalled past one TestRecord::RowMs row, left
 * a row empty, or let a step drift more than 5 ms.
 */
#include "common/RunTiming.h"

#include "common/TestRecord.h"

namespace kelvo {

namespace {

constexpr int32_t StepToleranceMs = 5;

}  // namespace

bool Stalled(const RunTiming& timing)
{
    return timing.longestGapMs > TestRecord::RowMs || timing.emptyRows > 0;
}

bool Timing_Degraded(const RunTiming& timing)
{
    return Stalled(timing) || timing.worstStepErrorMs > StepToleranceMs;
}

}  // namespace kelvo
