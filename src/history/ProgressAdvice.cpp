/*
 * Derives the Progression screen's advice from run points. Each figure comes from a Progress_Of
 * series, keeping only the values: Dual_Task_Cost compares the last AverageRuns means of Epreuve 2
 * and Epreuve 1, and Advice_Of scores the speed and precision of variables 1 to 4 and the reaction
 * time by how far their recent mean lies above their best. Training_Level then finds the first
 * Parcours level whose tasks include the quantity, and the Text functions turn both results into
 * the French lines shown beneath the charts.
 */
#include "history/ProgressAdvice.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/FrenchNumber.h"
#include "common/Parcours.h"

namespace kelvo {

namespace {

// The no-break space that French typography puts before ":", ";", "%" and inside guillemets, so a
// line never breaks there.
constexpr const char* Nbsp = "\u00a0";

// The names of the quantities in a sentence, [1..5].
constexpr const char* QuantityNames[ReactionVariable + 1] = {
    "",
    "l'inclinaison de l'indicateur 1",
    "la position verticale de l'indicateur 1",
    "la position verticale de l'indicateur 2",
    "la position horizontale de l'indicateur 3",
    "temps de réaction aux sons",
};

// The values of index `kind` of the chosen runs that have it, oldest first.
std::vector<double> Values_Of(const std::vector<RunPoint>& oldestFirst, EpreuveChoice choice, IndexKind kind,
                              int variable)
{
    // Only the value is kept; Progress_Of has already dropped the runs that are not chosen or lack
    // the index, so the values are as many as the runs that have it.
    std::vector<double> values;
    for (const ProgressPoint& p : Progress_Of(oldestFirst, choice, kind, variable).runs)
        values.push_back(p.value);
    return values;
}

// The tests' runs only: practice runs never enter the trends.
std::vector<RunPoint> Tests_Only(const std::vector<RunPoint>& oldestFirst)
{
    std::vector<RunPoint> tests;
    std::copy_if(oldestFirst.begin(), oldestFirst.end(), std::back_inserter(tests),
                 [](const RunPoint& r) { return r.epreuve == 1 || r.epreuve == 2; });
    return tests;
}

// The mean of the last AverageRuns values; empty with fewer.
std::optional<double> Last_Mean(const std::vector<double>& values)
{
    // With exactly AverageRuns values, the mean covers all of them.
    if (values.size() < static_cast<size_t>(AverageRuns))
        return std::nullopt;
    return std::accumulate(values.end() - AverageRuns, values.end(), 0.0) / AverageRuns;
}

std::string Signed_Percent(double percent)
{
    // Built by appending: GCC 12's optimiser mistakes `"+" + std::string&&`
    // for an overlapping copy.
    std::string text = French_Signed(percent, Quantity::Percent);
    text += Nbsp;
    text += "%";
    return text;
}

}  // namespace

std::optional<double> Dual_Task_Cost(const std::vector<RunPoint>& oldestFirst, IndexKind kind, int variable)
{
    const auto one = Last_Mean(Values_Of(oldestFirst, EpreuveChoice::One, kind, variable));
    const auto two = Last_Mean(Values_Of(oldestFirst, EpreuveChoice::Two, kind, variable));
    // An Epreuve 1 mean of 0 would divide by zero, so it gives no figure. Example: means of 400
    // and 480 give (480 - 400) / 400 * 100 = +20.
    if (!one || !two || *one == 0)
        return std::nullopt;
    return (*two - *one) / *one * 100;
}

std::string Dual_Task_Text(const std::vector<RunPoint>& oldestFirst, int variable)
{
    const auto figure = [&](IndexKind kind) {
        // The tones' variable (ReactionVariable) and any other outside 1..4 never reach
        // Dual_Task_Cost and show "—".
        const auto cost = variable >= 1 && variable <= 4 ? Dual_Task_Cost(oldestFirst, kind, variable) : std::nullopt;
        return cost ? Signed_Percent(*cost) : std::string("—");
    };
    return std::string("Coût de la double tâche") + Nbsp + ": vitesse " + figure(IndexKind::Speed) + ", précision " +
           figure(IndexKind::Precision);
}

std::optional<Advice> Advice_Of(const std::vector<RunPoint>& oldestFirst, EpreuveChoice choice)
{
    if (choice == EpreuveChoice::Practice)
        return std::nullopt;
    // The tests' runs are those a choice of tests takes, unless a run of no
    // known kind is there: only then are they copied apart, as a long
    // history is many megabytes of points.
    const bool unknown = std::any_of(oldestFirst.begin(), oldestFirst.end(),
                                     [](const RunPoint& r) { return r.epreuve < 0 || r.epreuve > 2; });
    // Left empty when every run is of a known kind; `tests` then refers to the caller's vector,
    // with no copy.
    const std::vector<RunPoint> copied = unknown ? Tests_Only(oldestFirst) : std::vector<RunPoint>{};
    const std::vector<RunPoint>& tests = unknown ? copied : oldestFirst;
    std::optional<Advice> furthest;
    const auto consider = [&](IndexKind kind, int variable) {
        // The reaction time's index does not depend on a variable, so 1 stands in for
        // ReactionVariable there; Index_Of would clamp 5 to 4 otherwise.
        const std::vector<double> values = Values_Of(tests, choice, kind, variable == ReactionVariable ? 1 : variable);
        const auto mean = Last_Mean(values);
        if (!mean)
            return;
        // The best is taken over every value, the last ones included, so the mean can never be
        // below it and the gap is never negative. Example: a mean of 108 against a best of 80
        // gives (108 - 80) / 80 = 0.35.
        const double best = *std::min_element(values.begin(), values.end());
        if (best <= 0)
            return;
        const double gap = (*mean - best) / best;
        // The strict comparison keeps the earlier quantity of two equal gaps, as the header's
        // order says.
        if (!furthest || gap > furthest->gap)
            furthest = Advice{kind, variable, gap, Training_Level(variable)};
    };
    for (IndexKind kind : {IndexKind::Speed, IndexKind::Precision})
        for (int v = 1; v <= 4; ++v)
            consider(kind, v);
    consider(IndexKind::Reaction, ReactionVariable);
    return furthest;
}

int Training_Level(int variable)
{
    for (int level = 1; level <= LevelCount; ++level) {
        const TaskSet& tasks = Levels[static_cast<size_t>(level)].tasks;
        // Levels is read from index 1 to LevelCount. A variable that no level's tasks track falls
        // back to level 1.
        if (variable == ReactionVariable ? tasks.tones : tasks.Tracks(variable))
            return level;
    }
    return 1;
}

std::string Advice_Text(const std::optional<Advice>& advice)
{
    const std::string head = std::string("Conseil") + Nbsp + ": ";
    if (!advice)
        return head + "il faut au moins " + std::to_string(AverageRuns) +
               " tests pour comparer vos derniers résultats à votre meilleur.";
    // A gap of 0 only happens when the last runs' mean equals the best; the gap is never below 0.
    if (advice->gap <= 0)
        return head + "vos " + std::to_string(AverageRuns) +
               " derniers tests égalent votre meilleur résultat sur chaque indice.";
    // The reaction time's name is a whole phrase of its own; the other names take "vitesse de" or
    // "précision de" before them. Index 0 of QuantityNames is never read here.
    const std::string quantity = advice->kind == IndexKind::Reaction
                                     ? std::string(QuantityNames[ReactionVariable])
                                     : (advice->kind == IndexKind::Speed ? "vitesse de " : "précision de ") +
                                           std::string(QuantityNames[static_cast<size_t>(advice->variable)]);
    return head + quantity + ", en moyenne à " + Signed_Percent(advice->gap * 100) + " de votre meilleur" + Nbsp +
           "; entraînez-vous au niveau " + std::to_string(advice->level) + " «" + Nbsp +
           Levels[static_cast<size_t>(advice->level)].name + Nbsp + "».";
}

}  // namespace kelvo
