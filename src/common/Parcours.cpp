/*
 * Builds the run plans of the practice levels and the default free run from the Levels table,
 * writes the targets as a French sentence, and reads or merges the per-level figures kept in
 * PracticeMemory.
 */
#include "common/Parcours.h"

#include <algorithm>
#include <cmath>

#include "common/FrenchNumber.h"

namespace kelvo {

RunPlan Level_Plan(int level)
{
    RunPlan plan;
    plan.level = static_cast<int16_t>(level);
    // Only the table lookup is clamped to 1..6; plan.level keeps the value given.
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

std::string Targets_Text(const LevelTargets& t)
{
    // The tone errors are held in tenths and shown in percent: 1 tenth gives "10 % d'erreurs".
    return "Pour réussir un niveau, sur chaque tâche pratiquée\u00A0: vitesse \u2264 " +
           French_Number(t.maxSpeed, Quantity::SpeedIndex) + " et précision \u2264 " +
           French_Number(t.maxPrecision, Quantity::PrecisionIndex) + " par indicateur\u00A0; sons\u00A0: au plus " +
           std::to_string(t.maxToneErrorTenths * 10) + "\u00A0% d'erreurs et " + std::to_string(t.maxMeanReactionMs) +
           "\u00A0ms de réaction en moyenne\u00A0; forme lumineuse\u00A0: compte juste à " +
           std::to_string(t.maxPatternMiss) + " près\u00A0; nombres\u00A0: tous justes.";
}

int Next_Level(const PracticeMemory& memory)
{
    // Index 0 of the table is unused, so the search starts at 1.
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
    // Reaction times are compared only when both records have one; otherwise the one that exists
    // is kept, or none.
    if (a.meanReactionMs && b.meanReactionMs)
        best.meanReactionMs = std::min(*a.meanReactionMs, *b.meanReactionMs);
    else
        best.meanReactionMs = a.meanReactionMs ? a.meanReactionMs : b.meanReactionMs;
    return best;
}

}  // namespace kelvo
