// The run's own check of its timing: the statistics the engine keeps and the
// line the results window shows from them.
#include <gtest/gtest.h>

#include "results/RunNotice.h"
#include "support/RunDriver.h"

namespace kelvo {
namespace {

RunTiming Timing_Of_A_Run(int16_t epreuve, const std::function<uint32_t(uint32_t elapsed)>& gapAt,
                          bool soundOpens = true)
{
    RunDriver d;
    d.midi.opens = soundOpens;
    ScriptedRandom random(KnownMaterial(epreuve));
    TestRun& run = d.Load(epreuve, random);
    d.Memorise();
    EXPECT_EQ(d.DriveWithGaps([&] { return gapAt(d.Elapsed()); }), RunEnded);
    return run.Timing();
}

TEST(RunTiming, ASteadyRunKeepsTimeAndSaysNothing)
{
    const RunTiming t = Timing_Of_A_Run(2, [](uint32_t) { return 1u; });
    EXPECT_EQ(t.samples, 179'999);  // every millisecond but the one that ends the run
    EXPECT_NEAR(t.samplesPerSecond, 1000, 0.01);
    EXPECT_EQ(t.longestGapMs, 1);
    EXPECT_EQ(t.emptyRows, 0);
    EXPECT_EQ(t.offSteps, 0);
    EXPECT_EQ(t.worstStepErrorMs, 0);
    EXPECT_TRUE(t.soundPlayed);
    EXPECT_FALSE(Timing_Degraded(t));
    EXPECT_TRUE(Run_Notice(t, 2).line.empty());
}

// A busy machine: a 45-ms stall at 50 s leaves a row empty; a 9-ms one just
// before step 31 is due makes step 30 run short and step 31 late.
TEST(RunTiming, StallsAreCountedAndTheirRunSaysSo)
{
    const RunTiming t = Timing_Of_A_Run(1, [](uint32_t elapsed) {
        if (elapsed == 50'000)
            return 45u;
        if (elapsed == 59'995)
            return 9u;
        return 1u;
    });
    EXPECT_EQ(t.longestGapMs, 45);
    EXPECT_EQ(t.emptyRows, 1);
    EXPECT_EQ(t.offSteps, 2);  // step 30 ends 4 ms late, step 31 then runs 4 ms short
    EXPECT_EQ(t.worstStepErrorMs, 4);
    EXPECT_TRUE(Timing_Degraded(t));
    EXPECT_EQ(Run_Notice(t, 1).line, "Attention\u00a0: mesure perturbée (pause de 45 ms)");
}

TEST(RunTiming, ASilentOutputIsNotedInEpreuveTwoOnly)
{
    const RunTiming silent = Timing_Of_A_Run(
        2, [](uint32_t) { return 3u; }, false);
    EXPECT_FALSE(silent.soundPlayed);
    EXPECT_EQ(Run_Notice(silent, 2).line, "Attention\u00a0: les sons n'ont pas pu être joués");
    EXPECT_EQ(Run_Notice(Timing_Of_A_Run(
                             1, [](uint32_t) { return 3u; }, false),
                         1)
                  .line,
              "");
}

}  // namespace
}  // namespace kelvo
