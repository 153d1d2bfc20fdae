#include "results/LevelJudge.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

// The worst of a figure among the quantities practised; nothing when one of
// them has none.
template <typename Figure>
std::optional<double> Worst_Of(const TaskSet& tasks, const std::array<std::optional<Figure>, 5>& figures)
{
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

// `value` with `places` decimals and a comma, as Kelvo's own French texts
// write numbers: 1,000 for a speed, 21,3 for a precision, 5 for a whole one.
// (To give way to the core's one French number formatting.)
std::string French_Number(double value, int places)
{
    const double scale = std::pow(10.0, places);
    const long long scaled = std::llround(std::fabs(value) * scale);
    const long long unit = static_cast<long long>(scale);
    std::string text = value < 0 && scaled != 0 ? "-" : "";
    text += std::to_string(scaled / unit);
    if (places > 0) {
        const std::string decimals = std::to_string(scaled % unit + unit);  // with its leading zeros
        text += ',';
        text += decimals.substr(1);
    }
    return text;
}

// One missed target in words, its figure against the target.
std::string Miss_Text(const LevelMiss& miss, const LevelTargets& targets)
{
    const auto against = [&](const char* name, int places, int limitPlaces, const char* unit) {
        if (!miss.figure)
            return std::string(name) + " non mesurée";
        return std::string(name) + " " + French_Number(*miss.figure, places) + unit + " au lieu de " +
               French_Number(miss.limit, limitPlaces) + unit + " au plus";
    };
    switch (miss.target) {
    case LevelTarget::Speed:
        return against("vitesse", 3, 2, "");
    case LevelTarget::Precision:
        return against("précision", 1, 0, "");
    case LevelTarget::ToneErrors:
        return against("erreurs aux sons", 1, 0, "\u00A0%");
    case LevelTarget::Reaction:
        if (!miss.figure)
            return "aucun son répondu";
        return against("temps de réaction", 0, 0, "\u00A0ms");
    case LevelTarget::Pattern:
        return "forme lumineuse comptée " + French_Number(miss.figure.value_or(0), 0) + " fois au lieu de " +
               French_Number(miss.limit, 0) + ", à " + French_Number(targets.maxPatternMiss, 0) + " près";
    case LevelTarget::Numbers: {
        const double errors = miss.figure.value_or(4);
        return "nombres " + French_Number(errors, 0) + (errors > 1 ? " erreurs" : " erreur") + " au lieu de " +
               French_Number(miss.limit, 0);
    }
    }
    return {};
}

}  // namespace

std::vector<LevelMiss> Level_Misses(const Level& level, const RunFigures& figures)
{
    const TaskSet& tasks = level.tasks;
    const LevelTargets& t = level.targets;
    std::vector<LevelMiss> misses;
    if (tasks.Steers_Any()) {
        const auto speed = Worst_Of(tasks, figures.speed);
        if (!speed || *speed > t.maxSpeed)
            misses.push_back({LevelTarget::Speed, speed, t.maxSpeed});
        const auto precision = Worst_Of(tasks, figures.precision);
        if (!precision || *precision > t.maxPrecision)
            misses.push_back({LevelTarget::Precision, precision, t.maxPrecision});
    }
    if (tasks.tones) {
        if (!figures.tones || !figures.tones->meanReactionMs) {
            misses.push_back({LevelTarget::Reaction, {}, static_cast<double>(t.maxMeanReactionMs)});
        } else {
            const ToneFigures& tones = *figures.tones;
            if (10 * tones.toneErrors > t.maxToneErrorTenths * tones.answeredTones)
                misses.push_back({LevelTarget::ToneErrors, 100.0 * tones.toneErrors / tones.answeredTones,
                                  10.0 * t.maxToneErrorTenths});
            if (*tones.meanReactionMs > t.maxMeanReactionMs)
                misses.push_back({LevelTarget::Reaction, static_cast<double>(*tones.meanReactionMs),
                                  static_cast<double>(t.maxMeanReactionMs)});
        }
    }
    if (tasks.pattern && std::fabs(figures.patternTyped - figures.patternShown) > t.maxPatternMiss)
        misses.push_back({LevelTarget::Pattern, figures.patternTyped, figures.patternShown});
    if (tasks.numbers && (!figures.numbers || figures.numbers->numberErrors > t.maxNumberErrors))
        misses.push_back({LevelTarget::Numbers,
                          figures.numbers ? std::optional<double>(figures.numbers->numberErrors) : std::nullopt,
                          static_cast<double>(t.maxNumberErrors)});
    return misses;
}

bool Passes_Level(const Level& level, const RunFigures& figures)
{
    return Level_Misses(level, figures).empty();
}

std::string Level_Verdict(const Level& level, const RunFigures& figures)
{
    const std::vector<LevelMiss> misses = Level_Misses(level, figures);
    if (misses.empty())
        return "Niveau réussi\u00A0!";
    std::string text = "Niveau à refaire\u00A0: ";
    for (size_t i = 0; i < misses.size(); ++i) {
        if (i > 0)
            text += "\u00A0; ";
        text += Miss_Text(misses[i], level.targets);
    }
    return text;
}

std::string Level_Figures_Text(const LevelBest& figures)
{
    std::string text = "vitesse " + French_Number(figures.speed, 3) + ", précision " +
                       French_Number(figures.precision, 1);
    if (figures.meanReactionMs)
        text += ", " + French_Number(*figures.meanReactionMs, 0) + "\u00A0ms";
    return text;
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
