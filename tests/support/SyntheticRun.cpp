/*
 * Fills a TestRecord with a made-up run from a seeded Mersenne Twister, so the same seed and
 * options give the same record. Each of the 90 steps draws its four deflections, then writes one
 * row per 30 ms slot: time, the four variables, step marks and, in Epreuve 2, tones, answers and
 * stray presses. The returned truth holds what was drawn, for tests to check an analysis against.
 */
#include "support/SyntheticRun.h"

#include <cmath>
#include <random>

namespace kelvo::testing_support {

namespace {

constexpr double StepMillis = 2000.5;
constexpr int Steps = 90;

// Row of a time in ms, counted from 1: 2000.5 ms (step 1's start) gives 66 + 1 = 67, and the run's
// end at 180045 ms gives 6002.
int RowOf(double millis)
{
    return static_cast<int>(millis / 30) + 1;
}

}  // namespace

SyntheticRunTruth Fill_Synthetic_Run(TestRecord& record, const SyntheticRunOptions& options)
{
    record.Clear();
    std::mt19937 random(options.seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    SyntheticRunTruth truth;

    // In Epreuve 2, rows 1 to 4 hold the shown numbers and rows 6 to 9 the typed ones, the third
    // typed one differing.
    if (options.epreuve == 2) {
        const float shown[4] = {7, 5, 1, 29};
        const double typed[4] = {7, 5, 2, 29};
        for (int k = 0; k < 4; ++k) {
            record.SetSingle(MemoryColumn, k + 1, shown[k]);
            record.SetDouble(MemoryColumn, k + 6, typed[k]);
        }
    }
    record.SetInt16(MemoryColumn, 5, 12);
    record.SetDouble(MemoryColumn, 10, 11);

    const double runMillis = Steps * StepMillis;
    int lastRow = 0;
    for (int step = 0; step < Steps; ++step) {
        // Index 0 stays 0 so that d[v] matches variable v; variable 1 is drawn in [-0.5, 0.5),
        // variables 2 to 4 in [-70, 70).
        std::array<float, 5> d{};
        d[1] = (unit(random) - 0.5f);
        for (int v = 2; v <= 4; ++v)
            d[v] = (unit(random) - 0.5f) * 140;
        truth.deflections.push_back(d);
        const double stepStart = step * StepMillis;
        const int firstRow = RowOf(stepStart);
        if (step > 0)
            record.SetInt16(StepMarkColumn, firstRow, 1);

        // A tone every other step in Epreuve 2, answered 250 to 850 ms later.
        int toneRow = 0, answerRow = 0;
        int16_t tone = 0, button = 0;
        int32_t reaction = 0;
        if (options.epreuve == 2 && step % 2 == 1 && step < Steps - 1) {
            const double toneStart = stepStart + 300 + 600 * unit(random);
            reaction = 250 + static_cast<int32_t>(600 * unit(random));
            toneRow = RowOf(toneStart);
            answerRow = RowOf(toneStart + reaction);
            // Odd steps alternate tones: step % 4 == 1 gives tone 1 and 3 gives tone 2. On steps
            // 5, 31, 57 and 83 (step % 13 == 5) the other button answers.
            tone = static_cast<int16_t>(1 + step % 4 / 2);
            button = tone;
            if (step % 13 == 5) {
                button = static_cast<int16_t>(3 - tone);
                ++truth.wrongButtons;
            }
        }
        const int strayRow = options.epreuve == 2 && step % 17 == 8 ? RowOf(stepStart + 1500) : 0;

        // Step 0 covers rows 1 to 66 so that step 1 opens at 67; the last step runs to row 6002.
        const int stepLastRow = step == Steps - 1 ? RowOf(runMillis) : RowOf(stepStart + StepMillis) - 1;
        for (int row = firstRow; row <= stepLastRow; ++row) {
            // Multiples of 97 are left blank unless they open or close a step, so each mark keeps
            // a sample. Skipped rows and touched noise both use the same generator, so either
            // option shifts the later deflections of a seed.
            if (options.skippedSlots && row % 97 == 0 && row != firstRow && row != stepLastRow)
                continue;  // a slow sample skipped this slot
            const double t = row == 1 ? 0 : (row - 1) * 30 + 7;
            const double inStep = t - stepStart;
            record.SetInt32(TimeColumn, row, static_cast<int32_t>(t));
            for (int v = 1; v <= 4; ++v) {
                float value = d[v];
                if (options.touched && inStep > 350) {
                    const double decay = std::exp(-(inStep - 350) / (150.0 + 60 * v));
                    value = static_cast<float>(d[v] * decay) + (unit(random) - 0.5f) * (v == 1 ? 0.01f : 2.0f);
                }
                record.SetSingle(v, row, value);
            }
            if (row == answerRow && tone > 0) {
                record.SetInt16(ToneColumn, row, tone);
                record.SetInt16(PressColumn, row, button);
                record.SetInt32(ReactionColumn, row, reaction);
                // The tone's row holds its answer's row in the reaction column; the answer's row
                // holds the time in ms.
                record.SetInt32(ReactionColumn, toneRow, answerRow);
                truth.reactionTimes.push_back(reaction);
            }
            if (row == strayRow) {
                record.SetInt16(PressColumn, row, 1);
                ++truth.strayPresses;
            }
            lastRow = row;
        }
    }
    // The last step's end mark lands on the row the run stopped at.
    record.SetInt16(StepMarkColumn, lastRow, 1);
    record.SampleIndex = truth.sampleIndex = lastRow;
    return truth;
}

}  // namespace kelvo::testing_support
