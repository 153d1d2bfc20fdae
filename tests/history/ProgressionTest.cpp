#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "history/Progression.h"
#include "support/MadeUpHistory.h"

namespace kelvo {
namespace {

using testing_support::FirstMadeUpRun;

// Runs listed newest first, as the history gives them: Epreuve `epreuve[i]`
// with speed 1 `speed[i]`, day i.
std::vector<RunSummary> Listed(const std::vector<int16_t>& epreuve, const std::vector<std::optional<float>>& speed)
{
    std::vector<RunSummary> runs;
    for (size_t i = 0; i < speed.size(); ++i) {
        RunSummary r;
        r.id = static_cast<int64_t>(i + 1);
        r.epreuve = epreuve[i];
        r.finishedUtc = Utc_Time_Text(FirstMadeUpRun + static_cast<std::time_t>(i) * 86400);
        r.figures.speed[1] = speed[i];
        r.figures.precision[3] = speed[i] ? std::optional<double>(*speed[i] * 10) : std::nullopt;
        runs.insert(runs.begin(), r);
    }
    return runs;
}

TEST(Progression, SeriesOldestFirstWithTheMovingAverageAndTheBest)
{
    const auto runs = Listed({2, 2, 1, 2, 2, 2, 2}, {0.8f, 0.6f, 0.1f, std::nullopt, 0.4f, 0.6f, 0.4f});

    const ProgressSeries two = Progress_Of(runs, EpreuveChoice::Two, IndexKind::Speed, 1);
    ASSERT_EQ(two.runs.size(), 5u) << "Epreuve 1 and the run without the index are left out";
    EXPECT_EQ(two.runs[0].runId, 1);
    EXPECT_EQ(two.runs[0].when, FirstMadeUpRun);
    EXPECT_EQ(two.runs[4].runId, 7);
    const double expected[] = {0.8, 0.7, 0.6, 0.6, 0.56};  // up to five runs, the run itself included
    ASSERT_EQ(two.average.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(two.average[i].value, expected[i], 1e-6) << i;
    ASSERT_TRUE(two.best);
    EXPECT_EQ(two.runs[*two.best].runId, 5) << "the lowest, first reached";

    const ProgressSeries both = Progress_Of(runs, EpreuveChoice::Both, IndexKind::Precision, 3);
    ASSERT_EQ(both.runs.size(), 6u);
    EXPECT_EQ(both.runs[*both.best].runId, 3);
    EXPECT_NEAR(both.average[5].value, (1 + 4 + 6 + 4 + 6) / 5.0 + 0, 1e-5);

    EXPECT_TRUE(Progress_Of({}, EpreuveChoice::Both, IndexKind::Speed, 1).runs.empty());
    EXPECT_FALSE(Progress_Of({}, EpreuveChoice::Both, IndexKind::Speed, 1).best);
}

TEST(Progression, TableCellsAndTheirOrder)
{
    StoredRun run = testing_support::Made_Up_Run(2, 1, 0);
    RunSummary& r = run.summary;
    r.finishedLocal = "2024-03-01T13:05:09+01:00";
    r.figures.speed[1] = 0.312f;
    r.figures.speed[2].reset();
    r.figures.precision[4] = 12.0;
    r.figures.tones = ToneFigures{412, 2, 15};
    r.figures.patternShown = 12;
    r.figures.patternTyped = 11;
    r.figures.numbers->numberErrors = 1;
    RunSummary one = testing_support::Made_Up_Run(1, 2, 1).summary;
    const double missing = std::numeric_limits<double>::infinity();

    const struct {
        const RunSummary& run;
        int column;
        const char* text;
        double sortKey;
    } cases[] = {
        {r, TableDate, "01/03/2024 13:05", static_cast<double>(FirstMadeUpRun)},
        {r, TableEpreuve, "2", 2},
        {r, TableFirstSpeed, ".312", static_cast<double>(0.312f)},
        {r, TableFirstSpeed + 1, "-", missing},
        {r, TableFirstPrecision + 3, "12", 12},
        {r, TableReaction, "412 ms", 412},
        {r, TableToneErrors, "2/15", 2},
        {r, TablePattern, "12/11", 1},
        {r, TableNumbers, "1", 1},
        {one, TableReaction, "", missing},
        {one, TableToneErrors, "", missing},
        {one, TableNumbers, "", missing},
    };
    for (const auto& c : cases) {
        const HistoryCell cell = History_Cell(c.run, c.column);
        EXPECT_EQ(cell.text, c.text) << History_Heading(c.column);
        EXPECT_EQ(cell.sortKey, c.sortKey) << History_Heading(c.column);
    }
    r.figures.tones->meanReactionMs.reset();
    EXPECT_EQ(History_Cell(r, TableReaction).text, "-");
    EXPECT_EQ(History_Heading(TableFirstSpeed + 2), "V3");
    EXPECT_EQ(History_Heading(TableFirstPrecision), "P1");
    EXPECT_EQ(History_Heading_Tip(TableFirstPrecision + 3),
              "Indice de précision : Position horizontale de l'indicateur 3 (plus il est bas, mieux c'est)");
    EXPECT_EQ(Variable_Of_Column(TableFirstPrecision + 1), 2);
    EXPECT_EQ(Variable_Of_Column(TableReaction), 0);
}

// Every figure's heading says which way is better; "Forme" and "Nombres" say
// what they count.
TEST(Progression, HeadingTipsSayWhichWayIsBetter)
{
    for (int column = TableFirstSpeed; column < TableColumns; ++column) {
        const std::string tip = History_Heading_Tip(column);
        EXPECT_TRUE(tip.find("mieux") != std::string::npos || tip.find("égaux") != std::string::npos)
            << History_Heading(column) << ": " << tip;
    }
    EXPECT_EQ(History_Heading_Tip(TablePattern).rfind("Forme\u00a0: apparitions de la forme lumineuse", 0), 0u);
    EXPECT_EQ(History_Heading_Tip(TableNumbers).rfind("Nombres\u00a0: erreurs sur les quatre nombres", 0), 0u);
}

}  // namespace
}  // namespace kelvo
