#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "results/ResultFigures.h"
#include "results/RunDiagnostics.h"
#include "support/SyntheticRun.h"

namespace kelvo {
namespace {

// Rows 1 to `lastRow` sampled every 30 ms, as a steady run writes them, but
// for the `skipped` rows that a late sample left blank.
void Sample_Rows(TestRecord& record, int lastRow, std::initializer_list<int> skipped = {})
{
    for (int row = 1; row <= lastRow; ++row)
        if (std::find(skipped.begin(), skipped.end(), row) == skipped.end())
            record.SetInt32(TimeColumn, row, (row - 1) * TestRecord::RowMs);
    record.SampleIndex = lastRow + 1;
}

void Answer_At(TestRecord& record, int row, int16_t tone, int16_t button, int32_t reactionMs)
{
    record.SetInt16(ToneColumn, row, tone);
    if (button > 0)
        record.SetInt16(PressColumn, row, button);
    record.SetInt32(ReactionColumn, row, reactionMs);
}

TEST(RunDiagnostics, ReactionDetailsCountEachKindOfAnswerApart)
{
    TestRecord record;
    Sample_Rows(record, 600);
    record.SetInt32(ReactionColumn, 90, 100);  // a tone's own row: the row of its answer, no answer
    Answer_At(record, 100, 1, 1, 420);         // right
    Answer_At(record, 200, 2, 1, 1200);        // wrong button, a lapse
    Answer_At(record, 300, 1, 0, 1);           // thumb already down when the tone came
    record.SetInt16(PressColumn, 400, 2);      // a press with no tone
    Answer_At(record, 500, 2, 2, 480);         // right

    const ReactionDetails d = Reaction_Details(record);
    const std::vector<Answer> answers{{2970, 420, true}, {5970, 1200, false}, {8970, 1, false}, {14970, 480, true}};
    EXPECT_EQ(d.answers, answers);
    // Sorted: 1, 420, 480, 1200; quartiles at 0.75, 1.5 and 2.25 places.
    EXPECT_EQ(d.fastestMs, 1);
    EXPECT_EQ(d.slowestMs, 1200);
    EXPECT_DOUBLE_EQ(*d.firstQuartileMs, 315.25);
    EXPECT_DOUBLE_EQ(*d.medianMs, 450);
    EXPECT_DOUBLE_EQ(*d.thirdQuartileMs, 660);
    EXPECT_EQ(d.lapses, 1);
    EXPECT_EQ(d.anticipations, 1);
    EXPECT_EQ(d.wrongButtons, 2);
    EXPECT_EQ(d.pressesWithoutTone, 1);
    std::vector<int> histogram(25, 0);
    histogram[0] = histogram[8] = histogram[9] = histogram[24] = 1;
    EXPECT_EQ(d.histogram, histogram);

    // The tone errors of the results are the wrong buttons and the stray presses.
    const RunFigures figures = Compute_Figures(record, 2);
    EXPECT_EQ(figures.tones->toneErrors, d.wrongButtons + d.pressesWithoutTone);
    EXPECT_EQ(figures.tones->answeredTones, static_cast<int>(d.answers.size()));
}

TEST(RunDiagnostics, NoAnswerGivesNoReactionFigure)
{
    TestRecord record;
    Sample_Rows(record, 6000);
    record.SetInt16(PressColumn, 10, 1);
    const ReactionDetails d = Reaction_Details(record);
    EXPECT_TRUE(d.answers.empty());
    EXPECT_FALSE(d.medianMs || d.firstQuartileMs || d.thirdQuartileMs || d.fastestMs || d.slowestMs);
    EXPECT_TRUE(d.histogram.empty());
    EXPECT_EQ(d.pressesWithoutTone, 1);
}

// Variable 2 (the height of indicator 1) over three steps of about 2 s.
TEST(RunDiagnostics, CatchUpTimesOvershootsAndStepsNeverCaughtUp)
{
    TestRecord record;
    Sample_Rows(record, 201, {100});
    const auto height = [&](int row, float value) { record.SetSingle(Height1Column, row, value); };
    // Step 1: thrown to 50, brought down by 4 a row to exactly a tenth of it
    // at row 11 (300 ms), then across the mark by no more than a tenth.
    for (int row = 1; row <= 10; ++row)
        height(row, 50.0F - 4.0F * static_cast<float>(row - 1));
    height(11, 5);
    height(12, -5);
    for (int row = 13; row <= 67; ++row)
        height(row, 2);
    // Step 2: thrown to -40 and held at -20; row 100, left blank by a late
    // sample, reads 0 but is no sample.
    record.SetInt16(StepMarkColumn, 68, 1);
    height(68, -40);
    for (int row = 69; row <= 134; ++row)
        if (row != 100)
            height(row, -20);
    // Step 3: thrown to 30, past the mark to -4 (more than a tenth: an
    // overshoot, and not back), then within 3 at row 141 (180 ms).
    record.SetInt16(StepMarkColumn, 135, 1);
    height(135, 30);
    for (int row = 136; row <= 139; ++row)
        height(row, 10);
    height(140, -4);
    for (int row = 141; row <= 201; ++row)
        height(row, 1);

    const std::array<CatchUp, 5> c = Catch_Up(record);
    EXPECT_EQ(c[2].steps, 3);
    EXPECT_DOUBLE_EQ(*c[2].medianMs, (300.0 + 180.0) / 2);
    EXPECT_DOUBLE_EQ(*c[2].neverBack, 1.0 / 3);
    EXPECT_EQ(c[2].overshoots, 1);
    for (int v : {1, 3, 4}) {
        EXPECT_EQ(c[static_cast<size_t>(v)], CatchUp{}) << v;
    }
}

// A step mark where each step of `stepMs` ended, as the run writes them,
// over `durationMs`.
void Mark_Steps(TestRecord& record, int32_t stepMs, int32_t durationMs)
{
    for (int32_t endMs = stepMs; endMs <= durationMs; endMs += stepMs)
        record.SetInt16(StepMarkColumn, endMs / TestRecord::RowMs + 1, 1);
}

TEST(RunDiagnostics, ThirdsShowASlowStart)
{
    TestRecord record;
    Sample_Rows(record, 6000);
    Mark_Steps(record, 2000, 180'000);  // 90 steps, marks on rows 67, 134, ..., 2001, ..., 4001, ..., 6001
    const auto offset = [&](int row, float value) { record.SetSingle(Offset3Column, row, value); };
    for (int row = 1; row <= 2000; ++row)
        offset(row, 10);  // never touched
    offset(2001, 20);
    for (int row = 2002; row <= 4000; ++row)
        offset(row, 1);  // brought back at once, not quite to the mark
    for (int row = 4001; row <= 6000; ++row)
        offset(row, -30);  // never touched

    const std::array<ThirdFigures, 3> t = Thirds(record);
    // A third of the 90 steps each, as before step marks were counted.
    // Speed: 1; 20 + 1999 x 1 over 66 rows started at 20 (rows 2001 to 2066)
    // and 1934 started at 1; 1.
    // Precision: 29 steps ended at 10 / 30; the step ended on row 2000 at 10
    // and 29 at 1 / 30; the one on row 4000 at 1 and 29 at 30 / 30.
    const struct {
        float speed;
        double precision;
    } expected[] = {{1.0F, 9.7}, {0.62F, 1.3}, {1.0F, 29.0}};
    for (size_t third = 0; third < 3; ++third) {
        EXPECT_EQ(t[third].speed[4], expected[third].speed) << third;
        EXPECT_EQ(t[third].precision[4], expected[third].precision) << third;
        EXPECT_EQ(t[third].speed[1], std::nullopt) << third;  // never deflected
        EXPECT_EQ(t[third].precision[1], 0.0) << third;
    }
}

// A whole test, its steps a little over 2 s: each third is its 2000 rows
// over 30 steps, as when the thirds were counted in 2-s steps of its length.
TEST(RunDiagnostics, ThirdsOfATestAreItsMinutes)
{
    for (int16_t epreuve : {1, 2}) {
        TestRecord record;
        testing_support::Fill_Synthetic_Run(record, {.epreuve = epreuve, .seed = 7});
        ASSERT_EQ(Window_Count(record), 90);
        const std::array<ThirdFigures, 3> t = Thirds(record);
        for (int third = 0; third < 3; ++third)
            for (int v = 1; v <= 4; ++v) {
                const auto minute = Movement_Indices(record, v, 1 + 2000 * third, 2000 * (third + 1), 30);
                EXPECT_EQ(t[static_cast<size_t>(third)].speed[static_cast<size_t>(v)], minute.speed) << third << v;
                EXPECT_EQ(t[static_cast<size_t>(third)].precision[static_cast<size_t>(v)], minute.precision)
                    << third << v;
            }
    }
}

// A practice run of 90 s in steps of 1.5 s: thirds of its own 3000 rows, a
// third of its 60 steps each, not of the 6000 rows and 2-s steps of a test.
TEST(RunDiagnostics, ThirdsOfAPracticeRunFollowItsStepMarks)
{
    TestRecord record;
    Sample_Rows(record, 3000);         // SampleIndex 3001, on the last mark
    Mark_Steps(record, 1500, 90'000);  // rows 51, 101, ..., 3001
    const auto offset = [&](int row, float value) { record.SetSingle(Offset3Column, row, value); };
    for (int row = 1; row <= 3000; ++row)
        offset(row, row <= 1000 ? 6.0F : row <= 2000 ? 4.0F : -12.0F);

    const std::array<ThirdFigures, 3> t = Thirds(record);
    // Precision: 19 steps ended at 6 / 20; one at 6 and 19 at 4 / 20; one
    // at 4 and 19 at 12 / 20. The indicator never moves within a step.
    const double precision[] = {5.7, 4.1, 11.6};
    for (size_t third = 0; third < 3; ++third) {
        EXPECT_EQ(t[third].precision[4], precision[third]) << third;
        EXPECT_EQ(t[third].speed[4], 1.0F) << third;
    }
}

// 90 s of rows in which indicator 2 stands 10 off its mark and indicator 4
// 4 off the other way, but in the 2 s after a cue: 30 and 6 after a tone,
// 5 and 4 after a flash, 15 and 4 after a number. Indicators 1 and 3 never
// leave their marks.
TestRecord Record_Around(const CueList& cues)
{
    TestRecord record;
    Sample_Rows(record, 3000);
    const auto after = [](const std::vector<int32_t>& times, double ms) {
        return std::any_of(times.begin(), times.end(), [ms](int32_t at) { return ms >= at && ms < at + 2000; });
    };
    std::vector<int32_t> tones, flashes;
    for (const ToneCue& t : cues.tones)
        tones.push_back(t.atMs);
    for (const FlashCue& f : cues.flashes)
        flashes.push_back(f.atMs);
    for (int row = 1; row <= 3000; ++row) {
        const double ms = record.Get(TimeColumn, row);
        const bool tone = after(tones, ms), flash = after(flashes, ms), number = after(cues.numbers, ms);
        record.SetSingle(Height1Column, row, tone ? 30.0F : flash ? 5.0F : number ? 15.0F : 10.0F);
        record.SetSingle(Offset3Column, row, tone ? 6.0F : -4.0F);
    }
    return record;
}

constexpr int16_t HighTone = 1;

std::vector<ToneCue> Tones_At(std::initializer_list<int32_t> times)
{
    std::vector<ToneCue> tones;
    for (int32_t at : times)
        tones.push_back({at, HighTone});
    return tones;
}

TEST(RunDiagnostics, EachCueCostsTheDeviationItBringsAgainstTheStretchesWithoutCue)
{
    const std::vector<FlashCue> fiveFlashes{
        {13000, true}, {23000, false}, {33000, false}, {43000, true}, {53000, false}};
    const std::vector<int32_t> fiveNumbers{16000, 26000, 36000, 46000, 56000};
    const auto none = std::optional<double>{};
    const struct {
        std::string name;
        CueList cues;
        // [kind][variable 2 or 4]
        std::optional<double> tone2, tone4, flash2, flash4, number2, number4;
        int toneCount;
    } cases[] = {
        // 30 against 10: +200 %; 6 against 4: +50 %; 5 against 10: -50 %;
        // 15 against 10: +50 %.
        {"five of each",
         {Tones_At({10000, 20000, 30000, 40000, 50000}), fiveFlashes, fiveNumbers},
         200.0,
         50.0,
         -50.0,
         0.0,
         50.0,
         0.0,
         5},
        {"four tones are too few",
         {Tones_At({10000, 20000, 30000, 40000}), fiveFlashes, fiveNumbers},
         none,
         none,
         -50.0,
         0.0,
         50.0,
         0.0,
         4},
        {"four flashes are too few",
         {Tones_At({10000, 20000, 30000, 40000, 50000}), {fiveFlashes.begin(), fiveFlashes.end() - 1}, fiveNumbers},
         200.0,
         50.0,
         none,
         none,
         50.0,
         0.0,
         5},
        // A run shows four numbers: all four make a figure, three do not.
        {"the run's four numbers",
         {{}, fiveFlashes, {16000, 26000, 36000, 46000}},
         none,
         none,
         -50.0,
         0.0,
         50.0,
         0.0,
         0},
        {"three numbers are too few", {{}, fiveFlashes, {16000, 26000, 36000}}, none, none, -50.0, 0.0, none, none, 0},
        {"a tone after the figures' rows does not count",
         {Tones_At({10000, 20000, 30000, 40000, 180000}), fiveFlashes, fiveNumbers},
         none,
         none,
         -50.0,
         0.0,
         50.0,
         0.0,
         4},
        {"no cue at all", {}, none, none, none, none, none, none, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<CueCosts> costs = Cue_Costs(Record_Around(c.cues), c.cues);
        ASSERT_TRUE(costs);
        const auto& tone = (*costs)[static_cast<size_t>(CueKind::Tone)];
        const auto& flash = (*costs)[static_cast<size_t>(CueKind::Flash)];
        const auto& number = (*costs)[static_cast<size_t>(CueKind::Number)];
        EXPECT_EQ(tone[2].percent, c.tone2);
        EXPECT_EQ(tone[4].percent, c.tone4);
        EXPECT_EQ(flash[2].percent, c.flash2);
        EXPECT_EQ(flash[4].percent, c.flash4);
        EXPECT_EQ(number[2].percent, c.number2);
        EXPECT_EQ(number[4].percent, c.number4);
        EXPECT_EQ(tone[2].cues, c.toneCount);
        EXPECT_EQ(flash[4].cues, static_cast<int>(c.cues.flashes.size()));
        // The quantities that never left their marks cost nothing, but their
        // cues are counted all the same.
        for (const auto& kind : *costs)
            for (size_t v : {1u, 3u})
                EXPECT_EQ(kind[v].percent, std::nullopt) << v;
        EXPECT_EQ(tone[1].cues, c.toneCount);
    }
}

// What the history keeps of a run: the median catch-up times and the costs,
// those of Record_Around's indicators 2 and 4 with indicator 1 thrown to 50
// and brought back at row 11, in exactly 300 ms (and so costing -100 % after
// every cue, which all come later).
TEST(RunDiagnostics, ARunsTrendHoldsItsCatchUpTimesAndCueCosts)
{
    const CueList cues{Tones_At({10000, 20000, 30000, 40000, 50000}),
                       {{13000, true}, {23000, false}, {33000, false}, {43000, true}, {53000, false}},
                       {16000, 26000, 36000, 46000}};
    TestRecord record = Record_Around(cues);
    for (int row = 1; row <= 10; ++row)
        record.SetSingle(TiltColumn, row, 50);

    RunTrend expected;
    expected.catchUpMs[1] = 300;  // indicators 2 and 4 are never back, 3 never left
    EXPECT_EQ(Run_Trend(record, std::nullopt), expected) << "without a cue list, no cost";
    expected.cueCost[static_cast<size_t>(CueKind::Tone)] = {std::nullopt, -100, 200, std::nullopt, 50};
    expected.cueCost[static_cast<size_t>(CueKind::Flash)] = {std::nullopt, -100, -50, std::nullopt, 0};
    expected.cueCost[static_cast<size_t>(CueKind::Number)] = {std::nullopt, -100, 50, std::nullopt, 0};
    EXPECT_EQ(Run_Trend(record, cues), expected);
    EXPECT_EQ(Run_Trend(TestRecord{}, cues), RunTrend{});
}

TEST(RunDiagnostics, WithoutACueListNoCueCostsAndNoMisses)
{
    TestRecord record;
    Sample_Rows(record, 3000);
    EXPECT_EQ(Cue_Costs(record, std::nullopt), std::nullopt);
    EXPECT_EQ(Misses(record, std::nullopt), std::nullopt);

    // An empty run with its cues: counted, but no row to measure.
    const CueList cues{Tones_At({10000, 20000, 30000, 40000, 50000}), {}, {}};
    const std::optional<CueCosts> costs = Cue_Costs(TestRecord{}, cues);
    ASSERT_TRUE(costs);
    EXPECT_EQ(((*costs)[0][2]), (CueCost{5, std::nullopt}));
    EXPECT_EQ(Misses(TestRecord{}, cues), 5);
}

TEST(RunDiagnostics, AMissIsAToneThatNoAnswerFollowedBeforeTheNextTone)
{
    struct Press {
        int row;
        int16_t tone;  // 0: a press with no tone waiting
        int16_t button;
        int32_t reactionMs;
    };
    // Tones at 1000, 4000, 8000 and 12000 ms; rows 48, 148, 278 and 411 are
    // at 1410, 4410, 8310 and 12300 ms.
    const std::vector<ToneCue> fourTones = Tones_At({1000, 4000, 8000, 12000});
    const struct {
        const char* name;
        std::vector<ToneCue> tones;
        std::vector<Press> presses;
        int misses;
    } cases[] = {
        {"every tone answered", fourTones, {{48, 1, 1, 410}, {148, 1, 1, 410}, {278, 1, 1, 310}, {411, 1, 1, 300}}, 0},
        {"a wrong button still answers",
         fourTones,
         {{48, 1, 2, 410}, {148, 1, 2, 410}, {278, 1, 1, 310}, {411, 1, 1, 300}},
         0},
        {"the last tone sounds to the end", fourTones, {{48, 1, 1, 410}, {148, 1, 1, 410}, {278, 1, 1, 310}}, 1},
        // The second press of a double press answers nothing.
        {"a double press answers one tone", Tones_At({1000, 4000}), {{48, 1, 1, 410}, {50, 0, 1, 0}}, 1},
        {"no tone", {}, {{48, 0, 1, 0}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestRecord record;
        Sample_Rows(record, 600);
        for (const Press& p : c.presses) {
            if (p.tone > 0)
                Answer_At(record, p.row, p.tone, p.button, p.reactionMs);
            else
                record.SetInt16(PressColumn, p.row, p.button);
        }
        EXPECT_EQ(Misses(record, CueList{c.tones, {}, {}}), c.misses);
    }
}

TEST(RunDiagnostics, AnEmptyRecordGivesNoFigure)
{
    const TestRecord record;
    EXPECT_EQ(Reaction_Details(record), ReactionDetails{});
    EXPECT_EQ(Catch_Up(record), (std::array<CatchUp, 5>{}));
    for (const ThirdFigures& third : Thirds(record))
        EXPECT_EQ(third, ThirdFigures{});
}

}  // namespace
}  // namespace kelvo
