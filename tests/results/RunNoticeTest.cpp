// The line the results window shows under its figures from a run's timing.
#include <gtest/gtest.h>

#include "results/RunNotice.h"

namespace kelvo {
namespace {

// The cases show where the notice starts: a 30 ms gap with no empty row gives no line, while 31 ms
// with one empty row does; one step off by 5 ms is silent, two off by 6 ms are not; unplayed
// sounds count only for epreuve 2.
TEST(RunTiming, TheNoticeNamesWhatWentWrong)
{
    const struct {
        RunTiming timing;
        // With the same silent timing, epreuve 2 gets the sound line and epreuve 1 gets an empty
        // one.
        int16_t epreuve;
        const char* line;
    } cases[] = {
        {{.longestGapMs = 30}, 2, ""},  // one whole row at the most: nothing lost
        {{.longestGapMs = 31, .emptyRows = 1}, 2, "Attention\u00a0: mesure perturbée (pause de 31 ms)"},
        {{.longestGapMs = 12, .offSteps = 1, .worstStepErrorMs = 5}, 1, ""},
        {{.longestGapMs = 12, .offSteps = 2, .worstStepErrorMs = 6},
         1,
         "Attention\u00a0: mesure perturbée (étape décalée de 6 ms)"},
        {{.longestGapMs = 2, .soundPlayed = false}, 2, "Attention\u00a0: les sons n'ont pas pu être joués"},
        {{.longestGapMs = 2, .soundPlayed = false}, 1, ""},
        {{.longestGapMs = 80, .emptyRows = 2, .soundPlayed = false},
         2,
         "Attention\u00a0: sons non joués, mesure perturbée (80 ms)"},
    };
    // When both sounds and timing fail, the line joins them in one shorter form that keeps only
    // the milliseconds.
    for (const auto& c : cases) {
        const RunNotice notice = Run_Notice(c.timing, c.epreuve);
        EXPECT_EQ(notice.line, c.line) << c.line;
        // The details and the line are empty together or filled together, so a visible line always
        // has something behind it.
        EXPECT_EQ(notice.details.empty(), notice.line.empty()) << c.line;
    }
}

// A practice run is told its tones were not played when it had "Sons", and
// only then; its timing is judged as a test's.
TEST(RunTiming, APracticeRunIsToldOfItsTonesOnlyWhenItHadThem)
{
    // Only the sixth flag is set; the cases show that this flag alone decides the sound notice.
    constexpr TaskSet tonesOnly{false, false, false, false, false, true};
    constexpr TaskSet commandsAndTones{true, true, true, false, false, true};
    const struct {
        TaskSet tasks;
        RunTiming timing;
        const char* line;
    } cases[] = {
        {commandsAndTones,
         {.longestGapMs = 2, .soundPlayed = false},
         "Attention\u00a0: les sons n'ont pas pu être joués"},
        {tonesOnly, {.longestGapMs = 2, .soundPlayed = false}, "Attention\u00a0: les sons n'ont pas pu être joués"},
        {tonesOnly, {.longestGapMs = 2, .soundPlayed = true}, ""},
        {EveryCommand, {.longestGapMs = 2, .soundPlayed = false}, ""},
        {Epreuve1Tasks, {.longestGapMs = 2, .soundPlayed = false}, ""},
        {tonesOnly,
         {.longestGapMs = 80, .emptyRows = 2, .soundPlayed = false},
         "Attention\u00a0: sons non joués, mesure perturbée (80 ms)"},
        {EveryCommand,
         {.longestGapMs = 80, .emptyRows = 2, .soundPlayed = false},
         "Attention\u00a0: mesure perturbée (pause de 80 ms)"},
    };
    // A bad timing still produces its pause line without tones, as a test's would.
    for (const auto& c : cases) {
        // This overload takes the run's task set in place of an epreuve number.
        const RunNotice notice = Run_Notice(c.timing, c.tasks);
        EXPECT_EQ(notice.line, c.line) << c.line;
        EXPECT_EQ(notice.details.empty(), notice.line.empty()) << c.line;
    }
}

}  // namespace
}  // namespace kelvo
