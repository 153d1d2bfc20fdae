/*
 * Tests the history's charts and table. Progress_Of turns RunPoints, oldest first, into one
 * index's series with a moving average and the position of its best. Point_Of turns a RunSummary
 * into such a point and flags runs whose tones were silent or whose timing was disturbed. Thinned
 * cuts a series down to a chart's width, and Time_Scale, Value_Scale and Signed_Scale choose round
 * axis bounds. History_Cell, History_Heading and the tip functions give the table's text, sort
 * keys and heading help. The helpers number runs from 1 in list order, so each expectation can
 * name a run by its id.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "history/Progression.h"
#include "results/RunNotice.h"
#include "support/MadeUpHistory.h"

namespace kelvo {
namespace {

using testing_support::FirstMadeUpRun;

// Runs oldest first, as the history gives their points: Epreuve `epreuve[i]`
// with speed 1 `speed[i]`, day i.
std::vector<RunPoint> Listed(const std::vector<int16_t>& epreuve, const std::vector<std::optional<float>>& speed)
{
    std::vector<RunPoint> runs;
    // The loop runs over speed's length and indexes epreuve with the same i, so epreuve must be at
    // least as long as speed.
    for (size_t i = 0; i < speed.size(); ++i) {
        RunPoint r;
        r.id = static_cast<int64_t>(i + 1);
        r.epreuve = epreuve[i];
        r.when = FirstMadeUpRun + static_cast<std::time_t>(i) * 86400;
        r.speed[1] = speed[i];
        // Precision 3 is ten times the speed, so each run carries a second index. A missing speed
        // leaves both indices empty.
        r.precision[3] = speed[i] ? std::optional<double>(*speed[i] * 10) : std::nullopt;
        runs.push_back(r);
    }
    return runs;
}

TEST(Progression, SeriesOldestFirstWithTheMovingAverageAndTheBest)
{
    const auto runs = Listed({2, 2, 1, 2, 2, 2, 2}, {0.8f, 0.6f, 0.1f, std::nullopt, 0.4f, 0.6f, 0.4f});

    // Epreuve 2 with speed 1 keeps runs 1, 2, 5, 6 and 7. Run 3 is Epreuve 1 and run 4 has no
    // speed.
    const ProgressSeries two = Progress_Of(runs, EpreuveChoice::Two, IndexKind::Speed, 1);
    ASSERT_EQ(two.runs.size(), 5u) << "Epreuve 1 and the run without the index are left out";
    EXPECT_EQ(two.runs[0].runId, 1);
    EXPECT_EQ(two.runs[0].when, FirstMadeUpRun);
    EXPECT_EQ(two.runs[4].runId, 7);
    // The kept values are 0.8, 0.6, 0.4, 0.6, 0.4. The means are 0.8, 1.4/2, 1.8/3, 2.4/4 and
    // 2.8/5.
    const double expected[] = {0.8, 0.7, 0.6, 0.6, 0.56};  // up to five runs, the run itself included
    ASSERT_EQ(two.average.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(two.average[i].value, expected[i], 1e-6) << i;
    // best is a position in two.runs, not a run id. The value 0.4 is reached at runs 5 and 7, and
    // the earlier one wins.
    ASSERT_TRUE(two.best);
    EXPECT_EQ(two.runs[*two.best].runId, 5) << "the lowest, first reached";

    const ProgressSeries both = Progress_Of(runs, EpreuveChoice::Both, IndexKind::Precision, 3);
    ASSERT_EQ(both.runs.size(), 6u);
    // Precision 3 over both tests gives 8, 6, 1, 4, 6, 4. The best is run 3's 1, and the last
    // average covers the last five values, 21/5. The tolerance allows for the value being computed
    // as a float times 10.
    EXPECT_EQ(both.runs[*both.best].runId, 3);
    EXPECT_NEAR(both.average[5].value, (1 + 4 + 6 + 4 + 6) / 5.0 + 0, 1e-5);

    // An empty history gives no points and no best.
    EXPECT_TRUE(Progress_Of({}, EpreuveChoice::Both, IndexKind::Speed, 1).runs.empty());
    EXPECT_FALSE(Progress_Of({}, EpreuveChoice::Both, IndexKind::Speed, 1).best);
}

TEST(Progression, TwoRunsOnOneDayAreTwoPoints)
{
    RunSummary morning = testing_support::Made_Up_Run(2, 1, 0).summary;
    RunSummary evening = testing_support::Made_Up_Run(2, 2, 0).summary;
    morning.id = 1;
    evening.id = 2;
    // The evening run finishes five hours after the morning one. Both stay as separate points with
    // their own times instead of being merged into one day.
    evening.finishedUtc = Utc_Time_Text(FirstMadeUpRun + 5 * 3600);
    const std::vector<RunPoint> points = {*Point_Of(morning), *Point_Of(evening)};
    const ProgressSeries series = Progress_Of(points, EpreuveChoice::Both, IndexKind::Speed, 1);
    ASSERT_EQ(series.runs.size(), 2u);
    EXPECT_EQ(series.runs[0].when, FirstMadeUpRun);
    EXPECT_EQ(series.runs[1].when, FirstMadeUpRun + 5 * 3600);
    EXPECT_EQ(series.average.size(), 2u);

    morning.finishedUtc = "01/03/2024";
    EXPECT_FALSE(Point_Of(morning)) << "a time that cannot be read has no place on the axis";
}

// The runs whose tones were not played have no reaction time: not on its
// chart, never its best, "—" in the table, and marked with the results
// window's words; a disturbed run keeps its figures and is marked.
TEST(Progression, RunsWithoutTonesOrWithDisturbedTimingAreMarked)
{
    std::vector<RunSummary> runs;
    for (int day = 0; day < 4; ++day) {
        RunSummary r = testing_support::Made_Up_Run(2, static_cast<uint32_t>(day + 1), day).summary;
        r.id = day + 1;
        r.figures.tones->meanReactionMs = 400 - day * 50;  // 400, 350, 300, 250
        runs.push_back(r);
    }
    runs[3].timing->soundPlayed = false;  // the lowest reaction time, of no tone
    // A long gap and empty rows on run 2 make its point disturbed. It keeps its figures.
    runs[1].timing->longestGapMs = 250;
    runs[1].timing->emptyRows = 4;
    RunSummary one = testing_support::Made_Up_Run(1, 9, 5).summary;
    one.timing->soundPlayed = false;  // Epreuve 1 plays no tone: nothing to mark

    std::vector<RunPoint> points;
    for (const RunSummary& r : runs)
        points.push_back(*Point_Of(r));
    EXPECT_TRUE(points[3].silent);
    EXPECT_TRUE(points[1].disturbed);
    EXPECT_FALSE(points[0].silent || points[0].disturbed);
    EXPECT_FALSE(Point_Of(one)->silent);

    // Run 4's 250 ms would be the lowest, but its tones were silent, so the series stops at run 3
    // and its best is 300.
    const ProgressSeries reaction = Progress_Of(points, EpreuveChoice::Two, IndexKind::Reaction, 0);
    ASSERT_EQ(reaction.runs.size(), 3u);
    EXPECT_EQ(reaction.runs.back().runId, 3);
    ASSERT_TRUE(reaction.best);
    EXPECT_EQ(reaction.runs[*reaction.best].value, 300);
    EXPECT_EQ(Progress_Of(points, EpreuveChoice::Two, IndexKind::ToneErrors, 0).runs.size(), 3u);
    EXPECT_EQ(Progress_Of(points, EpreuveChoice::Two, IndexKind::Speed, 1).runs.size(), 4u) << "its indices are kept";
    // Nor the cost of a tone not heard; the other cues' costs are kept.
    for (RunPoint& p : points) {
        // Both costs are set on every point, the silent one included. Only the tone cost is then
        // dropped for that run: 3 points against 4.
        p.trend.cueCost[static_cast<size_t>(CueKind::Tone)][1] = 12;
        p.trend.cueCost[static_cast<size_t>(CueKind::Flash)][1] = 5;
    }
    EXPECT_EQ(Progress_Of(points, EpreuveChoice::Two, IndexKind::ToneCost, 1).runs.size(), 3u);
    EXPECT_EQ(Progress_Of(points, EpreuveChoice::Two, IndexKind::FlashCost, 1).runs.size(), 4u);

    // A figure that does not apply sorts as infinity, after every real figure in ascending order.
    EXPECT_EQ(History_Cell(runs[3], TableReaction).text, "\u2014");
    EXPECT_EQ(History_Cell(runs[3], TableReaction).sortKey, std::numeric_limits<double>::infinity());
    EXPECT_EQ(History_Cell(runs[1], TableReaction).text, "350\u00a0ms");
    EXPECT_EQ(History_Cell(runs[3], TableToneErrors).text, "\u2014") << "no error rate of tones not heard";
    EXPECT_EQ(History_Cell(runs[3], TableToneErrors).sortKey, std::numeric_limits<double>::infinity());
    EXPECT_NE(History_Cell(runs[1], TableToneErrors).text, "\u2014");
    // The date column's tip reuses the results window's notice for the run's timing, computed as
    // for Epreuve 2.
    EXPECT_EQ(Run_Mark_Tip(runs[3]), Run_Notice(*runs[3].timing, 2).details);
    EXPECT_NE(Run_Mark_Tip(runs[3]).find("Aucune sortie audio"), std::string::npos);
    EXPECT_EQ(Run_Mark_Tip(runs[1]), Run_Notice(*runs[1].timing, 2).details);
    EXPECT_NE(Run_Mark_Tip(runs[1]).find("plus longue pause"), std::string::npos);
    // A run with sound played and no timing trouble gets no mark.
    EXPECT_EQ(Run_Mark_Tip(runs[0]), "");
    EXPECT_NE(History_Heading_Tip(TableReaction).find("\u2014"), std::string::npos) << "the headings say so";
    EXPECT_NE(History_Heading_Tip(TableToneErrors).find("\u2014"), std::string::npos);
    EXPECT_NE(History_Heading_Tip(TableDate).find("triangle jaune"), std::string::npos);
    EXPECT_EQ(Run_Mark_Tip(one), "");
    one.timing.reset();
    EXPECT_EQ(Run_Mark_Tip(one), "") << "a run that did not say how it kept time";
}

// Oldest first, one point a run: what thinning keeps of them.
std::vector<ProgressPoint> Points_Of(const std::vector<std::pair<std::time_t, double>>& at)
{
    std::vector<ProgressPoint> points;
    for (const auto& [when, value] : at)
        points.push_back({when, value, static_cast<int64_t>(points.size() + 1)});
    return points;
}

// Reduces kept points to their ids, so a whole thinning result compares in one expectation.
std::vector<int64_t> Ids(const std::vector<ProgressPoint>& points)
{
    std::vector<int64_t> ids;
    for (const ProgressPoint& p : points)
        ids.push_back(p.runId);
    return ids;
}

TEST(Progression, ThinningKeepsEachSlicesLowAndHighTheNewestAndTheBest)
{
    // Ten runs over 100 s in 2 slices of 50 s: the first (kept), then
    // slice 0 of runs 2..5, slice 1 of runs 6..9, then the last (kept).
    const auto ten = Points_Of(
        {{0, 5}, {10, 7}, {20, 1}, {30, 9}, {40, 1}, {50, 3}, {60, 8}, {70, 2}, {80, 8}, {99, 6}});
    // With 2 columns, slice 0 holds the values 7, 1, 9, 1, keeping run 3 (low) and run 4 (high).
    // Slice 1 holds 3, 8, 2, 8, keeping run 7 (first 8) and run 8 (the 2), in time order. With one
    // slice, or zero width, runs 2 to 9 form a single slice, leaving only the first 1 and the 9.
    const struct {
        const char* what;
        size_t columns;
        std::vector<int64_t> kept;
    } cases[] = {
        {"the lowest first reached, the highest first reached, in their order", 2, {1, 3, 4, 7, 8, 10}},
        {"as many slices as points: nothing to thin", 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"one slice", 1, {1, 3, 4, 10}},
        {"no width", 0, {1, 3, 4, 10}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ids(Thinned(ten, c.columns)), c.kept) << c.what;

    // 20000 runs an hour apart, lowest in the middle: a chart 300 pixels
    // wide gets at most 602, with the first, the newest and the best.
    std::vector<std::pair<std::time_t, double>> many;
    for (int i = 0; i < 20000; ++i)
        many.push_back({FirstMadeUpRun + i * 3600, 2 + std::sin(i * 0.37) + (i == 12345 ? -5 : 0)});
    // 602 is two points per column over 300 columns, plus the first and last runs, which are kept
    // outside the slices.
    const std::vector<ProgressPoint> thin = Thinned(Points_Of(many), 300);
    EXPECT_LE(thin.size(), 602u);
    EXPECT_EQ(thin.front().runId, 1);
    EXPECT_EQ(thin.back().runId, 20000);
    EXPECT_NE(std::find_if(thin.begin(), thin.end(), [](const ProgressPoint& p) { return p.runId == 12346; }),
              thin.end());
    EXPECT_TRUE(std::is_sorted(thin.begin(), thin.end(), [](auto& a, auto& b) { return a.when < b.when; }));
}

// The axis spans the runs' own times, from a round time to a round time:
// two tests minutes apart are minutes apart on it, not a day.
TEST(Progression, TheTimeAxisSpansTheRunsOwnTimes)
{
    constexpr std::time_t F = FirstMadeUpRun;  // 01/03/2024 12:00:00 UTC
    constexpr std::time_t Minute = 60, Hour = 3600, Day = 86400;
    const struct {
        const char* what;
        std::time_t first, last;
        long utcOffset;
        TimeScale scale;
    } cases[] = {
        {"two tests six minutes apart, 12:03:10 and 12:09:40",
         F + 190,
         F + 580,
         0,
         {F, F + 10 * Minute, 3, "dd/MM HH:mm"}},
        {"one test", F + 190, F + 190, 0, {F + 3 * Minute, F + 4 * Minute, 2, "dd/MM HH:mm"}},
        {"one test on the minute: never on the axis's end", F, F, 0, {F - Minute, F + Minute, 3, "dd/MM HH:mm"}},
        {"09:00 and 17:00", F - 3 * Hour, F + 5 * Hour, 0, {F - 6 * Hour, F + 6 * Hour, 3, "dd/MM HH:mm"}},
        {"the same, an hour east of UTC: round in local time",
         F - 3 * Hour,
         F + 5 * Hour,
         3600,
         {F - 7 * Hour, F + 11 * Hour, 4, "dd/MM HH:mm"}},
        {"a week: weeks from a Thursday",
         F,
         F + 7 * Day,
         0,
         {F - Day - 12 * Hour, F + 12 * Day + 12 * Hour, 3, "dd/MM"}},
        {"across the new year, 20/12/2023 to 10/01/2024",
         19711 * Day + 12 * Hour,
         19732 * Day + 12 * Hour,
         0,
         {19698 * Day, 19740 * Day, 4, "dd/MM/yy"}},
    };
    // Every case requires that neither run lies on an axis end: from must be strictly before the
    // first run and to strictly after the last.
    for (const auto& c : cases) {
        // For the offset case, the runs fall at 10:00 and 18:00 local time. 18:00 lands on a
        // 6-hour label, so the axis runs one step further: from 06:00 to 00:00 local, four labels.
        const TimeScale scale = Time_Scale(c.first, c.last, c.utcOffset);
        EXPECT_EQ(scale.from, c.scale.from) << c.what;
        EXPECT_EQ(scale.to, c.scale.to) << c.what;
        EXPECT_EQ(scale.ticks, c.scale.ticks) << c.what;
        EXPECT_EQ(scale.format, c.scale.format) << c.what;
        EXPECT_LT(scale.from, c.first) << c.what;
        EXPECT_GT(scale.to, c.last) << c.what;
    }
}

TEST(Progression, AValueScaleFromZeroHasRoundLabels)
{
    const struct {
        double high;
        SignedScale scale;
    } cases[] = {
        {1156.5, {0, 1500, 500}}, {0.666667, {0, 0.8, 0.2}}, {0.3, {0, 0.4, 0.1}},
        {4, {0, 6, 2}},           {0, {0, 1, 0.5}},          {-3, {0, 1, 0.5}},
    };
    // A high of 0 or below still gives 0 to 1 in halves, so the axis is never flat. 1156.5 rounds
    // up to 1500 in steps of 500.
    for (const auto& c : cases) {
        const SignedScale scale = Value_Scale(c.high);
        EXPECT_DOUBLE_EQ(scale.from, c.scale.from) << c.high;
        EXPECT_DOUBLE_EQ(scale.to, c.scale.to) << c.high;
        EXPECT_DOUBLE_EQ(scale.step, c.scale.step) << c.high;
    }
}

TEST(Progression, ASignedScaleTakesInItsFiguresAndZeroWithRoundLabels)
{
    const struct {
        const char* what;
        double low, high;
        SignedScale scale;
    } cases[] = {
        {"either side of 0", -12, 35, {-20, 40, 20}},
        {"past a label, to the next", -3.7, 41.2, {-20, 60, 20}},
        {"all above 0: 0 inside, not on the edge", 3, 8, {-2, 10, 2}},
        {"all below 0", -20, -5, {-25, 5, 5}},
        {"a figure on a label: a step past it", -10, 10, {-15, 15, 5}},
        {"nothing but 0", 0, 0, {-0.5, 1.5, 0.5}},
        {"a step of a power of ten, just", 0, 4000, {-1000, 5000, 1000}},
    };
    for (const auto& c : cases) {
        // When a figure falls on a label, the bound moves one step past it: -10..10 gives -15..15.
        // Zero alone gives -0.5..1.5, so 0 is never on an edge.
        const SignedScale scale = Signed_Scale(c.low, c.high);
        EXPECT_DOUBLE_EQ(scale.from, c.scale.from) << c.what;
        EXPECT_DOUBLE_EQ(scale.to, c.scale.to) << c.what;
        EXPECT_DOUBLE_EQ(scale.step, c.scale.step) << c.what;
    }
}

TEST(Progression, TableCellsAndTheirOrder)
{
    StoredRun run = testing_support::Made_Up_Run(2, 1, 0);
    RunSummary& r = run.summary;
    // The date text follows this local time, while the expected sort key stays FirstMadeUpRun, so
    // the key is not read from this string.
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

    // Three kinds of empty text appear: "-" for a figure the run lacks, "" for a column its test
    // does not have, and "—" for tones not played. The tone cell shows errors out of answered
    // tones and sorts by the 2 errors. The pattern cell sorts by 1, which is 12 shown minus 11
    // typed.
    const struct {
        const RunSummary& run;
        int column;
        const char* text;
        double sortKey;
    } cases[] = {
        {r, TableDate, "01/03/2024 13:05", static_cast<double>(FirstMadeUpRun)},
        {r, TableEpreuve, "2", 2},
        {r, TableFirstSpeed, "0,312", static_cast<double>(0.312f)},
        {r, TableFirstSpeed + 1, "-", missing},
        {r, TableFirstPrecision + 3, "12,0", 12},
        {r, TableReaction, "412\u00a0ms", 412},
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
    // A run whose tone figures exist but have no mean reaction shows "-", not "—".
    r.figures.tones->meanReactionMs.reset();
    EXPECT_EQ(History_Cell(r, TableReaction).text, "-");
    EXPECT_EQ(History_Heading(TableFirstSpeed + 2), "V3");
    EXPECT_EQ(History_Heading(TableFirstPrecision), "P1");
    EXPECT_EQ(History_Heading_Tip(TableFirstPrecision + 3),
              "Indice de précision\u00a0: Position horizontale de l'indicateur 3 (plus il est bas, mieux c'est)");
    // Precision columns map to variables from 1, and the reaction column maps to 0.
    EXPECT_EQ(Variable_Of_Column(TableFirstPrecision + 1), 2);
    EXPECT_EQ(Variable_Of_Column(TableReaction), 0);
}

// Every figure's heading says which way is better; "Forme" and "Nombres" say
// what they count.
TEST(Progression, HeadingTipsSayWhichWayIsBetter)
{
    // The loop covers every column from the first speed column to the last.
    for (int column = TableFirstSpeed; column < TableColumns; ++column) {
        const std::string tip = History_Heading_Tip(column);
        EXPECT_TRUE(tip.find("mieux") != std::string::npos || tip.find("égaux") != std::string::npos)
            << History_Heading(column) << ": " << tip;
    }
    // rfind with a start position of 0 returning 0 is a starts-with test.
    EXPECT_EQ(History_Heading_Tip(TablePattern).rfind("Forme\u00a0: apparitions de la forme lumineuse", 0), 0u);
    EXPECT_EQ(History_Heading_Tip(TableNumbers).rfind("Nombres\u00a0: erreurs sur les quatre nombres", 0), 0u);
}

}  // namespace
}  // namespace kelvo
