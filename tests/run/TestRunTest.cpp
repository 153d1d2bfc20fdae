#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "run/Tones.h"
#include "support/RunDriver.h"

namespace kelvo {
namespace {

using Call = FakeMidiOutput::Call;

constexpr uint32_t NoteOn(int note, int channel = 0)
{
    return 0x90u + static_cast<uint32_t>(channel) + 256u * static_cast<uint32_t>(note) + 127u * 65536u;
}

int CountMarks(const RunDriver& d)
{
    return static_cast<int>(d.RowsWith(9).size());
}

// A candidate who answers each tone after a delay, with the right or the wrong
// thumb button, holding it for 80 ms.
struct ToneAnswerer {
    ToneAnswerer(
        RunDriver& driver, std::function<uint32_t(int tone)> reaction,
        std::function<bool(int tone)> right = [](int) { return true; })
        : d(driver), reactionMs(std::move(reaction)), rightButton(std::move(right))
    {
    }

    RunDriver& d;
    std::function<uint32_t(int tone)> reactionMs;
    std::function<bool(int tone)> rightButton;

    struct Answer {
        uint32_t toneStart;  // elapsed
        uint32_t pressAt;    // elapsed
        int32_t row;         // the row the answering sample wrote
        int16_t tone;
        int16_t button;
    };
    std::vector<Answer> answers;
    int tones = 0;
    int16_t pending = 0;
    uint32_t pressAt = 0, releaseAt = 0;
    int heldKey = 0;

