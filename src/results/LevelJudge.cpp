/*
 * Judges a run's figures against a level's targets. Level_Misses checks the targets in table order
 * and records each miss with the run's figure and the limit. Passes_Level and Level_Verdict both
 * build on that list, and the verdict words each miss in French through Miss_Text. Level_Best_Of
 * separately picks the figures kept for the level, which Level_Figures_Text formats.
 */
#include "results/LevelJudge.h"

#include <algorithm>
#include <cmath>

#include "common/FrenchNumber.h"

namespace kelvo {

namespace {

// The worst of a figure among the quantities practised; nothing when one of
// them has none.
template <typename Figure>
std::optional<double> Worst_Of(const TaskSet& tasks, const std::array<std::optional<Figure>, 5>& figures)
{
    // Because the count starts from 0, a level tracking no quantity gives 0 rather than nothing,
    // while a single tracked quantity without its figure empties the result.
    double worst = 0;
    for (int v = 1; v <= 4; ++v) {
        if (!tasks.Tracks(v))
            continue;
        const auto& figure = figures[static_cast<size_t>(v)];
        if (!figure)
            return {};
        worst = std::max(worst, static_cast<double>(*figure));
    }
    return worst;
}

// One missed target in words, its figure against the target.
std::string Miss_Text(const LevelMiss& miss, const LevelTargets& targets)
{
    const auto against = [&](const char* name, Quantity quantity, const char* unit) {
        if (!miss.figure)
            return std::string(name) + " non mesurée";
        // A figure just over its target would read as the target itself
        // ("10 % au lieu de 10 % au plus"): it takes the places that part them.
        const std::string limit = French_Number(miss.limit, quantity);
        int places = Places(quantity);
        std::string figure = French_Number(*miss.figure, places);
        // Up to three extra places are tried: if a figure of 10,04 and a limit of 10 both read
        // 10,0 at one place, a second place gives 10,04.
        while (figure == limit && places < Places(quantity) + 3)
            figure = French_Number(*miss.figure, ++places);
        return std::string(name) + " " + figure + unit + " au lieu de " + limit + unit + " au plus";
    };
    switch (miss.target) {
    case LevelTarget::Speed:
        return against("vitesse", Quantity::SpeedIndex, "");
    case LevelTarget::Precision:
        return against("précision", Quantity::PrecisionIndex, "");
    case LevelTarget::ToneErrors:
        return against("erreurs aux sons", Quantity::Percent, "\u00A0%");
    case LevelTarget::Reaction:
        // A reaction miss without a figure means no tone was answered, so it gets its own wording.
        if (!miss.figure)
            return "aucun son répondu";
        return against("temps de réaction", Quantity::Milliseconds, "\u00A0ms");
    case LevelTarget::Pattern:
        // For a pattern miss the figure is the count typed and the limit is the count shown; the
        // allowed difference comes from the targets.
        return "forme lumineuse comptée " + French_Number(miss.figure.value_or(0), Quantity::Count) +
               " fois au lieu de " + French_Number(miss.limit, Quantity::Count) + ", à " +
               French_Number(targets.maxPatternMiss, Quantity::Count) + " près";
    case LevelTarget::Numbers: {
        // Missing number figures are worded as 4 errors, all four numbers; more than one error
        // takes the plural.
        const double errors = miss.figure.value_or(4);
        return "nombres " + French_Number(errors, Quantity::Count) + (errors > 1 ? " erreurs" : " erreur") +
               " au lieu de " + French_Number(miss.limit, Quantity::Count);
    }
    }
    // Reached only for a target value outside the enumeration.
    return {};
}

}  // namespace

std::vector<LevelMiss> Level_Misses(const Level& level, const RunFigures& figures)
{
    const TaskSet& tasks = level.tasks;
    const LevelTargets& t = level.targets;
    std::vector<LevelMiss> misses;
    // Speed and precision are judged only when some quantity is steered, and a missing worst
    // figure counts as a miss.
    if (tasks.Steers_Any()) {
        const auto speed = Worst_Of(tasks, figures.speed);
        if (!speed || *speed > t.maxSpeed)
            misses.push_back({LevelTarget::Speed, speed, t.maxSpeed});
        const auto precision = Worst_Of(tasks, figures.precision);
        if (!precision || *precision > t.maxPrecision)
            misses.push_back({LevelTarget::Precision, precision, t.maxPrecision});
    }
    if (tasks.tones) {
        // Missing tone figures, or no tone answered, give a single reaction miss and leave the
        // tone errors unjudged, because their rate has nothing to divide by.
        if (!figures.tones || !figures.tones->meanReactionMs) {
            misses.push_back({LevelTarget::Reaction, {}, static_cast<double>(t.maxMeanReactionMs)});
        } else {
            const ToneFigures& tones = *figures.tones;
            // Compares errors/answered with tenths/10 in integers, without dividing: a limit of 2
            // tenths with 3 errors in 10 answers gives 30 > 20, a miss recorded as 30 % against 20
            // %.
            if (10 * tones.toneErrors > t.maxToneErrorTenths * tones.answeredTones)
                misses.push_back({LevelTarget::ToneErrors, 100.0 * tones.toneErrors / tones.answeredTones,
                                  10.0 * t.maxToneErrorTenths});
            if (*tones.meanReactionMs > t.maxMeanReactionMs)
                misses.push_back({LevelTarget::Reaction, static_cast<double>(*tones.meanReactionMs),
                                  static_cast<double>(t.maxMeanReactionMs)});
        }
    }
    // Only the size of the difference counts, so typing too many or too few misses alike once the
    // gap exceeds maxPatternMiss.
    if (tasks.pattern && std::fabs(figures.patternTyped - figures.patternShown) > t.maxPatternMiss)
        misses.push_back({LevelTarget::Pattern, figures.patternTyped, figures.patternShown});
    // A run without number figures misses this target whatever the limit.
    if (tasks.numbers && (!figures.numbers || figures.numbers->numberErrors > t.maxNumberErrors))
        misses.push_back({LevelTarget::Numbers,
                          figures.numbers ? std::optional<double>(figures.numbers->numberErrors) : std::nullopt,
                          static_cast<double>(t.maxNumberErrors)});
    return misses;
}

bool Passes_Level(const Level& level, const RunFigures& figures)
{
    // Builds the whole list of misses only to test it for emptiness.
    return Level_Misses(level, figures).empty();
}

std::string Level_Verdict(const Level& level, const RunFigures& figures)
{
    const std::vector<LevelMiss> misses = Level_Misses(level, figures);
    if (misses.empty())
        return "Niveau réussi\u00A0!";
    std::string text = "Niveau à refaire\u00A0: ";
    // Misses are joined by semicolons preceded by a non-breaking space, in Level_Misses' order.
    for (size_t i = 0; i < misses.size(); ++i) {
        if (i > 0)
            text += "\u00A0; ";
        text += Miss_Text(misses[i], level.targets);
    }
    return text;
}

std::string Level_Figures_Text(const LevelBest& figures)
{
    std::string text = "vitesse " + French_Number(figures.speed, Quantity::SpeedIndex) + ", précision " +
                       French_Number(figures.precision, Quantity::PrecisionIndex);
    if (figures.meanReactionMs)
        text += ", " + French_Number(*figures.meanReactionMs, Quantity::Milliseconds) + "\u00A0ms";
    return text;
}

LevelBest Level_Best_Of(const Level& level, const RunFigures& figures)
{
    LevelBest best;
    for (int v = 1; v <= 4; ++v) {
        if (!level.tasks.Tracks(v))
            continue;
        // Unlike Worst_Of, a tracked quantity without its figure counts as 0 here instead of
        // emptying the result, and a level with nothing tracked reports 0.
        best.speed = std::max(best.speed, figures.speed[static_cast<size_t>(v)].value_or(0));
        best.precision = std::max(best.precision, figures.precision[static_cast<size_t>(v)].value_or(0));
    }
    if (level.tasks.tones && figures.tones)
        best.meanReactionMs = figures.tones->meanReactionMs;
    return best;
}

}  // namespace kelvo
