// The figures of whole runs made by the run engine, as the results window
// finds the record after the last answer.
#include <gtest/gtest.h>

#include <cmath>

#include "common/NumberText.h"
#include "results/ResultFigures.h"
#include "test/RunDriver.h"
#include "test/Tones.h"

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
    ClockSeededRandom random(20240611);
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
            if (SampleIndex <= 6000)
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

    const ResultCaptions c = Compute_Results(Record, SampleIndex, 2);

    // Speed 1 everywhere; the precision is the deflection each step left,
    // summed over the marks that fall in rows 1 to 6000, over the whole steps.
    const double windowCount = std::floor(SampleIndex * 30.0 / 2000);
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
        EXPECT_GE(marksRead, 89);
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

    EXPECT_EQ(c.Memoire[1], "La forme lumineuse est apparue" + Number_To_Text(int16_t(Record.Get(8, 5))) +
                                " fois,\r\n     vous l'avez reconnu 7 fois.");
    EXPECT_NE(c.Memoire[2].find("nombre d'erreurs: 1"), std::string::npos) << c.Memoire[2];
}

}  // namespace
}  // namespace kelvo
