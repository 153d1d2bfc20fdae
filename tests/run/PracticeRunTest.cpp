#include <gtest/gtest.h>

#include <cmath>

#include "common/Parcours.h"
#include "results/ResultFigures.h"
#include "run/Tones.h"
#include "support/RunDriver.h"

namespace kelvo {
namespace {

RunPlan Practice(TaskSet tasks, int32_t durationMs = 60'000, int32_t stepMs = 2000, PaceRule pace = PaceRule::Fixed)
{
    RunPlan plan = Default_Free_Plan();
    plan.tasks = tasks;
    plan.durationMs = durationMs;
    plan.stepMs = stepMs;
    plan.pace = pace;
    return plan;
}

// Every movement key of the three commands held in turn, and the thumb
// buttons pressed now and then: whatever the run leaves free moves.
void Busy(RunDriver& d, uint32_t elapsed)
{
    d.keys.ReleaseAll();
    const int keys[] = {VK_LEFT, VK_UP, 'A', VK_NUMPAD0, VK_RIGHT, VK_DOWN, 'Q', 'R'};
    d.keys.Hold(keys[(elapsed / 300) % 8]);
    if (elapsed % 1700 < 60)
        d.keys.Hold(elapsed % 3400 < 1700 ? int{'W'} : int{VK_SHIFT});
}

// Which quantities a run throws and lets move, which cues come and what the
// keypad asks, by the tasks practised.
TEST(PracticeRunTest, OnlyThePractisedTasksThrowMoveCueAndAsk)
{
    const TaskSet stick{true, false, false, false, false, false};
    const TaskSet leverPedals{false, true, true, false, false, false};
    const TaskSet pattern{false, false, false, true, false, false};
    const TaskSet numbers{false, false, false, false, true, false};
    const TaskSet tones{false, false, false, false, false, true};
    const TaskSet stickTones{true, false, false, false, false, true};
    const TaskSet memory{false, false, false, true, true, false};
    const struct {
        const char* name;
        TaskSet tasks;
        int okClicks;        // answers the keypad asks; 0: no keypad
        const char* prompt;  // its first question
    } cases[] = {
        {"stick", stick, 0, ""},
        {"lever and pedals", leverPedals, 0, ""},
        {"pattern", pattern, 1, "Entrez le nombre de symboles"},
        {"numbers", numbers, 4, "Entrez le 1er numéro"},
        {"tones", tones, 0, ""},
        {"stick and tones", stickTones, 0, ""},
        {"pattern and numbers", memory, 5, "Entrez le 1er numéro"},
        {"everything", Epreuve2Tasks, 5, "Entrez le 1er numéro"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunDriver d;
        MersenneRandom random(31);
        TestRun& run = d.Load(Practice(c.tasks), random);
        EXPECT_EQ(d.midi.log.empty(), !c.tasks.tones) << "the MIDI output opens for the tones only";
        ASSERT_EQ(d.Memorise(), RunStarted | StepStarted);
        const unsigned end = d.Drive([&](uint32_t elapsed) { Busy(d, elapsed); });
        ASSERT_EQ(d.steps.size(), 30u);

        // Thrown: the practised quantities at every step, the others never.
        const TaskSet& t = c.tasks;
        for (const auto& s : d.steps) {
            EXPECT_EQ(s.tilt != 0 && s.height1 != 0, t.stick) << s.number;
            EXPECT_EQ(s.tilt == 0 && s.height1 == 0, !t.stick) << s.number;
            EXPECT_EQ(s.height2 != 0, t.lever) << s.number;
            EXPECT_EQ(s.offset3 != 0, t.pedals) << s.number;
        }
        // Moved: the record of a quantity not practised is 0 throughout.
        const TestRecord& record = d.Record();
        for (int v = 1; v <= 4; ++v) {
            int moved = 0;
            for (int row = 1; row < record.SampleIndex; ++row)
                moved += record.Get(IndicatorColumn(v), row) != 0;
            if (t.Tracks(v)) {
                EXPECT_GT(moved, 1500) << v;
            } else {
                EXPECT_EQ(moved, 0) << v;
            }
        }
        // Cues.
        int frames = 0, numbersShown = 0;
        for (const auto& s : d.steps) {
            frames += s.frameVisible;
            numbersShown += !s.numberText.empty();
        }
        EXPECT_EQ(frames > 0, t.pattern);
        EXPECT_EQ(numbersShown, t.numbers ? 4 : 0) << "all four numbers within the 30 steps";
        EXPECT_EQ(d.NoteOns(83).size() + d.NoteOns(37).size() > 0, t.tones);
        EXPECT_EQ(d.RowsWith(PressColumn).empty(), !t.tones) << "the thumb buttons count only with the tones";
        EXPECT_EQ(d.RowsWith(ToneColumn).empty(), !t.tones);
        if (!t.pattern) {
            EXPECT_EQ(record.Type(MemoryColumn, AppearanceRow), CellType::Blank);
        }
        if (!t.numbers) {
            EXPECT_EQ(record.Type(MemoryColumn, FirstNumberRow), CellType::Blank);
        }

        // The keypad asks only what was practised; a run that asks nothing
        // is answered as it ends.
        if (c.okClicks == 0) {
            EXPECT_EQ(end, RunEnded | TestAnswered);
            EXPECT_EQ(run.Phase(), RunPhase::Answered);
            continue;
        }
        EXPECT_EQ(end, RunEnded);
        EXPECT_EQ(run.Keys().Prompt(), c.prompt);
        int clicks = 0;
        unsigned answered = NoRunEvent;
        while (run.Phase() == RunPhase::Answering && clicks < 10) {
            run.Keys().Click(clicks + 1);
            answered = run.KeypadClick(KeyOk);
            ++clicks;
        }
        EXPECT_EQ(clicks, c.okClicks);
        EXPECT_EQ(answered, TestAnswered);
        EXPECT_EQ(record.Type(MemoryColumn, TypedCountRow) != CellType::Blank, t.pattern);
        EXPECT_EQ(record.Type(MemoryColumn, FirstTypedNumberRow) != CellType::Blank, t.numbers);
    }
}

// A run at a fixed pace: its steps, their marks, the row cursor and the
// chronometer follow its own length and step.
TEST(PracticeRunTest, AFixedPaceRunHasItsDurationInWholeSteps)
{
    const struct {
        RunPlan plan;
        size_t steps;
        const char* chrono;
    } cases[] = {
        {Practice(EveryCommand, 60'000, 1500), 40, "01:00"},   {Level_Plan(1), 45, "01:30"},
        {Practice(EveryCommand, 180'000, 1000), 180, "03:00"}, {Practice(EveryCommand, 60'000, 3000), 20, "01:00"},
        {Practice(EveryCommand, 120'000, 2500), 48, "02:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Plan_Summary(c.plan));
        RunDriver d;
        MersenneRandom random(5);
        TestRun& run = d.Load(c.plan, random);
        d.Memorise();
        EXPECT_EQ(run.Chrono().Text(), c.chrono);
        EXPECT_EQ(d.Drive({}, RunDriver::CoarseTickMs), RunEnded | TestAnswered);
        ASSERT_EQ(d.steps.size(), c.steps);
        const auto marks = d.RowsWith(StepMarkColumn);
        ASSERT_EQ(marks.size(), c.steps);
        for (size_t k = 1; k <= c.steps; ++k) {
            const auto endMs = static_cast<int32_t>(k) * c.plan.stepMs;
            EXPECT_EQ(d.steps[k - 1].start - run.RunStartTick(), static_cast<uint32_t>(endMs - c.plan.stepMs));
            EXPECT_EQ(marks[k - 1], endMs / 30 + 1) << k;
        }
        const FinishedRun finished = run.TakeFinished();
        EXPECT_EQ(finished.Record.SampleIndex, c.plan.durationMs / 30 + 1);
        EXPECT_EQ(finished.timing.emptyRows, 0);
        EXPECT_EQ(finished.timing.offSteps, 0);
        EXPECT_EQ(finished.NumEpreuve, 0);
        EXPECT_EQ(finished.plan, c.plan);
        EXPECT_FALSE(finished.pace);
        EXPECT_EQ(Step_Count(finished.Record), static_cast<double>(c.steps));
    }
}

// A candidate on the mouse who, at the first sample of some steps, puts
// indicator 1 back on its mark in one movement, and leaves it alone otherwise.
struct MouseCandidate {
    RunDriver& d;
    std::function<bool(int step)> brings;
    int16_t doneStep = 0;

    void operator()(uint32_t)
    {
        const int16_t step = d.run->StepNumber();
        if (step == doneStep || !brings(step))
            return;
        doneStep = step;
        const IndicatorState& i = d.Indicators();
        const float g = d.commands.CommandGain[1];
        const CursorPoint c = d.keys.cursor;
        d.keys.cursor = {c.X - static_cast<int32_t>(std::lround(i.Indic1Tilt * g * 100)),
                         c.Y + static_cast<int32_t>(std::lround(i.Indic1Height * g))};
    }
};

RunDriver& OnMouse(RunDriver& d)
{
    d.commands.CommandDevice[1] = DeviceMouse;
    d.commands.CommandSensitivity[1] = 20;
    Compute_Gains(d.commands);
    // The sampling's memory starts with the cursor at (0, 0).
    d.keys.screen = {-100'000, -100'000, 200'000, 200'000};
    d.keys.cursor = {0, 0};
    return d;
}

// The adaptive pace: each step's length after the last, the run cut at its
// duration, the pace reached, and the marks where the steps really ended.
TEST(PracticeRunTest, AnAdaptiveRunShortensTheStepsBroughtBackAndLengthensTheOthers)
{
    const TaskSet stick{true, false, false, false, false, false};
    const struct {
        const char* name;
        std::function<bool(int)> brings;
        std::vector<int32_t> firstSteps;  // planned lengths of the first steps
        int32_t finalMs;
    } cases[] = {
        {"never",
         [](int) { return false; },
         {2000, 2100, 2200, 2300, 2400, 2500, 2600, 2700, 2800, 2900, 3000, 3000},
         3000},
        {"always",
         [](int) { return true; },
         {2000, 1900, 1800, 1700, 1600, 1500, 1400, 1300, 1200, 1100, 1000, 1000},
         1000},
        {"every other step", [](int step) { return step % 2 == 1; }, {2000, 1900, 2000, 1900, 2000}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunDriver d;
        OnMouse(d);
        MersenneRandom random(8);
        TestRun& run = d.Load(Practice(stick, 60'000, 2000, PaceRule::Adaptive), random);
        d.Memorise();
        MouseCandidate candidate{d, c.brings};
        EXPECT_EQ(d.Drive(std::ref(candidate)), RunEnded | TestAnswered);

        // The steps' starts, one after the other, the last cut at 60 s.
        std::vector<int32_t> lengths;
        for (size_t k = 1; k < d.steps.size(); ++k)
            lengths.push_back(static_cast<int32_t>(d.steps[k].start - d.steps[k - 1].start));
        const int32_t lastStart = static_cast<int32_t>(d.steps.back().start - run.RunStartTick());
        lengths.push_back(60'000 - lastStart);
        ASSERT_GE(lengths.size(), c.firstSteps.size());
        for (size_t k = 0; k < c.firstSteps.size(); ++k)
            EXPECT_EQ(lengths[k], c.firstSteps[k]) << "step " << k + 1;
        EXPECT_LE(lengths.back(), c.finalMs ? c.finalMs : 2000);

        const auto marks = d.RowsWith(StepMarkColumn);
        ASSERT_EQ(marks.size(), d.steps.size());
        int32_t endMs = 0;
        double sum = 0;
        for (size_t k = 0; k < lengths.size(); ++k) {
            endMs += lengths[k];
            sum += lengths[k];
            EXPECT_EQ(marks[k], endMs / 30 + 1) << k;
        }
        EXPECT_EQ(endMs, 60'000);

        const FinishedRun finished = run.TakeFinished();
        ASSERT_TRUE(finished.pace);
        if (c.finalMs) {
            EXPECT_EQ(finished.pace->finalStepMs, c.finalMs);
        }
        EXPECT_DOUBLE_EQ(finished.pace->meanStepMs, sum / static_cast<double>(lengths.size()));
        EXPECT_EQ(finished.timing.offSteps, 0);
        EXPECT_EQ(finished.Record.SampleIndex, 2001);
    }
}

// The record of a practice run reads as a test's does: the speed index of a
// quantity never touched is 1, its precision the mean deflection over the
// run's own steps, not over Window_Count's 2-s windows; quantities not
// practised have no figure.
TEST(PracticeRunTest, TheFiguresReadAPracticeRunByItsOwnSteps)
{
    const TaskSet stick{true, false, false, false, false, false};
    for (const RunPlan& plan :
         {Practice(stick, 60'000, 1500), Practice(stick, 60'000, 2000, PaceRule::Adaptive), Level_Plan(1)}) {
        SCOPED_TRACE(Plan_Summary(plan));
        RunDriver d;
        MersenneRandom random(12);
        TestRun& run = d.Load(plan, random);
        d.Memorise();
        d.Drive({}, RunDriver::CoarseTickMs);
        float tiltSum = 0, heightSum = 0;
        for (const auto& s : d.steps) {
            tiltSum += std::fabs(s.tilt);
            heightSum += std::fabs(s.height1);
        }
        const auto steps = static_cast<double>(d.steps.size());
        const FinishedRun finished = run.TakeFinished();
        const RunFigures figures = Run_Figures(finished);
        EXPECT_EQ(figures.speed[1], 1.0f);
        EXPECT_EQ(figures.speed[2], 1.0f);
        EXPECT_DOUBLE_EQ(*figures.precision[1], std::round(tiltSum * 100 / steps * 10) / 10);
        EXPECT_DOUBLE_EQ(*figures.precision[2], std::round(heightSum / steps * 10) / 10);
        EXPECT_FALSE(figures.speed[3]);
        EXPECT_FALSE(figures.precision[4]);
        EXPECT_FALSE(figures.tones);
        EXPECT_FALSE(figures.numbers);
    }
}

TEST(PracticeRunTest, EscapeAbandonsAPracticeRunAsATest)
{
    RunDriver d;
    MersenneRandom random(3);
    TestRun& run = d.Load(Practice({false, false, false, false, false, true}), random);
    d.Memorise();
    d.Drive({}, 1, 5000);
    d.keys.Tap(VK_ESCAPE);
    EXPECT_EQ(d.Drive() & TestAbandoned, TestAbandoned);
    EXPECT_EQ(run.Phase(), RunPhase::Abandoned);
    EXPECT_TRUE(d.Record().IsBlank());
    EXPECT_EQ(d.midi.log.back().call, FakeMidiOutput::Call::Close);
}

}  // namespace
}  // namespace kelvo