    void operator()(uint32_t elapsed)
    {
        if (heldKey && elapsed >= releaseAt) {
            d.keys.Release(heldKey);
            heldKey = 0;
        }
        if (!pending && d.run->PendingTone()) {
            pending = d.run->PendingTone();
            pressAt = elapsed - 1 + reactionMs(tones);  // the tone started at the previous sample
            answers.push_back({elapsed - 1, pressAt, 0, pending, 0});
        }
        if (pending && elapsed == pressAt) {
            const bool right = rightButton(tones);
            const bool left = (pending == HighTone) == right;  // high tone: left hand
            heldKey = left ? int{'W'} : int{VK_SHIFT};
            d.keys.Hold(heldKey);
            releaseAt = elapsed + 80;
            answers.back().row = d.Record().SampleIndex;
            answers.back().button = left ? 1 : 2;
            pending = 0;
            ++tones;
        }
    }
};

class TestRunTest : public ::testing::Test {};

TEST_F(TestRunTest, LoadPreparesABlankTestAndForgetsAnEarlierEscape)
{
    for (int16_t epreuve : {1, 2}) {
        RunDriver d;
        d.keys.Tap(VK_ESCAPE);
        ScriptedRandom random(KnownMaterial(epreuve));

        TestRun& run = d.Load(epreuve, random);

        EXPECT_EQ(random.Remaining(), 0u) << "every set-up draw taken, none more";
        EXPECT_EQ(d.Record().SampleIndex, 1);
        EXPECT_EQ(d.Indicators().Indic1Tilt, 0);
        EXPECT_EQ(d.Indicators().Indic1Height, 0);
        EXPECT_EQ(d.Indicators().Indic2Height, 0);
        EXPECT_EQ(d.Indicators().Indic3Offset, 0);
        EXPECT_EQ(d.Indicators().FireButton, 0);
        EXPECT_FALSE(d.run->Sampling().SampleClockValid);
        EXPECT_EQ(run.Keys().EnteredText, "0");
        EXPECT_EQ(run.Phase(), RunPhase::Memorising);
        EXPECT_EQ(run.Tasks().TargetShape(), 3);
        EXPECT_EQ(run.Tasks().ShownFrame(), 0);
        EXPECT_EQ(run.Tasks().NumberText(), "");
        EXPECT_FALSE(run.Chrono().Visible());
        if (epreuve == 2) {
            EXPECT_EQ(d.Record().Get(MemoryColumn, 4), 15);
            EXPECT_EQ(d.midi.log.front().call, Call::Close);
            EXPECT_EQ(d.midi.Messages().back(), NoteOn(5, 2));
        } else {
            EXPECT_TRUE(d.Record().IsBlank());
            EXPECT_TRUE(d.midi.log.empty());
        }
        // The Escape tapped before the test was queried and dropped.
        EXPECT_EQ(d.Memorise() & TestAbandoned, 0u);
        EXPECT_EQ(run.Phase(), RunPhase::Running);
    }
}

// The run takes its time only from the caller: the record's time and the
// keyboard's movement come from the `now` handed in, also on the sample that
// ends a step and starts the next.
TEST_F(TestRunTest, TheRunReadsNoClockOfItsOwn)
{
    RunDriver d;
    ScriptedRandom random(KnownMaterial(2));
    TestRun& run = d.Load(2, random);
    d.Memorise();
    d.keys.Hold('A');
    for (const uint32_t gapMs : {1u, 7u, 1992u, 30u, 2000u}) {
        d.clock.Advance(gapMs);
        run.Tick(d.clock.now);
    }
    EXPECT_EQ(run.StepNumber(), 3);
    EXPECT_EQ(run.Sampling().LastSampleTick, d.clock.now);
    EXPECT_EQ(d.clock.readings, 0);
}

TEST_F(TestRunTest, FiveSecondsAfterTheLoadTheRunAndItsFirstStepStart)
{
    RunDriver d;
    ScriptedRandom random(KnownMaterial(2));
    const uint32_t load = d.clock.now;
    TestRun& run = d.Load(2, random);
    // However the ticks come, the memorisation ends 5000 ms after the load.
    for (const uint32_t at : {0u, 1u, 200u, 4000u, 4999u}) {
        EXPECT_EQ(run.Tick(load + at), NoRunEvent) << at;
        EXPECT_EQ(run.Phase(), RunPhase::Memorising) << at;
    }
    EXPECT_FALSE(run.Chrono().Visible());

    d.clock.now = load + 5000;
    EXPECT_EQ(run.Tick(d.clock.now), RunStarted | StepStarted);
    EXPECT_EQ(run.Phase(), RunPhase::Running);
    EXPECT_EQ(run.StepNumber(), 1);
    EXPECT_EQ(run.RunStartTick(), load + 5000);
    EXPECT_EQ(run.Record().Type(TimeColumn, 1), CellType::Blank) << "nothing sampled on the tick that starts the run";
    EXPECT_NE(d.Indicators().Indic1Tilt, 0) << "step 1 deflected the indicators";
    EXPECT_TRUE(run.Chrono().Visible());
    EXPECT_TRUE(run.Chrono().Running());
    EXPECT_EQ(run.Chrono().Text(), "03:00");
    EXPECT_EQ(run.Chrono().SecondsLeft, 179);
}

// A late tick, as a busy machine gives, ends the memorisation at once.
TEST_F(TestRunTest, ALateTickEndsTheMemorisationAtOnce)
{
    RunDriver d;
    ScriptedRandom random(KnownMaterial(1));
    const uint32_t load = d.clock.now;
    TestRun& run = d.Load(1, random);
    EXPECT_EQ(run.Tick(load + 7300), RunStarted | StepStarted);
    EXPECT_EQ(run.RunStartTick(), load + 7300);
}

// A whole test from a fake clock and nothing else, as the window drives it: a
// tick every millisecond from the load, the memorisation, the countdown, the
// 90 steps and the keypad, then the run's outcome handed on.
TEST_F(TestRunTest, AWholeTestFollowsTheClockItIsHanded)
{
    RunDriver d;
    ScriptedRandom random(KnownMaterial(1), [] { return 0.5; });
    const uint32_t load = d.clock.now;
    TestRun& run = d.Load(1, random);

    // When, after the load, the chronometer shows what.
    const struct {
        uint32_t ms;
        bool visible;
        const char* text;
    } chrono[] = {
        {4999, false, "03:00"},   {5000, true, "03:00"},     {5999, true, "03:00"},
        {6000, true, "02:59"},    {65000, true, "02:00"},    {184'000, true, "00:01"},
        {184'999, true, "00:01"}, {185'000, false, "00:00"},  // the run's end
    };
    size_t next = 0;
    unsigned events = NoRunEvent;
    uint32_t startedAt = 0, endedAt = 0;
    int steps = 0;
    while (run.Phase() == RunPhase::Memorising || run.Phase() == RunPhase::Running) {
        ASSERT_LT(d.clock.now - load, 200'000u) << "the run never ends";
        d.clock.Advance(1);
        events = run.Tick(d.clock.now);
        steps += (events & StepStarted) != 0;
        if (events & RunStarted)
            startedAt = d.clock.now - load;
        if (events & RunEnded)
            endedAt = d.clock.now - load;
        if (next < std::size(chrono) && d.clock.now - load == chrono[next].ms) {
            EXPECT_EQ(run.Chrono().Visible(), chrono[next].visible) << chrono[next].ms;
            EXPECT_EQ(run.Chrono().Text(), chrono[next].text) << chrono[next].ms;
            ++next;
        }
    }
    EXPECT_EQ(next, std::size(chrono));
    EXPECT_EQ(startedAt, 5000u);
    EXPECT_EQ(endedAt, 185'000u);
    EXPECT_EQ(steps, 90);
    ASSERT_EQ(run.Phase(), RunPhase::Answering);

    run.Keys().Click(7);
    EXPECT_EQ(run.KeypadClick(KeyOk), TestAnswered);
    const FinishedRun finished = run.TakeFinished();
    EXPECT_EQ(finished.NumEpreuve, 1);
    EXPECT_EQ(finished.Record.SampleIndex, 6001);
    EXPECT_EQ(finished.Record.Get(TimeColumn, 6000), 180'000) << "written by the sample that ends the run";
    EXPECT_EQ(finished.Record.Get(MemoryColumn, TypedCountRow), 7);
    EXPECT_EQ(finished.timing.samples, 179'999) << "a sample every millisecond but the one that ends the run";
    EXPECT_EQ(finished.timing.longestGapMs, 1);
    EXPECT_EQ(finished.timing.emptyRows, 0);
    EXPECT_EQ(finished.timing.offSteps, 0);
    EXPECT_EQ(d.clock.readings, 0);
}

// A whole Epreuve 2 against a candidate who answers every tone, sometimes with
// the wrong hand, makes stray presses and once holds a button until a tone comes.
TEST_F(TestRunTest, AFullEpreuveTwoRecordsStepsAnswersPressesPatternsAndNumbers)
{
    RunDriver d;
    MersenneRandom random(20240611);
    TestRun& run = d.Load(2, random);
    ASSERT_EQ(d.Memorise(), RunStarted | StepStarted);

    ToneAnswerer answerer{d, [](int tone) { return 250u + static_cast<uint32_t>(tone * 97 % 500); },
                          [](int tone) { return tone % 3 != 2; }};
    struct Press {
        uint32_t at;
        int32_t row;
        int16_t button;
    };
    std::vector<Press> strayPresses;
    bool holding = false, heldAnswered = false;
    int32_t heldAnswerRow = 0;
    uint32_t heldAnswerTime = 0;
    size_t midiAtHold = 0;
    const auto candidate = [&](uint32_t elapsed) {
        // Stray presses with no tone sounding, a tap of W each.
        if (elapsed % 20000 == 11000 && !run.PendingTone() && !answerer.pending && !answerer.heldKey && !holding) {
            d.keys.Tap('W');
            strayPresses.push_back({elapsed, d.Record().SampleIndex, 1});
        }
        // From 121 s on, Shift held until a tone comes: that tone is answered by
        // the sample that follows its start, in the row of the step mark.
        if (elapsed == 121000 && !run.PendingTone() && !answerer.pending && !answerer.heldKey) {
            d.keys.Hold(VK_SHIFT);
            holding = true;
            midiAtHold = d.midiSeen.size();
            strayPresses.push_back({elapsed, d.Record().SampleIndex, 2});
        }
        if (holding) {
            const bool toneCame = std::any_of(
                d.midiSeen.begin() + static_cast<long>(midiAtHold), d.midiSeen.end(),
                [](const auto& m) { return m.entry.message == NoteOn(83) || m.entry.message == NoteOn(37); });
            if (toneCame) {
                heldAnswered = true;
                heldAnswerRow = d.markRows.back();
                heldAnswerTime = elapsed - 1;
                d.keys.Release(VK_SHIFT);
                holding = false;
            }
            return;
        }
        answerer(elapsed);
    };
    EXPECT_EQ(d.Drive(candidate), RunEnded);

    // 90 steps, each starting 2000 ms after the previous; each step-end mark on
    // the 30-ms row in which the next step starts, the last one past row 6000.
    ASSERT_EQ(d.steps.size(), 90u);
    for (size_t i = 0; i < d.steps.size(); ++i) {
        EXPECT_EQ(d.steps[i].number, static_cast<int16_t>(i + 1));
        EXPECT_EQ(d.steps[i].start - run.RunStartTick(), i * 2000) << i;
    }
    ASSERT_EQ(CountMarks(d), 90);
    for (size_t k = 1; k <= d.markRows.size(); ++k) {
        EXPECT_LE(30 * (d.markRows[k - 1] - 1), 2000 * static_cast<int>(k)) << k;
        EXPECT_GT(30 * d.markRows[k - 1], 2000 * static_cast<int>(k)) << k;
    }
    EXPECT_EQ(d.markRows.back(), 6001);
    EXPECT_EQ(d.Record().SampleIndex, 6001);

    // Every 30-ms row holds its sample: the time and the indicators.
    for (int row = 1; row < d.Record().SampleIndex; ++row) {
        ASSERT_EQ(d.Record().Type(TimeColumn, row), CellType::Int32) << row;
        ASSERT_GE(d.Record().Get(TimeColumn, row), 30.0 * (row - 1)) << row;
        ASSERT_LE(d.Record().Get(TimeColumn, row), 30.0 * row) << row;
        ASSERT_EQ(d.Record().Type(TiltColumn, row), CellType::Single) << row;
        ASSERT_EQ(d.Record().Type(Offset3Column, row), CellType::Single) << row;
    }

    // The deflections land away from the marks, every step.
    for (const auto& s : d.steps) {
        EXPECT_GE(std::fabs(s.tilt), 0.05f - 1e-6f);
        EXPECT_LE(std::fabs(s.tilt), 0.4f + 1e-6f);
        EXPECT_GE(std::fabs(s.height1), 5.0f - 1e-4f);
        EXPECT_LE(std::fabs(s.height1), 45.0f + 1e-4f);
        for (float v : {s.height2, s.offset3}) {
            EXPECT_GE(std::fabs(v), 10.0f - 1e-4f);
            EXPECT_LE(std::fabs(v), 50.0f + 1e-4f);
        }
    }

    // Tones: never at step 1, each 2000 ms or more after the previous answer,
    // with the instrument switched just before the note.
    const auto highs = d.NoteOns(83);
    const auto lows = d.NoteOns(37);
    std::vector<RunDriver::MidiSeen> tones(highs);
    tones.insert(tones.end(), lows.begin(), lows.end());
    std::sort(tones.begin(), tones.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    ASSERT_GE(tones.size(), 8u) << "the seed gives a fair number of tones";
    EXPECT_GE(tones.front().step, 2);
    for (size_t i = 0; i < d.midiSeen.size(); ++i) {
        const uint32_t m = d.midiSeen[i].entry.message;
        if (m == NoteOn(83) || m == NoteOn(37)) {
            ASSERT_GT(i, 0u);
            EXPECT_EQ(d.midiSeen[i - 1].entry.message, Short_Message(0xC0, m == NoteOn(83) ? 87 : 70, 0));
        }
    }

    // Answers: the answering row holds the tone and the reaction time, the
    // tone's start row the answering row.
    const auto answerRows = d.RowsWith(5);
    const auto answered = std::count_if(answerer.answers.begin(), answerer.answers.end(),
                                        [](const auto& a) { return a.row != 0; });
    ASSERT_EQ(answerRows.size(), static_cast<size_t>(answered) + (heldAnswered ? 1 : 0));
    for (const auto& a : answerer.answers) {
        if (a.row == 0)
            continue;  // still sounding at the end
        EXPECT_EQ(d.Record().Get(ToneColumn, a.row), a.tone) << a.row;
        EXPECT_EQ(d.Record().Type(ToneColumn, a.row), CellType::Int16);
        EXPECT_EQ(d.Record().Get(ReactionColumn, a.row), a.pressAt - a.toneStart) << a.row;
        EXPECT_EQ(d.Record().Get(PressColumn, a.row), a.button) << a.row;
        // The tone started at the step start, in the row the step's first sample wrote.
        const auto step = std::find_if(d.steps.begin(), d.steps.end(),
                                       [&](const auto& s) { return s.start - run.RunStartTick() == a.toneStart; });
        ASSERT_NE(step, d.steps.end());
        const int32_t toneRow = d.markRows[static_cast<size_t>(step->number - 2)];
        EXPECT_EQ(d.Record().Get(ReactionColumn, toneRow), a.row) << a.row;
        EXPECT_EQ(d.Record().Type(ToneColumn, toneRow), CellType::Blank);
    }
    std::vector<uint32_t> answerTimes{heldAnswerTime};
    for (const auto& a : answerer.answers)
        if (a.row)
            answerTimes.push_back(a.pressAt);
    std::sort(answerTimes.begin(), answerTimes.end());
    for (const auto& tone : tones) {
        const uint32_t at = tone.time - run.RunStartTick();
        const auto next = std::lower_bound(answerTimes.begin(), answerTimes.end(), at);
        if (next != answerTimes.begin()) {
            EXPECT_GE(at - *std::prev(next), 2000u) << at;
        }
    }
    EXPECT_EQ(answerer.answers.size() + heldAnswered, tones.size());

    // Presses: column 6 at the first sample of each press only; the press held
    // from before its tone answered it without a new column 6.
    ASSERT_TRUE(heldAnswered);
    EXPECT_EQ(d.Record().Type(PressColumn, heldAnswerRow), CellType::Blank);
    EXPECT_GT(d.Record().Get(ToneColumn, heldAnswerRow), 0);
    std::map<int, int> expectedPresses;
    for (const auto& a : answerer.answers)
        if (a.row)
            expectedPresses[a.row] = a.button;
    for (const auto& p : strayPresses)
        expectedPresses[p.row] = p.button;
    std::map<int, int> presses;
    for (int row : d.RowsWith(6))
        presses[row] = static_cast<int>(d.Record().Get(PressColumn, row));
    EXPECT_EQ(presses, expectedPresses);

    // The pattern count is the number of steps that showed the target.
    int targetShown = 0;
    for (const auto& s : d.steps)
        targetShown += s.frameVisible && s.frame == 1;
    EXPECT_GT(targetShown, 0);
    EXPECT_EQ(d.Record().Get(MemoryColumn, AppearanceRow), targetShown);

    // Each number at its own step, for that step only.
    std::map<int, std::string> numbersShown;
    for (const auto& s : d.steps)
        if (!s.numberText.empty())
            numbersShown[s.number] = s.numberText;
    std::map<int, std::string> expectedNumbers;
    for (int k = 1; k <= 4; ++k)
        expectedNumbers[run.Tasks().NumberStep(k)] = " " + std::to_string(run.Tasks().NumberValue(k));
    EXPECT_EQ(numbersShown, expectedNumbers);

    // The end: every note off, the output closed, the keypad asking the first number.
    const std::vector<uint32_t> stopSounds{Short_Message(0x80, 83, 0), Short_Message(0x80, 37, 0),
                                           Short_Message(0x81, 10, 0), Short_Message(0x82, 5, 0)};
    const auto messages = d.midi.Messages();
    ASSERT_GE(messages.size(), 4u);
    EXPECT_EQ(std::vector<uint32_t>(messages.end() - 4, messages.end()), stopSounds);
    EXPECT_EQ(d.midi.log.back().call, Call::Close);
    EXPECT_EQ(run.Phase(), RunPhase::Answering);
    EXPECT_FALSE(run.Tasks().FrameVisible());
    EXPECT_EQ(run.Keys().AnswerState, 1);
    EXPECT_EQ(run.Keys().Prompt(), "Entrez le 1er numéro");
    d.clock.Advance(1);
    EXPECT_EQ(run.Tick(d.clock.now), NoRunEvent) << "nothing more after the run";
}

// The cue list is what the candidate saw and heard: every frame, number and
// tone at the time it began, in the order of the run, and it goes on with the
// record once the keypad is answered.
TEST_F(TestRunTest, TheCueListHoldsEveryToneFlashAndNumberAtTheTimeItBegan)
{
    RunDriver d;
    MersenneRandom random(20261216);
    TestRun& run = d.Load(2, random);
    d.Memorise();
    ToneAnswerer answerer{d, [](int tone) { return 300u + static_cast<uint32_t>(tone * 53 % 400); }};
    ASSERT_EQ(d.Drive(std::ref(answerer)), RunEnded);

    CueList shown;
    for (const RunDriver::StepSeen& step : d.steps) {
        const auto at = static_cast<int32_t>(step.start - run.RunStartTick());
        if (step.frameVisible)
            shown.flashes.push_back({at, step.frame == 1});
        if (!step.numberText.empty())
            shown.numbers.push_back(at);
    }
    for (const RunDriver::MidiSeen& m : d.midiSeen)
        for (const auto& [note, tone] : {std::pair<int, int16_t>{83, HighTone}, std::pair<int, int16_t>{37, LowTone}})
            if (m.entry.message == NoteOn(note))
                shown.tones.push_back({static_cast<int32_t>(m.time - run.RunStartTick()), tone});
    ASSERT_GT(shown.tones.size(), 20u);
    ASSERT_GT(shown.flashes.size(), 10u);
    ASSERT_TRUE(std::any_of(shown.flashes.begin(), shown.flashes.end(), [](const FlashCue& f) { return f.memorised; }));
    ASSERT_EQ(shown.numbers.size(), 4u);
    EXPECT_EQ(run.Cues(), shown);
    // A tone starts at the sample that starts its step, so the answerer saw it
    // one sample later.
    ASSERT_EQ(answerer.answers.size(), shown.tones.size());
    for (size_t i = 0; i < answerer.answers.size(); ++i)
        EXPECT_EQ(answerer.answers[i].toneStart, static_cast<uint32_t>(shown.tones[i].atMs)) << i;

    for (int key : {3, int{KeyOk}, 1, int{KeyOk}, 4, int{KeyOk}, 1, 5, int{KeyOk}})
        run.KeypadClick(key);
    ASSERT_EQ(run.KeypadClick(KeyOk), TestAnswered);
    EXPECT_EQ(run.TakeFinished().cues, shown);
}

TEST_F(TestRunTest, TonesComeFromStepTwoAndTwoSecondsAfterEachAnswer)
{
    RunDriver d;
    // After the set-up every draw says "high tone" and "a distractor".
    ScriptedRandom random(KnownMaterial(2), [] { return 0.05; });
    TestRun& run = d.Load(2, random);
    d.Memorise();
    ToneAnswerer answerer{d, [](int) { return 600u; }};
    d.Drive(std::ref(answerer));

    // Answered at 600 ms, the next tone waits for the first step starting
    // 2000 ms later: every other step, from step 2.
    const auto tones = d.NoteOns(83);
    ASSERT_EQ(tones.size(), 45u);
    for (size_t i = 0; i < tones.size(); ++i)
        EXPECT_EQ(tones[i].step, static_cast<int16_t>(2 + 2 * i)) << i;
    ASSERT_EQ(answerer.answers.size(), 45u);
    for (const auto& a : answerer.answers) {
        EXPECT_EQ(d.Record().Get(ToneColumn, a.row), HighTone);
        EXPECT_EQ(d.Record().Get(ReactionColumn, a.row), 600);
        EXPECT_EQ(d.Record().Type(ReactionColumn, a.row), CellType::Int32);
        EXPECT_EQ(d.Record().Get(PressColumn, a.row), 1);
    }
    EXPECT_EQ(d.RowsWith(7).size(), 90u);
    EXPECT_EQ(run.Phase(), RunPhase::Answering);
}

TEST_F(TestRunTest, AButtonHeldBeforeATonesAnswersItAtOnceWithoutANewPress)
{
    RunDriver d;
    ScriptedRandom random(KnownMaterial(2), [] { return 0.05; });
    d.Load(2, random);
    d.Memorise();
    d.keys.Hold('W');
    d.Drive({}, 1, 2500);

    // The press began at the first sample of the run; the tone of step 2
    // stopped at the sample that followed its start, with no new press.
    EXPECT_EQ(d.RowsWith(6), std::vector<int>{1});
    const auto answers = d.RowsWith(5);
    ASSERT_EQ(answers.size(), 1u);
    const int row = answers[0];
    EXPECT_EQ(row, d.markRows[0]);
    EXPECT_EQ(d.Record().Get(ToneColumn, row), HighTone);
    EXPECT_EQ(d.Record().Type(ReactionColumn, row), CellType::Int32);
    EXPECT_EQ(d.Record().Get(ReactionColumn, row), 1)
        << "answered within the clock's millisecond, kept, not replaced by the row number";
    EXPECT_EQ(d.Record().Type(PressColumn, row), CellType::Blank);
    const auto& log = d.midiSeen;
    const auto stop = std::find_if(log.begin(), log.end(),
                                   [](const auto& m) { return m.entry.message == Short_Message(0x80, 83, 0); });
    ASSERT_NE(stop, log.end());
    EXPECT_EQ(stop->time - d.run->RunStartTick(), 2000u);

    // Answered right at the step start, a tone may come again at the next one.
    d.keys.Release('W');
    d.Drive({}, 1, 4100);
    EXPECT_EQ(d.NoteOns(83).size(), 2u);
    EXPECT_EQ(d.NoteOns(83).back().step, 3);
}

TEST_F(TestRunTest, PressesWriteColumnSixOnceEachAndEpreuveOneLeavesThemAlone)
{
    for (int16_t epreuve : {2, 1}) {
        RunDriver d;
        ScriptedRandom random(KnownMaterial(epreuve));  // then no tone, no pattern
        d.Load(epreuve, random);
        d.Memorise();
        std::vector<int> expected;
        d.Drive(
            [&](uint32_t elapsed) {
                switch (elapsed) {
                case 1000:
                    d.keys.Tap('W');
                    expected.push_back(d.Record().SampleIndex);
                    break;
                case 3000:
                    d.keys.Hold(VK_SHIFT);
                    expected.push_back(d.Record().SampleIndex);
                    break;
                case 3500:
                    d.keys.Release(VK_SHIFT);
                    break;
                case 3600:
                    d.keys.Hold(VK_SHIFT);
                    expected.push_back(d.Record().SampleIndex);
                    break;
                case 5000:
                    d.keys.Release(VK_SHIFT);
                    break;
                }
            },
            1, 6000);
        if (epreuve == 2) {
            EXPECT_EQ(d.RowsWith(6), expected);
            EXPECT_EQ(d.Record().Get(PressColumn, expected[0]), 1);
            EXPECT_EQ(d.Record().Get(PressColumn, expected[1]), 2);
            EXPECT_EQ(d.Record().Type(PressColumn, expected[1]), CellType::Int16);
            EXPECT_EQ(d.Indicators().FireButton, 0);
        } else {
            EXPECT_TRUE(d.RowsWith(6).empty());
            EXPECT_EQ(d.Indicators().FireButton, 2) << "Epreuve 1 does not take the button";
        }
        EXPECT_TRUE(d.RowsWith(5).empty());
        EXPECT_TRUE(d.RowsWith(7).empty());
    }
}

TEST_F(TestRunTest, AFullEpreuveOneMakesNoSoundAndNoToneRecord)
{
    RunDriver d;
    MersenneRandom random(7);
    TestRun& run = d.Load(1, random);
    d.Memorise();
    d.Drive(
        [&](uint32_t elapsed) {
            if (elapsed % 5000 == 0)
                d.keys.Tap(elapsed % 10000 ? int{'W'} : int{VK_SHIFT});
        },
        RunDriver::CoarseTickMs);

    EXPECT_TRUE(d.midi.log.empty());
    EXPECT_EQ(CountMarks(d), 90);
    for (int column : {5, 6, 7})
        EXPECT_TRUE(d.RowsWith(column).empty()) << column;
    for (int row : {1, 2, 3, 4, 6, 7, 8, 9})
        EXPECT_EQ(d.Record().Type(MemoryColumn, row), CellType::Blank) << row;
    for (const auto& s : d.steps)
        EXPECT_EQ(s.numberText, "");
    EXPECT_EQ(run.Keys().AnswerState, 5);
    EXPECT_EQ(run.Keys().Prompt(), "Entrez le nombre de symboles");

    run.Keys().Click(1);
    run.Keys().Click(2);
    EXPECT_EQ(run.KeypadClick(KeyOk), TestAnswered);
    EXPECT_EQ(run.Phase(), RunPhase::Answered);
    EXPECT_EQ(d.Record().Get(MemoryColumn, TypedCountRow), 12);
}

TEST_F(TestRunTest, EscapeDuringTheMemorisationStopsTheSoundsAndClearsTheRecord)
{
    RunDriver d;
    ScriptedRandom random(KnownMaterial(2));
    TestRun& run = d.Load(2, random);
    const size_t opened = d.midi.log.size();
    d.keys.Hold(VK_ESCAPE);
    d.clock.Advance(200);
    EXPECT_EQ(run.Tick(d.clock.now), TestAbandoned);
    EXPECT_EQ(run.Phase(), RunPhase::Abandoned);
    EXPECT_TRUE(d.Record().IsBlank());

    const std::vector<FakeMidiOutput::Entry> stop{{Call::ShortMsg, Short_Message(0x80, 83, 0)},
                                                  {Call::ShortMsg, Short_Message(0x80, 37, 0)},
                                                  {Call::ShortMsg, Short_Message(0x81, 10, 0)},
                                                  {Call::ShortMsg, Short_Message(0x82, 5, 0)},
                                                  {Call::Close}};
    EXPECT_EQ(std::vector<FakeMidiOutput::Entry>(d.midi.log.begin() + static_cast<long>(opened), d.midi.log.end()),
              stop);
    d.keys.Release(VK_ESCAPE);
    d.clock.Advance(5000);
    EXPECT_EQ(run.Tick(d.clock.now), NoRunEvent);
    EXPECT_EQ(run.Phase(), RunPhase::Abandoned);
    EXPECT_EQ(run.KeypadClick(KeyOk), NoRunEvent);
}

TEST_F(TestRunTest, EscapeDuringTheRunLeavesNothingForTheNextTest)
{
    RunDriver d;
    ScriptedRandom random(KnownMaterial(2), [] { return 0.05; });  // tones and patterns
    TestRun& run = d.Load(2, random);
    d.Memorise();
    d.Drive({}, RunDriver::CoarseTickMs, 61000);
    ASSERT_NE(run.PendingTone(), 0) << "a tone sounds when Escape comes";
    ASSERT_GT(d.Record().Get(MemoryColumn, AppearanceRow) + CountMarks(d), 0);

    const size_t before = d.midi.log.size();
    d.keys.recordQueries = true;
    d.keys.Tap(VK_ESCAPE);
    d.clock.Advance(1);
    EXPECT_EQ(run.Tick(d.clock.now), TestAbandoned);
    EXPECT_EQ(run.Phase(), RunPhase::Abandoned);
    EXPECT_TRUE(d.Record().IsBlank());
    EXPECT_EQ(run.Cues(), CueList{});
    // Escape seen once, then asked once more and dropped.
    EXPECT_EQ(std::count(d.keys.queries.begin(), d.keys.queries.end(), VK_ESCAPE), 2);
    EXPECT_EQ(d.keys.queries.back(), VK_ESCAPE);
    const auto messages = std::vector<FakeMidiOutput::Entry>(d.midi.log.begin() + static_cast<long>(before),
                                                             d.midi.log.end());
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0].message, Short_Message(0x80, 83, 0));
    EXPECT_EQ(messages[3].message, Short_Message(0x82, 5, 0));
    EXPECT_EQ(messages[4].call, Call::Close);

    // The next test starts from scratch: no tone pending, count 0, no marks.
    ScriptedRandom next(KnownMaterial(2));
    TestRun& again = d.Load(2, next);
    EXPECT_EQ(again.PendingTone(), 0);
    d.Memorise();
    d.Drive({}, 1, 100);
    EXPECT_EQ(d.Record().Get(MemoryColumn, AppearanceRow), 0);
    EXPECT_EQ(CountMarks(d), 0);
    EXPECT_TRUE(d.RowsWith(7).empty());
    EXPECT_EQ(again.Phase(), RunPhase::Running);
}

// The release of the Escape that closed a window went to no window: the key
// service still takes it as held. Only a key down now ends a run.
TEST_F(TestRunTest, AnEscapeLeftDownByAClosedWindowDoesNotEndTheNextRun)
{
    for (bool reallyDown : {false, true}) {
        SCOPED_TRACE(reallyDown ? "Escape held" : "Escape's release unseen");
        RunDriver d;
        d.keys.Stale(VK_ESCAPE);
        if (reallyDown)
            d.keys.Hold(VK_ESCAPE);
        ScriptedRandom random(KnownMaterial(1));
        TestRun& run = d.Load(1, random);
        d.clock.Advance(1);
        EXPECT_EQ(run.Tick(d.clock.now), reallyDown ? TestAbandoned : NoRunEvent);
        if (reallyDown)
            continue;
        d.Memorise();
        d.Drive({}, RunDriver::CoarseTickMs, 10'000);
        EXPECT_EQ(run.Phase(), RunPhase::Running);
        d.keys.Tap(VK_ESCAPE);
        d.clock.Advance(1);
        EXPECT_EQ(run.Tick(d.clock.now), TestAbandoned) << "a new Escape still ends it";
    }
}

TEST_F(TestRunTest, ARunAcrossTheWrapOfTheTickCountKeepsItsTiming)
{
    RunDriver d(0xFFFFF000u - 5000);  // the count wraps in step 1 of the run... after the memorisation
    ScriptedRandom random(KnownMaterial(2), [] { return 0.05; });
    TestRun& run = d.Load(2, random);
    d.Memorise();
    ASSERT_EQ(run.RunStartTick(), 0xFFFFF000u);
    ToneAnswerer answerer{d, [](int) { return 450u; }};
    EXPECT_EQ(d.Drive(std::ref(answerer)), RunEnded);

    EXPECT_EQ(d.steps.size(), 90u);
    EXPECT_EQ(CountMarks(d), 90);
    EXPECT_EQ(d.Record().SampleIndex, 6001);
    for (int row = 1; row < d.Record().SampleIndex; ++row) {
        ASSERT_GE(d.Record().Get(TimeColumn, row), 30.0 * (row - 1)) << row;
        ASSERT_LE(d.Record().Get(TimeColumn, row), 30.0 * row) << row;
    }
    ASSERT_EQ(answerer.answers.size(), 45u);
    for (const auto& a : answerer.answers)
        EXPECT_EQ(d.Record().Get(ReactionColumn, a.row), 450) << a.row;
    EXPECT_EQ(d.NoteOns(83).front().step, 2);
}

TEST_F(TestRunTest, SlowSamplesLeaveRowsBlankAndSharedRowsKeepTheirAnswers)
{
    {
        RunDriver d;
        ScriptedRandom random(KnownMaterial(1));
        d.Load(1, random);
        d.Memorise();
        d.Drive({}, 45, 4000);  // one sample every 45 ms
        // Rows written: 1, then Int(45k / 30) + 1: 2, 4, 5, 7, 8 ...
        for (int row : {3, 6, 9})
            EXPECT_EQ(d.Record().Type(TimeColumn, row), CellType::Blank) << row;
        for (int row : {1, 2, 4, 5, 7, 8})
            EXPECT_EQ(d.Record().Type(TimeColumn, row), CellType::Int32) << row;
    }
    {
        RunDriver d;
        ScriptedRandom random(KnownMaterial(2));
        d.Load(2, random);
        d.Memorise();
        d.Drive({}, 1, 1000);
        // A press in a row that a later sample writes again stays.
        d.keys.Tap('W');
        const int32_t row = d.Record().SampleIndex;
        d.Drive({}, 1, 1001);
        EXPECT_EQ(d.Record().Get(PressColumn, row), 1);
        d.Drive({}, 1, 1050);
        EXPECT_EQ(d.Record().Get(PressColumn, row), 1);
        EXPECT_EQ(d.Record().Get(TimeColumn, row), 30.0 * row);
    }
}

TEST_F(TestRunTest, TheKeypadAfterTheRunStoresAnswersOrQuitsWithABlankRecord)
{
    for (bool quit : {false, true}) {
        RunDriver d;
        ScriptedRandom random(KnownMaterial(2));
        TestRun& run = d.Load(2, random);
        EXPECT_EQ(run.KeypadClick(KeyOk), NoRunEvent) << "no keypad before the run ends";
        d.Memorise();
        ASSERT_EQ(d.Drive({}, 3), RunEnded);
        EXPECT_EQ(run.Keys().HoveredKey, -1);
        if (quit) {
            EXPECT_EQ(run.KeypadClick(KeyQuit), TestAbandoned);
            EXPECT_EQ(run.Phase(), RunPhase::Abandoned);
            EXPECT_TRUE(d.Record().IsBlank());
            continue;
        }
        for (int answer = 1; answer <= 4; ++answer) {
            run.KeypadClick(answer);
            EXPECT_EQ(run.KeypadClick(KeyOk), NoRunEvent);
        }
        EXPECT_EQ(run.KeypadClick(KeyOk), TestAnswered);
        EXPECT_EQ(run.Phase(), RunPhase::Answered);
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(d.Record().Get(MemoryColumn, k + 5), k);
        EXPECT_EQ(d.Record().Get(MemoryColumn, TypedCountRow), 0);
        EXPECT_EQ(d.Record().Get(MemoryColumn, 4), 15) << "the numbers shown stay for the results";
    }
}

// The pedal keys are the keypad's keys too. What a candidate does with them
// around the end of the run, in ms from the end (when the keypad opens), and
// what the keypad holds a few seconds later.
TEST_F(TestRunTest, OnlyAKeyNewlyDownAfterTheGuardTypesOnTheKeypad)
{
    enum Act { Down, Up, Repeat, Again };  // Again: a repeat the system does not flag
    struct KeyAct {
        int32_t at;  // ms from the end of the run
        Act act;
        uint32_t place;  // the physical key
        int key;         // the keypad key it types
    };
    constexpr uint32_t PadEnter = 104, Pad5 = 84, Pad0 = 90, Row7 = 16, Arrow = 114;
    const auto held = [](uint32_t place, int key, int32_t from, int32_t to, Act how) {
        std::vector<KeyAct> acts{{from, Down, place, key}};
        for (int32_t t = from + 500; t < to; t += 35)
            acts.push_back({t, how, place, key});
        acts.push_back({to, Up, place, key});
        return acts;
    };
    const auto join = [](std::vector<KeyAct> a, const std::vector<KeyAct>& b) {
        a.insert(a.end(), b.begin(), b.end());
        std::stable_sort(a.begin(), a.end(), [](const KeyAct& x, const KeyAct& y) { return x.at < y.at; });
        return a;
    };
    const struct {
        const char* what;
        std::vector<KeyAct> acts;
        const char* entered;
        int16_t question;
    } cases[] = {
        {"Enter held across the end, auto-repeating", held(PadEnter, KeyOk, -800, 3000, Repeat), "0", 1},
        {"Enter held across, repeating unflagged", held(PadEnter, KeyOk, -800, 3000, Again), "0", 1},
        {"a digit held across", held(Pad5, 5, -800, 3000, Repeat), "0", 1},
        {"tapped just before the end", {{-20, Down, Pad5, 5}, {40, Up, Pad5, 5}}, "0", 1},
        {"tapped within the guard", {{200, Down, Pad5, 5}, {260, Up, Pad5, 5}}, "0", 1},
        {"tapped as the guard ends", {{499, Down, Pad5, 5}, {520, Up, Pad5, 5}}, "0", 1},
        {"tapped after the guard", {{500, Down, Pad5, 5}, {560, Up, Pad5, 5}}, "5", 1},
        {"held across, let go, pressed again after the guard",
         {{-500, Down, Pad5, 5}, {100, Up, Pad5, 5}, {700, Down, Pad5, 5}},
         "5",
         1},
        {"held across, let go and pressed again within the guard",
         {{-500, Down, Pad5, 5}, {100, Up, Pad5, 5}, {300, Down, Pad5, 5}, {350, Up, Pad5, 5}},
         "0",
         1},
        {"pressed within the guard and held past it", held(Pad5, 5, 300, 2000, Repeat), "0", 1},
        {"pressed within the guard, let go after it, pressed again",
         {{300, Down, Pad5, 5}, {800, Up, Pad5, 5}, {900, Down, Pad5, 5}, {950, Up, Pad5, 5}},
         "5",
         1},
        {"Enter held across, then one tap of it: one answer",
         join(held(PadEnter, KeyOk, -100, 1100, Repeat), {{1200, Down, PadEnter, KeyOk}, {1250, Up, PadEnter, KeyOk}}),
         "0", 2},
        {"steering on other keys leaves the keys that were let go free",
         join(held(Arrow, -1, -3000, 2000, Repeat),
              {{-900, Down, Pad0, 0}, {-850, Up, Pad0, 0}, {1000, Down, Row7, 7}, {1010, Up, Row7, 7}}),
         "7", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunDriver d;
        ScriptedRandom random(KnownMaterial(2));
        TestRun& run = d.Load(2, random);
        d.Memorise();
        const uint32_t end = d.run->RunStartTick() + TestRun::StepCount * TestRun::StepMs;
        size_t next = 0;
        const auto actUntil = [&](uint32_t now) {
            for (; next < c.acts.size() && TickDiff(now, end) >= c.acts[next].at; ++next) {
                const KeyAct& a = c.acts[next];
                const uint32_t at = end + static_cast<uint32_t>(a.at);
                if (a.act == Up)
                    run.KeypadKeyUp(a.place);
                else
                    run.KeypadKeyDown(a.place, a.key, a.act == Repeat, at);
            }
        };
        ASSERT_EQ(d.Drive([&](uint32_t) { actUntil(d.clock.now); }, RunDriver::CoarseTickMs), RunEnded);
        ASSERT_EQ(d.clock.now, end);
        for (int ms = 0; ms < 4000; ++ms)
            actUntil(++d.clock.now);
        EXPECT_EQ(run.Keys().EnteredText, c.entered);
        EXPECT_EQ(run.Keys().AnswerState, c.question);
        EXPECT_EQ(run.Phase(), RunPhase::Answering);
    }
}

TEST_F(TestRunTest, TheMouseTypesOnTheKeypadFromItsFirstMoment)
{
    RunDriver d;
    ScriptedRandom random(KnownMaterial(1));
    TestRun& run = d.Load(1, random);
    d.Memorise();
    ASSERT_EQ(d.Drive({}, RunDriver::CoarseTickMs), RunEnded);
    EXPECT_EQ(run.KeypadClick(3), NoRunEvent);
    EXPECT_EQ(run.Keys().EnteredText, "3");
    EXPECT_EQ(run.KeypadClick(KeyOk), TestAnswered);
}

}  // namespace
}  // namespace kelvo
