#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/ProgressAdvice.h"
#include "support/MadeUpHistory.h"

namespace kelvo {
namespace {

using testing_support::FirstMadeUpRun;

// One index's values over runs 0, 1, 2, ... (oldest first).
struct Series {
    IndexKind kind;
    int variable;  // 1..4, or ReactionVariable
    std::vector<double> values;
};

void Set(RunPoint& run, IndexKind kind, int variable, double value)
{
    const auto v = static_cast<size_t>(variable);
    switch (kind) {
    case IndexKind::Speed:
        run.speed[v] = static_cast<float>(value);
        break;
    case IndexKind::Precision:
        run.precision[v] = value;
        break;
    default:
        run.reactionMs = static_cast<int32_t>(value);
        break;
    }
}

// Runs of `epreuve[i]`, a day apart, oldest first; run i has value i of
// each series long enough, and no other index.
std::vector<RunPoint> History(const std::vector<int16_t>& epreuve, const std::vector<Series>& series)
{
    std::vector<RunPoint> runs;
    for (size_t i = 0; i < epreuve.size(); ++i) {
        RunPoint run;
        run.id = static_cast<int64_t>(i + 1);
        run.epreuve = epreuve[i];
        run.when = FirstMadeUpRun + static_cast<std::time_t>(i) * 86400;
        for (const Series& s : series)
            if (i < s.values.size())
                Set(run, s.kind, s.variable, s.values[i]);
        runs.push_back(run);
    }
    return runs;
}

constexpr IndexKind Speed = IndexKind::Speed;
constexpr IndexKind Precision = IndexKind::Precision;
constexpr IndexKind Reaction = IndexKind::Reaction;

TEST(ProgressAdvice, DualTaskCostComparesTheLastFiveOfEachTest)
{
    // Epreuve 1 on odd days, Epreuve 2 on even ones, an old run of each
    // before the last five. Speed 1: 0.2 against 0.3 (+50 %); precision 1:
    // 2, 4, 6, 8, 10 (mean 6) against 3 each (-50 %).
    const std::vector<int16_t> epreuve{1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2};
    const auto runs = History(epreuve, {{Speed, 1, {0.9, 0.9, 0.2, 0.3, 0.2, 0.3, 0.2, 0.3, 0.2, 0.3, 0.2, 0.3}},
                                        {Precision, 1, {9, 9, 2, 3, 4, 3, 6, 3, 8, 3, 10, 3}}});
    EXPECT_NEAR(*Dual_Task_Cost(runs, Speed, 1), 50, 1e-4);
    EXPECT_NEAR(*Dual_Task_Cost(runs, Precision, 1), -50, 1e-9);
    EXPECT_EQ(Dual_Task_Text(runs, 1), "Coût de la double tâche\u00a0: vitesse +50\u00a0%, précision \u221250\u00a0%");

    // Without the two old runs, four of each: no cost.
    const std::vector<RunPoint> four(runs.begin() + 4, runs.end());
    EXPECT_EQ(Dual_Task_Cost(four, Speed, 1), std::nullopt);
    // No run with indicator 2's figures, and Epreuve 1 has no tones.
    EXPECT_EQ(Dual_Task_Text(runs, 2), "Coût de la double tâche\u00a0: vitesse —, précision —");
    EXPECT_EQ(Dual_Task_Text(runs, ReactionVariable), "Coût de la double tâche\u00a0: vitesse —, précision —");
    // An Epreuve 1 mean of 0 gives no percentage.
    const auto perfect = History(epreuve, {{Precision, 2, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}}});
    EXPECT_EQ(Dual_Task_Cost(perfect, Precision, 2), std::nullopt);
}

TEST(ProgressAdvice, TheQuantityFurthestFromItsBestAndItsLevel)
{
    const std::vector<int16_t> six(6, 2);
    const struct {
        const char* what;
        std::vector<int16_t> epreuve;
        std::vector<Series> series;
        EpreuveChoice choice;
        std::optional<Advice> expected;
    } cases[] = {
        {"too few runs", {2, 2, 2, 2}, {{Speed, 1, {0.5, 0.4, 0.3, 0.9}}}, EpreuveChoice::Both, std::nullopt},
        // Mean 0.48 against 0.4; precision 2 stays at its best.
        {"the newest is the best",
         {2, 2, 2, 2, 2},
         {{Speed, 1, {0.5, 0.5, 0.5, 0.5, 0.4}}, {Precision, 2, {3, 3, 3, 3, 3}}},
         EpreuveChoice::Both,
         Advice{Speed, 1, 0.2, 1}},
        // The best lies before the last five: 1 against 2.
        {"an older best",
         six,
         {{Precision, 2, {1, 2, 2, 2, 2, 2}}, {Reaction, ReactionVariable, {400, 500, 500, 500, 500, 500}}},
         EpreuveChoice::Both,
         Advice{Precision, 2, 1.0, 1}},
        // Both 50 % off: the speed comes first. Indicator 2 is the lever's.
        {"a tie",
         six,
         {{Precision, 4, {2, 3, 3, 3, 3, 3}}, {Speed, 3, {0.25, 0.375, 0.375, 0.375, 0.375, 0.375}}},
         EpreuveChoice::Both,
         Advice{Speed, 3, 0.5, 2}},
        // No tone answered in any run: the tones are left out.
        {"a task with no runs",
         six,
         {{Precision, 4, {2, 3, 3, 3, 3, 3}}, {Speed, 1, {0.2, 0.2, 0.2, 0.2, 0.2, 0.2}}},
         EpreuveChoice::Both,
         Advice{Precision, 4, 0.5, 2}},
        {"the tones",
         six,
         {{Reaction, ReactionVariable, {500, 600, 600, 600, 600, 600}},
          {Speed, 2, {0.3, 0.33, 0.33, 0.33, 0.33, 0.33}}},
         EpreuveChoice::Both,
         Advice{Reaction, ReactionVariable, 0.2, 5}},
        // A best of 0 gives no gap; the speed of indicator 1's height is 10 % off.
        {"a best of 0",
         six,
         {{Precision, 1, {0, 5, 5, 5, 5, 5}}, {Speed, 2, {0.2, 0.22, 0.22, 0.22, 0.22, 0.22}}},
         EpreuveChoice::Both,
         Advice{Speed, 2, 0.1, 1}},
        {"every index at its best",
         six,
         {{Speed, 4, {0.3, 0.3, 0.3, 0.3, 0.3, 0.3}}},
         EpreuveChoice::Both,
         Advice{Speed, 4, 0.0, 2}},
        // Epreuve 1 only: the Epreuve 2 run at 0.1 is not its best. A
        // practice run (no test) counts under neither choice.
        {"one test",
         {1, 2, 1, 1, 0, 1, 1},
         {{Speed, 1, {0.4, 0.1, 0.4, 0.4, 0.05, 0.4, 0.6}}},
         EpreuveChoice::One,
         Advice{Speed, 1, 0.1, 1}},
        {"a practice run is no test",
         {1, 2, 1, 1, 0, 1},
         {{Speed, 1, {0.4, 0.1, 0.4, 0.4, 0.05, 0.4}}},
         EpreuveChoice::Both,
         Advice{Speed, 1, 2.4, 1}},
        // A run of no known test (a file may hold any number) is none either.
        {"a run of no known test",
         {1, 2, 1, 1, 7, 1},
         {{Speed, 1, {0.4, 0.1, 0.4, 0.4, 0.05, 0.4}}},
         EpreuveChoice::Both,
         Advice{Speed, 1, 2.4, 1}},
        {"the practice runs have no advice",
         {0, 0, 0, 0, 0, 0},
         {{Speed, 1, {0.4, 0.1, 0.4, 0.4, 0.05, 0.4}}},
         EpreuveChoice::Practice,
         std::nullopt},
    };
    for (const auto& c : cases) {
        const auto advice = Advice_Of(History(c.epreuve, c.series), c.choice);
        ASSERT_EQ(advice.has_value(), c.expected.has_value()) << c.what;
        if (!advice)
            continue;
        EXPECT_EQ(advice->kind, c.expected->kind) << c.what;
        EXPECT_EQ(advice->variable, c.expected->variable) << c.what;
        EXPECT_NEAR(advice->gap, c.expected->gap, 1e-5) << c.what;
        EXPECT_EQ(advice->level, c.expected->level) << c.what;
    }
}

TEST(ProgressAdvice, TheAdviceInOneLine)
{
    const struct {
        std::optional<Advice> advice;
        std::string text;
    } cases[] = {
        {std::nullopt,
         "Conseil\u00a0: il faut au moins 5 tests pour comparer vos derniers résultats à votre meilleur."},
        {Advice{Precision, 3, 0.354, 2},
         "Conseil\u00a0: précision de la position verticale de l'indicateur 2, en moyenne à +35\u00a0% de votre "
         "meilleur\u00a0; entraînez-vous au niveau 2 «\u00a0Levier et palonnier\u00a0»."},
        {Advice{Reaction, ReactionVariable, 0.2, 5},
         "Conseil\u00a0: temps de réaction aux sons, en moyenne à +20\u00a0% de votre meilleur\u00a0; "
         "entraînez-vous au niveau 5 «\u00a0Commandes et sons\u00a0»."},
        {Advice{Speed, 1, 0.0, 1},
         "Conseil\u00a0: vos 5 derniers tests égalent votre meilleur résultat sur chaque indice."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Advice_Text(c.advice), c.text);
    // The levels as the Parcours orders them.
    EXPECT_EQ(Training_Level(1), 1);
    EXPECT_EQ(Training_Level(2), 1);
    EXPECT_EQ(Training_Level(3), 2);
    EXPECT_EQ(Training_Level(4), 2);
    EXPECT_EQ(Training_Level(ReactionVariable), 5);
}

}  // namespace
}  // namespace kelvo
