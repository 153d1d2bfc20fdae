#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numeric>

#include "common/NumberText.h"
#include "results/ResultFigures.h"
#include "support/SyntheticRun.h"

namespace kelvo {
namespace {

// A full run leaves SampleIndex just past row 6000: 90 whole steps.
constexpr int32_t FullRun = 6001;

// The figures of `record` once its run is `sampleIndex` rows long.
ResultCaptions Figures(TestRecord& record, int32_t sampleIndex, int16_t epreuve)
{
    record.SampleIndex = sampleIndex;
    return Compute_Results(record, epreuve);
}

struct MovementCase {
    const char* name;
    std::function<void(TestRecord&)> fill;
    int32_t sampleIndex;
    int variable;
    const char* caption;
};

TEST(ResultFigures, SpeedAndPrecisionFromHandMadeRecords)
{
    const MovementCase cases[] = {
        // Held at 20 then -30 for ten rows each: the sums are 500 and 500, the
        // ends 20 + 30 over 90 steps.
        {"never touched",
         [](TestRecord& r) {
             for (int i = 1; i <= 10; ++i)
                 r.SetSingle(Height1Column, i, 20);
             r.SetInt16(StepMarkColumn, 11, 1);
             for (int i = 11; i <= 20; ++i)
                 r.SetSingle(Height1Column, i, -30);
             r.SetInt16(StepMarkColumn, 21, 1);
         },
         FullRun, 2, "Commande 1: vitesse= 1, précision= .6"},
        // Back on the mark at the next row: 80 / 800, nothing left at the ends.
        {"recentred at once",
         [](TestRecord& r) {
             r.SetSingle(Height2Column, 1, 40);
             r.SetInt16(StepMarkColumn, 11, 1);
             r.SetSingle(Height2Column, 11, -40);
             r.SetInt16(StepMarkColumn, 21, 1);
         },
         FullRun, 3, "Commande 2: vitesse= .1, précision= 0"},
        // 5 / 16 = .3125 exactly: the half goes to the even neighbour.
        {"speed half to even",
         [](TestRecord& r) {
             r.SetSingle(Offset3Column, 1, 4);
             r.SetSingle(Offset3Column, 2, -1);
             r.SetInt16(StepMarkColumn, 5, 1);
         },
         FullRun, 4, "Commande 3: vitesse= .312, précision= 0"},
        // Ends .5 + .25 of tilt, times 100, over Int(200 * 30 / 2000) = 3 steps.
        {"tilt scaled by 100",
         [](TestRecord& r) {
             for (int i = 1; i <= 3; ++i)
                 r.SetSingle(TiltColumn, i, 0.5f);
             r.SetInt16(StepMarkColumn, 4, 1);
             r.SetSingle(TiltColumn, 4, -0.25f);
             r.SetSingle(TiltColumn, 5, 0.25f);
             r.SetInt16(StepMarkColumn, 6, 1);
         },
         200, 1, "Commande 1: vitesse= 1, précision= 25"},
        // The same ends on a position are not scaled: .75 / 3 = .25 goes to .2.
        {"position not scaled, precision half to even",
         [](TestRecord& r) {
             for (int i = 1; i <= 3; ++i)
                 r.SetSingle(Offset3Column, i, 0.5f);
             r.SetInt16(StepMarkColumn, 4, 1);
             r.SetSingle(Offset3Column, 4, -0.25f);
             r.SetSingle(Offset3Column, 5, 0.25f);
             r.SetInt16(StepMarkColumn, 6, 1);
         },
         200, 4, "Commande 3: vitesse= 1, précision= .2"},
        // Blank slots count as zeros: row 2 skipped adds nothing but keeps the start.
        {"skipped slot",
         [](TestRecord& r) {
             r.SetSingle(Height1Column, 1, 10);
             r.SetSingle(Height1Column, 3, 10);
             r.SetSingle(Height1Column, 4, 10);
             r.SetInt16(StepMarkColumn, 5, 1);
         },
         FullRun, 2, "Commande 1: vitesse= .75, précision= .1"},
        // Nothing to divide by: no deflection at all, and a run under one step.
        {"never deflected, run too short", [](TestRecord&) {}, 66, 1, "Commande 1: vitesse= -, précision= -"},
        // Rows past 6000 are neither summed nor read for a marker: the
        // deflection of row 1 counts 6000 times, the indicator held it 1500.
        {"rows past 6000 ignored",
         [](TestRecord& r) {
             for (int i = 1; i <= 1500; ++i)
                 r.SetSingle(Height2Column, i, 1);
             r.SetSingle(Height2Column, 6001, 50);
             r.SetInt16(StepMarkColumn, 6002, 1);
         },
         FullRun, 3, "Commande 2: vitesse= .25, précision= 0"},
    };
    for (const auto& c : cases) {
        TestRecord record;
        c.fill(record);
        const ResultCaptions captions = Figures(record, c.sampleIndex, 1);
        EXPECT_EQ(captions.Moyenne[static_cast<size_t>(c.variable)], c.caption) << c.name;
    }
}

TEST(ResultFigures, CommandNumbersOfTheFourLabels)
{
    TestRecord record;
    const ResultCaptions captions = Figures(record, FullRun, 1);
    EXPECT_EQ(captions.Moyenne[1].substr(0, 11), "Commande 1:");
    EXPECT_EQ(captions.Moyenne[2].substr(0, 11), "Commande 1:");
    EXPECT_EQ(captions.Moyenne[3].substr(0, 11), "Commande 2:");
    EXPECT_EQ(captions.Moyenne[4].substr(0, 11), "Commande 3:");
}

// An answer row as the engine writes it, and the start row pointing at it.
void Answer(TestRecord& r, int startRow, int answerRow, int16_t tone, int16_t button, int32_t reaction)
{
    r.SetInt32(ReactionColumn, startRow, answerRow);
    r.SetInt16(ToneColumn, answerRow, tone);
    if (button > 0)
        r.SetInt16(PressColumn, answerRow, button);
    r.SetInt32(ReactionColumn, answerRow, reaction);
}

TEST(ResultFigures, TonesAndTheirErrors)
{
    const struct {
        const char* name;
        std::function<void(TestRecord&)> fill;
        const char* caption;
    } cases[] = {
        {"three right answers and two stray presses",
         [](TestRecord& r) {
             Answer(r, 87, 100, 1, 1, 400);
             Answer(r, 183, 200, 2, 2, 500);
             Answer(r, 280, 300, 1, 1, 601);
             r.SetInt16(PressColumn, 150, 2);
             r.SetInt16(PressColumn, 250, 1);
         },
         "Temps moyen de réaction aux sons: 500ms\r\n     Taux d'erreurs: 2/ 3"},
        {"wrong button, and a button held since before the tone",
         [](TestRecord& r) {
             Answer(r, 87, 100, 1, 2, 300);
             Answer(r, 183, 200, 2, 0, 299);
         },
         "Temps moyen de réaction aux sons: 299ms\r\n     Taux d'erreurs: 2/ 2"},
        {"no tone answered, one stray press", [](TestRecord& r) { r.SetInt16(PressColumn, 42, 2); },
         "Temps moyen de réaction aux sons: -\r\n     Taux d'erreurs: 1/ 0"},
        {"answer past row 6000 not read",
         [](TestRecord& r) {
             Answer(r, 87, 100, 2, 2, 700);
             Answer(r, 5990, 6001, 1, 1, 330);
         },
         "Temps moyen de réaction aux sons: 700ms\r\n     Taux d'erreurs: 0/ 1"},
    };
    for (const auto& c : cases) {
        TestRecord record;
        c.fill(record);
        EXPECT_EQ(Figures(record, FullRun, 2).Moyenne[5], c.caption) << c.name;
    }
}

// The run: the tones were not played, and a press 65 s in answered
// the first, unheard one. The tone line says so and gives no figure; the
// figures themselves, kept with the record, stay as the record makes them.
TEST(ResultFigures, TonesNotPlayedGiveNoToneFigure)
{
    TestRecord record;
    Answer(record, 1, 2167, 1, 1, 56839);
    record.SampleIndex = 6001;
    const auto run = [&record](int16_t epreuve, bool played, const RunPlan& plan) {
        FinishedRun r;
        r.NumEpreuve = epreuve;
        r.Record = record;
        r.timing.soundPlayed = played;
        r.plan = plan;
        return r;
    };
    RunPlan practice;
    practice.tasks = TaskSet{.stick = true, .tones = true};
    practice.durationMs = 180'000;
    const struct {
        const char* what;
        FinishedRun run;
        const char* caption;
    } cases[] = {
        {"a silent Epreuve 2", run(2, false, Epreuve_Plan(2)), SilentToneCaption},
        {"a silent practice with tones", run(0, false, practice), SilentToneCaption},
        {"an Epreuve 2 whose tones were played", run(2, true, Epreuve_Plan(2)),
         "Temps moyen de réaction aux sons: 56839ms\r\n     Taux d'erreurs: 0/ 1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run_Results(c.run).Moyenne[5], c.caption) << c.what;
        ASSERT_TRUE(Run_Figures(c.run).tones) << c.what;
        EXPECT_EQ(Run_Figures(c.run).tones->meanReactionMs, 56839) << c.what << ": the record's figures are kept";
    }
    EXPECT_EQ(Compute_Results(record, 2, false).Moyenne[5], SilentToneCaption);
    EXPECT_EQ(Compute_Results(record, 1, false).Moyenne[5], LayoutToneCaption) << "Epreuve 1 has no tone line";
    EXPECT_FALSE(Tones_Not_Played(run(1, false, Epreuve_Plan(1))));
}

TEST(ResultFigures, MemoryCaptions)
{
    TestRecord record;
    const float shown[4] = {7, 5, 1, 29};
    const double typed[4] = {7, 5, 2, 29};  // the typed numbers are doubles, the shown ones floats
    for (int k = 0; k < 4; ++k) {
        record.SetSingle(MemoryColumn, k + 1, shown[k]);
        record.SetDouble(MemoryColumn, k + 6, typed[k]);
    }
    record.SetInt16(MemoryColumn, 5, 12);
    record.SetDouble(MemoryColumn, 10, 11);

    const ResultCaptions two = Figures(record, FullRun, 2);
    EXPECT_EQ(two.Memoire[1], "La forme lumineuse est apparue 12 fois,\r\n     vous l'avez reconnu 11 fois.");
    EXPECT_EQ(two.Memoire[2],
              "Suite de nombres: 7 , 5 , 1 , 29 ,\r\n     vous avez entré: 7 , 5 , 2 , 29 ,\r\n"
              "     nombre d'erreurs: 1");

    // Epreuve 1 computes neither tones nor numbers: their labels keep the texts they are laid out with.
    const ResultCaptions one = Figures(record, FullRun, 1);
    EXPECT_EQ(one.Memoire[1], two.Memoire[1]);
    EXPECT_EQ(one.Memoire[2], LayoutNumbersCaption);
    EXPECT_EQ(one.Moyenne[5], LayoutToneCaption);
}

TEST(ResultFigures, BlankMemoryAnswersAreZerosAndRight)
{
    TestRecord record;
    const ResultCaptions c = Figures(record, FullRun, 2);
    EXPECT_EQ(c.Memoire[1], "La forme lumineuse est apparue 0 fois,\r\n     vous l'avez reconnu 0 fois.");
    EXPECT_EQ(c.Memoire[2],
              "Suite de nombres: 0 , 0 , 0 , 0 ,\r\n     vous avez entré: 0 , 0 , 0 , 0 ,\r\n"
              "     nombre d'erreurs: 0");
}

TEST(ResultFigures, WholeRunNeverTouched)
{
    TestRecord record;
    testing_support::SyntheticRunOptions options;
    options.touched = false;
    options.skippedSlots = false;
    const auto truth = testing_support::Fill_Synthetic_Run(record, options);
    ASSERT_GT(truth.sampleIndex, 6000);
    const ResultCaptions c = Compute_Results(record, 2);

    // Each step's deflection is still there when the next one comes; the 89
    // markers within rows 1 to 6000 are read, the ninetieth is not, and the
    // sum is divided by the 90 whole steps of the run.
    for (int v = 1; v <= 4; ++v) {
        float ends = 0;
        for (int step = 0; step < 89; ++step)
            ends += std::fabs(truth.deflections[static_cast<size_t>(step)][static_cast<size_t>(v)]);
        const double precision = std::nearbyint(static_cast<double>(ends * (v == 1 ? 100.0f : 1.0f)) / 90 * 10) / 10;
        const std::string caption = c.Moyenne[static_cast<size_t>(v)];
        EXPECT_NE(caption.find("vitesse= 1,"), std::string::npos) << caption;
        EXPECT_EQ(caption.substr(caption.find("précision=") + std::string("précision=").size()),
                  Number_To_Text(precision))
            << caption;
    }
}

TEST(ResultFigures, WholeRunWithTones)
{
    TestRecord record;
    const auto truth = testing_support::Fill_Synthetic_Run(record, {});
    const ResultCaptions c = Compute_Results(record, 2);

    const auto answered = static_cast<int32_t>(truth.reactionTimes.size());
    const int32_t sum = std::accumulate(truth.reactionTimes.begin(), truth.reactionTimes.end(), 0);
    const std::string expected = "Temps moyen de réaction aux sons: " + std::to_string(sum / answered) +
                                 "ms\r\n     Taux d'erreurs: " +
                                 std::to_string(truth.wrongButtons + truth.strayPresses) + "/ " +
                                 std::to_string(answered);
    EXPECT_EQ(c.Moyenne[5], expected);

    // A candidate who brings the indicators back is fast and fairly precise.
    for (int v = 1; v <= 4; ++v) {
        const std::string& caption = c.Moyenne[static_cast<size_t>(v)];
        const float speed = std::stof(caption.substr(caption.find("vitesse=") + 8));
        EXPECT_GT(speed, 0.1f) << caption;
        EXPECT_LT(speed, 0.6f) << caption;
        EXPECT_EQ(caption.find("nan"), std::string::npos);
    }
}

}  // namespace
}  // namespace kelvo
