#include "results/LevelJudge.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

bool Passes_Level(const Level& level, const RunFigures& figures)
{
    const TaskSet& tasks = level.tasks;
    const LevelTargets& t = level.targets;
    for (int v = 1; v <= 4; ++v) {
        if (!tasks.Tracks(v))
            continue;
        const auto& speed = figures.speed[static_cast<size_t>(v)];
        const auto& precision = figures.precision[static_cast<size_t>(v)];
        if (!speed || *speed > t.maxSpeed || !precision || *precision > t.maxPrecision)
            return false;
    }
    if (tasks.tones) {
        if (!figures.tones || !figures.tones->meanReactionMs)
            return false;
        const ToneFigures& tones = *figures.tones;
        if (10 * tones.toneErrors > t.maxToneErrorTenths * tones.answeredTones ||
            *tones.meanReactionMs > t.maxMeanReactionMs)
            return false;
    }
    if (tasks.pattern && std::fabs(figures.patternTyped - figures.patternShown) > t.maxPatternMiss)
        return false;
    if (tasks.numbers && (!figures.numbers || figures.numbers->numberErrors > t.maxNumberErrors))
        return false;
    return true;
}

LevelBest Level_Best_Of(const Level& level, const RunFigures& figures)
{
    LevelBest best;
    for (int v = 1; v <= 4; ++v) {
        if (!level.tasks.Tracks(v))
            continue;
        best.speed = std::max(best.speed, figures.speed[static_cast<size_t>(v)].value_or(0));
        best.precision = std::max(best.precision, figures.precision[static_cast<size_t>(v)].value_or(0));
    }
    if (level.tasks.tones && figures.tones)
        best.meanReactionMs = figures.tones->meanReactionMs;
    return best;
}

}  // namespace kelvo
