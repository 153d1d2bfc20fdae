/*
 * Checks how MemoryTasks draws its material: four numbers at growing steps, a target pattern with
 * distractor frames, and the cue that shows a frame at most once per gap and counts target
 * appearances. ScriptedRandom gives either a listed sequence of draws or one constant, so each
 * result can be traced, and what is written to MemoryColumn is read from the fixture's Record.
 */
#include <gtest/gtest.h>

#include "common/TestRecord.h"
#include "run/MemoryTasks.h"
#include "support/ScriptedRandom.h"

namespace kelvo {
namespace {

// Scripts a draw that the code under test reads as `value`, with `k` and `offset` matching that
// draw's range; the test comments say what each draw decides.
double U(int value, double k, int offset = 0)
{
    return ScriptedRandom::For(value, k, offset);
}

class MemoryTasksTest : public ::testing::Test {
protected:
    TestRecord Record;
};

TEST_F(MemoryTasksTest, NumbersAreDrawnValueThenGapAndWrittenToTheRecord)
{
    // Draws alternate value then gap: values 7, 0, 9 and 42 (the last from a wider range) and gaps
    // 4, 21, 13 and 5, which add up to steps 4, 25, 38 and 43.
    ScriptedRandom random(
        {U(7, 10), U(4, 17.5, 4), U(0, 10), U(21, 17.5, 4), U(9, 10), U(13, 17.5, 4), U(42, 100), U(5, 17.5, 4)});
    MemoryTasks tasks(Record);
    tasks.PrepareNumbers(random);
    EXPECT_EQ(random.Remaining(), 0u);

    const int values[] = {0, 7, 0, 9, 42};
    // Index 0 gives step 0 and value 0; index 5, past the fourth number, gives step -1.
    const int steps[] = {0, 4, 25, 38, 43, -1};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(tasks.NumberValue(k), values[k]) << k;
        EXPECT_EQ(Record.Get(MemoryColumn, k), values[k]) << k;
        EXPECT_EQ(Record.Type(MemoryColumn, k), CellType::Single) << k;
    }
    for (int k = 0; k <= 5; ++k)
        EXPECT_EQ(tasks.NumberStep(k), steps[k]) << k;
}

TEST_F(MemoryTasksTest, NumberGapsSpanFourToTwentyOneStepsSoAllFourFallInTheRun)
{
    // A draw of 0 gives the shortest gap, 4, so steps 4, 8, 12, 16; a draw just under 1 gives 21,
    // so steps 21, 42, 63, 84, still within 90.
    for (double u : {0.0, 0.999999}) {
        ScriptedRandom random({}, [u] { return u; });
        MemoryTasks tasks(Record);
        tasks.PrepareNumbers(random);
        const int gap = u == 0 ? 4 : 21;
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(tasks.NumberStep(k), k * gap) << u;
        EXPECT_EQ(tasks.NumberValue(1), u == 0 ? 0 : 9);
        EXPECT_EQ(tasks.NumberValue(4), u == 0 ? 0 : 99);
    }
}

TEST_F(MemoryTasksTest, EachNumberShowsDuringExactlyItsStep)
{
    ScriptedRandom random({}, [] { return 0.0; });  // steps 4, 8, 12, 16; values 0
    MemoryTasks tasks(Record);
    tasks.PrepareNumbers(random);
    // NumberCue is called at every step; only steps 4, 8, 12 and 16 show text, value 0 padded to "
    // 0".
    for (int16_t step = 1; step <= 90; ++step) {
        tasks.NumberCue(step);
        const bool shown = step == 4 || step == 8 || step == 12 || step == 16;
        EXPECT_EQ(tasks.NumberText(), shown ? " 0" : "") << step;
    }
}

TEST_F(MemoryTasksTest, DistractorsRedrawTheTargetShapeAndMostlyTakeItsColour)
{
    // Frame 2's first two shape draws equal the target's shape 1 and are drawn again; a colour
    // draw of 4 in frame 3 takes the target's colour 2, while frame 4's draw of 1 keeps colour 1.
    ScriptedRandom random({
        U(1, 10, 1), U(2, 3, 1),                             // target: shape 1, colour 2
        U(1, 10, 1), U(1, 10, 1), U(4, 10, 1), U(3, 10, 1),  // frame 2: shape 1 twice redrawn, then 4; colour 3
        U(10, 10, 1), U(4, 10, 1),                           // frame 3: shape 10; c = 4 takes the target's colour
        U(5, 10, 1), U(1, 10, 1),                            // frame 4: shape 5, colour 1
    });
    MemoryTasks tasks(Record);
    tasks.PreparePatterns(random);

    EXPECT_EQ(tasks.TargetShape(), 1);
    EXPECT_EQ(tasks.TargetColour(), 2);
    EXPECT_EQ(tasks.FrameShape(1), 1);
    EXPECT_EQ(tasks.FrameColour(1), 2);
    EXPECT_EQ(tasks.FrameShape(2), 4);
    EXPECT_EQ(tasks.FrameColour(2), 3);
    EXPECT_EQ(tasks.FrameShape(3), 10);
    EXPECT_EQ(tasks.FrameColour(3), 2);
    EXPECT_EQ(tasks.FrameShape(4), 5);
    EXPECT_EQ(tasks.FrameColour(4), 1);

    const PatternView target = tasks.Target();
    EXPECT_EQ(target.lit, (std::array<bool, 6>{true, true, true, false, true, true}));
    EXPECT_EQ(target.colour, 0x7BCF63u);
    const PatternView frame2 = tasks.Frame(2);
    EXPECT_EQ(frame2.lit, (std::array<bool, 6>{false, true, false, true, true, true}));
    EXPECT_EQ(frame2.colour, 0x12D3F5u);
}

TEST_F(MemoryTasksTest, NoDistractorEverTakesTheTargetShape)
{
    // Two thousand seeded draws check that frames 2 to 10 never repeat the target shape and keep
    // colours 1 to 3.
    MersenneRandom random(1234);
    for (int test = 0; test < 2000; ++test) {
        MemoryTasks tasks(Record);
        tasks.PreparePatterns(random);
        ASSERT_GE(tasks.TargetShape(), 1);
        ASSERT_LE(tasks.TargetShape(), 10);
        for (int k = 2; k <= 10; ++k) {
            ASSERT_NE(tasks.FrameShape(k), tasks.TargetShape()) << test << " " << k;
            ASSERT_GE(tasks.FrameColour(k), 1);
            ASSERT_LE(tasks.FrameColour(k), 3);
        }
    }
}

TEST_F(MemoryTasksTest, PatternCueFollowsTheDrawAndTheGap)
{
    const uint32_t start = 1000;
    // A frame shows only once more than 2800 ms have passed since the start, so 2800 shows nothing
    // and 2801 does. Past that, r of 1, 13 or 15 shows the target as frame 1 and counts it, 7 and
    // 10 show that distractor, and 16 shows nothing.
    const struct {
        const char* what;
        int32_t sinceLast;
        int r;
        int shown;  // frame shown, 0 for none
        int count;  // target appearances afterwards
    } cases[] = {
        {"target by r 13", 4000, 13, 1, 1},    {"target by r 1", 4000, 1, 1, 1},
        {"target by r 15", 4000, 15, 1, 1},    {"distractor 7", 4000, 7, 7, 0},
        {"distractor 10", 4000, 10, 10, 0},    {"nothing above 15", 4000, 16, 0, 0},
        {"too soon", 2000, 7, 0, 0},           {"exactly the gap is too soon", 2800, 13, 0, 0},
        {"just past the gap", 2801, 13, 1, 1},
    };
    for (const auto& c : cases) {
        Record.Clear();
        ScriptedRandom random({U(c.r, 50, 1), U(8, 10)});
        MemoryTasks tasks(Record);
        tasks.StartRun(start);
        tasks.PatternCue(random, start + static_cast<uint32_t>(c.sinceLast));
        EXPECT_EQ(tasks.FrameVisible(), c.shown != 0) << c.what;
        EXPECT_EQ(tasks.ShownFrame(), c.shown) << c.what;
        EXPECT_EQ(Record.Get(MemoryColumn, AppearanceRow), c.count) << c.what;
        // The draw of r happens at every step; the place only when a frame shows.
        EXPECT_EQ(random.draws, c.shown ? 2u : 1u) << c.what;
        if (c.shown) {
            // The second draw, 8, picks the place from PatternLeft and PatternTop.
            EXPECT_EQ(tasks.FramePlace().X, PatternLeft[8]) << c.what;
            EXPECT_EQ(tasks.FramePlace().Y, PatternTop[8]) << c.what;
        }
    }
}

TEST_F(MemoryTasksTest, AppearancesCountUpAndEachRestartsTheGap)
{
    ScriptedRandom random({}, [] { return 0.25; });  // r = 13 and p = 2 every time
    MemoryTasks tasks(Record);
    tasks.StartRun(0);
    int shown = 0;
    for (uint32_t step = 0; step < 90; ++step) {
        // Hiding first makes FrameVisible tell only this step. At 2000 ms apart a showing blocks
        // the next step, so frames show at steps 2, 4, ... 88 counting from 0: 44 in all.
        tasks.HidePattern();
        tasks.PatternCue(random, step * 2000);
        shown += tasks.FrameVisible();
    }
    // Steps 2000 ms apart with a gap of more than 2800: every other step from step 3 on.
    EXPECT_EQ(shown, 44);
    EXPECT_EQ(Record.Get(MemoryColumn, AppearanceRow), 44);
    EXPECT_EQ(Record.Type(MemoryColumn, AppearanceRow), CellType::Int16);
}

// A shorter run spreads the numbers over its own steps: the widest gaps
// still put the fourth number within the run, and 90 steps keep the test's.
TEST_F(MemoryTasksTest, NumbersFallWithinARunOfAnyLength)
{
    const struct {
        int steps;
        int shortestGap, longestGap;
    } cases[] = {
        {20, 1, 4},  {24, 1, 5},  {30, 1, 6},   {40, 1, 8},   {45, 2, 10},
        {60, 2, 13}, {90, 4, 21}, {120, 5, 28}, {180, 8, 42},
    };
    // Each row gives a run length and its gaps at a draw of 0 and just under 1; four times the
    // longest gap stays within the run, as 180 steps give 4 × 42 = 168.
    for (const auto& c : cases) {
        for (const double u : {0.0, 0.999999}) {
            ScriptedRandom random({}, [u] { return u; });
            MemoryTasks tasks(Record);
            tasks.PrepareNumbers(random, c.steps);
            const int gap = u == 0 ? c.shortestGap : c.longestGap;
            for (int k = 1; k <= 4; ++k)
                EXPECT_EQ(tasks.NumberStep(k), k * gap) << c.steps << " steps, number " << k;
            EXPECT_LE(tasks.NumberStep(4), c.steps);
        }
    }
}

}  // namespace
}  // namespace kelvo
