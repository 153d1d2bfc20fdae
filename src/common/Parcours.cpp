#include "common/Parcours.h"

#include <algorithm>

namespace kelvo {

RunPlan Level_Plan(int level)
{
    RunPlan plan;
    plan.level = static_cast<int16_t>(level);
    plan.tasks = Levels[static_cast<size_t>(std::clamp(level, 1, LevelCount))].tasks;
    plan.durationMs = LevelDurationMs;
    plan.stepMs = LevelStepMs;
    return plan;
}

RunPlan Default_Free_Plan()
{
    RunPlan plan;
    plan.tasks = EveryCommand;
    plan.durationMs = PracticeDurationsMs[0];
    plan.stepMs = DefaultStepMs;
    return plan;
}

int Next_Level(const PracticeMemory& memory)
{
    for (int level = 1; level <= LevelCount; ++level)
        if (!memory.passed[static_cast<size_t>(level)])
            return level;
    return LevelCount;
}

LevelBest Better_Of(const LevelBest& a, const LevelBest& b)
{
    LevelBest best;
    best.speed = std::min(a.speed, b.speed);
    best.precision = std::min(a.precision, b.precision);
    if (a.meanReactionMs && b.meanReactionMs)
        best.meanReactionMs = std::min(*a.meanReactionMs, *b.meanReactionMs);
    else
        best.meanReactionMs = a.meanReactionMs ? a.meanReactionMs : b.meanReactionMs;
    return best;
}

}  // namespace kelvo
