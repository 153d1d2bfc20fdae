// The figures of whole runs made by the run engine, as the results window
// finds the record after the last answer.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "common/NumberText.h"
#include "results/ResultFigures.h"
#include "run/Tones.h"
#include "support/RunDriver.h"

namespace kelvo {
namespace {

constexpr uint32_t ReactionMs = 400;

// Types `value` on the keypad and confirms it.
void Type(TestRun& run, int value)
{
    if (value >= 10)
        run.KeypadClick(value / 10);
    run.KeypadClick(value % 10);
    run.KeypadClick(KeyOk);
}

TEST(WholeRun, UntouchedIndicatorsAndEveryToneAnsweredRight)
{
    RunDriver d;
    MersenneRandom random(20240611);
    TestRun& run = d.Load(2, random);
    d.Memorise();

    // Every tone answered with its own button 400 ms after the sample that
    // first saw it; the indicators are left where each deflection throws them.
    int answered = 0;
    uint32_t pressAt = 0, releaseAt = 0;
    int heldKey = 0;
    const auto candidate = [&](uint32_t elapsed) {
        if (heldKey && elapsed >= releaseAt) {
            d.keys.Release(heldKey);
            heldKey = 0;
        }
        if (!heldKey && !pressAt && run.PendingTone())
            pressAt = elapsed + ReactionMs;
        if (pressAt && elapsed >= pressAt) {
            heldKey = run.PendingTone() == HighTone ? int{'W'} : int{VK_SHIFT};
            d.keys.Hold(heldKey);
            releaseAt = elapsed + 90;
            pressAt = 0;
            if (d.Record().SampleIndex <= 6000)
                ++answered;
        }
    };
    ASSERT_EQ(d.Drive(candidate, 3), RunEnded);
    ASSERT_GT(answered, 10);

    // The answers: the three first numbers right, the fourth wrong.
    for (int k = 1; k <= 3; ++k)
        Type(run, run.Tasks().NumberValue(k));
    Type(run, (run.Tasks().NumberValue(4) + 1) % 100);
    Type(run, 7);
    ASSERT_EQ(run.Phase(), RunPhase::Answered);

    const ResultCaptions c = Compute_Results(d.Record(), 2);

    // Speed 1 everywhere; the precision is the deflection each step left,
    // summed over the marks that fall in rows 1 to 6000, over the whole steps.
    const double windowCount = std::floor(d.Record().SampleIndex * 30.0 / 2000);
    EXPECT_EQ(windowCount, 90);
    for (int v = 1; v <= 4; ++v) {
        float ends = 0;
        int marksRead = 0;
        for (size_t k = 0; k < d.markRows.size(); ++k) {
            if (d.markRows[k] > 6000)
                continue;
            const auto& s = d.steps[k];
            const float left[5] = {0, s.tilt, s.height1, s.height2, s.offset3};
            ends += std::fabs(left[v]);
            ++marksRead;
        }
        EXPECT_EQ(marksRead, 89);
        const float scaled = ends * (v == 1 ? 100.0f : 1.0f);
        const double precision = std::nearbyint(scaled / windowCount * 10) / 10;
        const std::string expected = "Commande" + Number_To_Text(int16_t{v <= 2 ? int16_t{1} : int16_t(v - 1)}) +
                                     ": vitesse= 1, précision=" + Number_To_Text(precision);
        EXPECT_EQ(c.Moyenne[static_cast<size_t>(v)], expected);
    }

    // Each reaction is 400 ms from the sample that saw the tone, which came
    // a 3-ms tick or two after it started.
    const std::string& tones = c.Moyenne[5];
    const std::string errors = "\r\n     Taux d'erreurs: 0/" + Number_To_Text(int16_t(answered));
    ASSERT_GT(tones.size(), errors.size());
    EXPECT_EQ(tones.substr(tones.size() - errors.size()), errors) << tones;
    const int mean = std::stoi(tones.substr(tones.find(':') + 1));
    EXPECT_GE(mean, 400);
    EXPECT_LE(mean, 406);

    EXPECT_EQ(c.Memoire[1], "La forme lumineuse est apparue" +
                                Number_To_Text(int16_t(d.Record().Get(MemoryColumn, AppearanceRow))) +
                                " fois,\r\n     vous l'avez reconnu 7 fois.");
    EXPECT_NE(c.Memoire[2].find("nombre d'erreurs: 1"), std::string::npos) << c.Memoire[2];
}

// A loaded desktop samples late: most samples a few milliseconds after their
// time, now and then one after a 20-ms stall. The marks and the figures of a
// candidate who never touches the commands must not move with that.
TEST(WholeRun, LateSamplesMoveNoMarkAndNoFigure)
{
    std::vector<int> firstMarks;
    ResultCaptions first;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        RunDriver d;
        MersenneRandom random(20240611);
        TestRun& run = d.Load(2, random);
        d.Memorise();
        std::mt19937 jitter(seed);
        const auto gap = [&] {
            if (jitter() % 400 == 0)
                return 20u;
            return 1u + static_cast<uint32_t>(jitter() % 6);
        };
        ASSERT_EQ(d.DriveWithGaps(gap), RunEnded) << seed;
        for (int k = 0; k < 5; ++k)
            run.KeypadClick(KeyOk);
        ASSERT_EQ(run.Phase(), RunPhase::Answered);

        const std::vector<int> marks = d.RowsWith(9);
        ASSERT_EQ(marks.size(), 90u) << seed;
        EXPECT_EQ(std::count_if(marks.begin(), marks.end(), [](int row) { return row <= 6000; }), 89) << seed;
        EXPECT_EQ(d.Record().SampleIndex, 6001) << seed;
        const ResultCaptions c = Compute_Results(d.Record(), 2);
        for (int v = 1; v <= 4; ++v)
            EXPECT_NE(c.Moyenne[static_cast<size_t>(v)].find("vitesse= 1,"), std::string::npos)
                << seed << ": " << c.Moyenne[static_cast<size_t>(v)];
        if (seed == 1) {
            firstMarks = marks;
            first = c;
            continue;
        }
        EXPECT_EQ(marks, firstMarks) << seed;
        for (int v = 1; v <= 5; ++v)
            EXPECT_EQ(c.Moyenne[static_cast<size_t>(v)], first.Moyenne[static_cast<size_t>(v)]) << seed;
    }
}

// A thumb resting on its button answers the tone on the sample that starts it;
// so does a press that lands on that very sample. Both are answered tones: the
// resting thumb's answer is not a new press and counts as an error, the press
// as a right answer.
TEST(WholeRun, AnAnswerOnTheTonesFirstSampleCounts)
{
    const struct {
        const char* what;
        uint32_t holdFrom;  // elapsed ms; the tone of step 2 starts at 2000
        const char* caption;
    } cases[] = {
        {"thumb resting since 1500 ms", 1500,
         "Temps moyen de réaction aux sons: 1ms\r\n     Taux d'erreurs: 2/ 1"},  // the rest began as a stray press
        {"press on the tone's first sample", 2000,
         "Temps moyen de réaction aux sons: 1ms\r\n     Taux d'erreurs: 0/ 1"},
    };
    for (const auto& c : cases) {
        RunDriver d;
        ScriptedRandom random(KnownMaterial(2), [] { return 0.05; });  // a high tone whenever one may come
        TestRun& run = d.Load(2, random);
        d.Memorise();
        d.Drive(
            [&](uint32_t elapsed) {
                if (elapsed == c.holdFrom)
                    d.keys.Hold('W');  // the left-hand button: the right one for a high tone
                if (elapsed == 2100)
                    d.keys.Release('W');
            },
            RunDriver::CoarseTickMs);
        for (int k = 0; k < 5; ++k)
            run.KeypadClick(KeyOk);
        ASSERT_EQ(run.Phase(), RunPhase::Answered) << c.what;
        EXPECT_EQ(Compute_Results(d.Record(), 2).Moyenne[5], c.caption) << c.what;
    }
}

}  // namespace
}  // namespace kelvo
