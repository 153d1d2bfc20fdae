// One test, from the memorisation display to the answer keypad, as a machine
// that the test window drives. It never blocks, never waits and never reads a
// clock: every call is handed the time, `now`, and does the little work that
// is due and returns what changed (RunEvent flags). Times are 32-bit
// millisecond counts whose differences go through TickDiff, so a run may
// cross the count's wrap. The memorisation's 5 s, the steps, the tones, the
// patterns and the chronometer all follow `now`; nothing counts timer ticks.
//
// How a window uses it (services from PlatformServices, a random source of
// the test's own):
//   - load: the gains computed, construct it for NumEpreuve on the command
//     configuration with the clock's reading; paint the memorisation panel
//     from Tasks().Target(); from then on call Tick() with the clock's reading
//     as often as it can, at least 1000 times a second.
//   - RunStarted: hide the panel; show the reference marks, the indicators
//     and ChronoLBL.
//   - after each call: repaint what changed: the indicators (Draw_Indicators
//     of Indicators()), the pattern frame (Tasks().FrameVisible(),
//     ShownFrame(), FramePlace(), Frame(k)), NombreLBL (Tasks().NumberText())
//     and ChronoLBL (Chrono().Text(), Chrono().Visible()).
//   - RunEnded: stop calling Tick(); hide the marks, the indicators, the
//     frame and Label1; show the keypad with the normal pointer. Clicks go to
//     KeypadClick(); the mouse looks and the texts come from Keys().
//   - from the load on, every key going down or up goes to KeypadKeyDown()
//     and KeypadKeyUp(), so that a key held as the run ends does not type.
//   - RunEnded with TestAnswered, for a practice run that asks nothing: no
//     keypad; take the outcome at once.
//   - TestAnswered: take the run's outcome (TakeFinished), hand it to the
//     results window and close.
//   - TestAbandoned (Escape, or "Quitter" on the keypad): the sounds are off
//     and the record is cleared; let pending events run once, show the menu
//     and close.
//
// The run owns what it works on: the indicators, the sampling's memory and
// the record, all blank when it is built. Only the command configuration is
// the program's, read and never written.
//
// A test follows its fixed plan (Epreuve_Plan); a practice run follows the
// plan it is given, with the same code: the tasks left out draw nothing, show
// nothing and ask nothing, the indicators of the commands left out stay on
// their marks, and an adaptive pace sets each step's length by Next_Step_Ms.
// A practice run fills the record as a test does, one row per 30 ms from the
// run start, a mark where each step ended; the run is as long as its plan, so
// its rows end there and its marks count its steps.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/Divers.h"
#include "common/FinishedRun.h"
#include "common/RunTiming.h"
#include "common/TestRecord.h"
#include "common/Ticks.h"
#include "platform/InputServices.h"
#include "platform/MidiOutput.h"
#include "run/Chronometer.h"
#include "run/Keypad.h"
#include "run/MemoryTasks.h"
#include "run/RandomSource.h"

namespace kelvo {

enum class RunPhase {
    Memorising,  // the target pattern is shown for MemorisationMs
    Running,     // the steps (90 in a test); each Tick() samples
    Answering,   // the keypad
    Answered,    // the last answer is stored; the results take over
    Abandoned,   // Escape or "Quitter": record cleared, back to the menu
};

// What a call changed, as bit flags; several may come at once.
enum RunEvent : unsigned {
    NoRunEvent = 0,
    RunStarted = 1u << 0,     // the run began (step 1 has started too)
    StepStarted = 1u << 1,    // new deflection; the frame and the number may have changed
    RunEnded = 1u << 2,       // the last step is over; the keypad is open
    TestAnswered = 1u << 3,   // the last answer is stored
    TestAbandoned = 1u << 4,  // the sounds are off and the record is cleared
};

class TestRun {
public:
    static constexpr int32_t MemorisationMs = 5000;
    static constexpr int16_t StepCount = 90;
    static constexpr int32_t StepMs = 2000;
    static constexpr int32_t ToneGapMs = 2000;  // from an answer to the next tone
    static constexpr int32_t RowMs = TestRecord::RowMs;

    // The row that marks the end of a step that ends `endMs` after the run
    // start: the 30-ms row in which the next step starts. In a test step k
    // ends at 2000 x k ms; the ninetieth mark is row 6001, just past the 6000
    // rows the figures read.
    static constexpr int32_t MarkRow(int32_t endMs) { return endMs / RowMs + 1; }
    static constexpr int32_t StepMarkRow(int step) { return MarkRow(step * StepMs); }

    // The test window's load, for the test `epreuve` (NumEpreuve) on `commands`:
    // blank record, row cursor 1, indicators and FireButton 0, the random
    // material drawn, the MIDI output opened with its background notes
    // (Epreuve 2 only; Epreuve 1 makes no MIDI call at all), the keys held
    // read anew from the system (KeyPointer::ReadHeldKeys), a pending Escape
    // press forgotten. `now` is the time of the load: the memorisation lasts
    // MemorisationMs from it.
    TestRun(int16_t epreuve, const CommandConfig& commands, InputServices& input, MidiOutput& midi,
            RandomSource& random, uint32_t now);
    // The same for any plan: numbers drawn when it has them, the MIDI output
    // opened only when it has tones, the patterns drawn only when it has the
    // pattern. REQUIRES: Valid_Plan(plan).
    TestRun(const RunPlan& plan, const CommandConfig& commands, InputServices& input, MidiOutput& midi,
            RandomSource& random, uint32_t now);
    TestRun(const TestRun&) = delete;
    TestRun& operator=(const TestRun&) = delete;

    // The run brought to `now`, which never goes back. During the
    // memorisation: Escape abandons; once MemorisationMs have passed since the
    // load, the run and its first step start (and nothing is sampled yet).
    // During the run, one pass of the sampling: the chronometer brought to
    // `now`; the end of the step and the start of the next when the step's
    // 2000 ms are over (steps are anchored to the run start); then the
    // commands read, Escape, the thumb buttons and the record row. Does
    // nothing in other phases.
    unsigned Tick(uint32_t now);

    // A click on keypad key 0..12 while Answering: TestAnswered after the last
    // answer, TestAbandoned on "Quitter".
    unsigned KeypadClick(int key);
    // A keyboard key went down or up at `now`, in any phase from the load on
    // (Keypad::KeyDown, KeyUp): while Answering a key newly down after the
    // keypad's guard types on it as KeypadClick(key) would.
    unsigned KeypadKeyDown(uint32_t physicalKey, int key, bool autoRepeat, uint32_t now);
    void KeypadKeyUp(uint32_t physicalKey) { keypad_.KeyUp(physicalKey); }

    RunPhase Phase() const { return phase_; }
    int16_t Epreuve() const { return plan_.epreuve; }
    const RunPlan& Plan() const { return plan_; }
    int16_t StepNumber() const { return stepNumber_; }  // 1..90 once running
    int32_t StepLengthMs() const { return stepMs_; }    // the current step's planned length
    int16_t PendingTone() const { return pendingTone_; }
    uint32_t RunStartTick() const { return runStartTick_; }
    uint32_t StepStartTick() const { return stepStartTick_; }  // when the step was due

    // The sampling's statistics, complete once the run has ended.
    const RunTiming& Timing() const { return finished_.timing; }
    const TestRecord& Record() const { return finished_.Record; }
    // The cues shown and played so far.
    const CueList& Cues() const { return cues_; }
    const IndicatorState& Indicators() const { return indicators_; }
    const SamplingMemory& Sampling() const { return sampling_; }

    // The test, its record and its timing, handed on once the last answer is
    // stored. REQUIRES: Phase() == RunPhase::Answered. The run is spent
    // afterwards: nothing may be asked of it but its phase.
    FinishedRun TakeFinished() { return std::move(finished_); }
    const MemoryTasks& Tasks() const { return tasks_; }
    const Chronometer& Chrono() const { return chrono_; }
    Keypad& Keys() { return keypad_; }

private:
    unsigned Memorise(uint32_t now);
    unsigned Sample(uint32_t now);
    void StartRun(uint32_t now);
    void StartStep(uint32_t now);
    void EndStep(int32_t endMs, int32_t elapsed);
    void WriteRow(int32_t elapsed);
    void EndRun(uint32_t now);
    void SamplePass(uint32_t now);
    void TakeThumbButton(uint32_t now);
    void Abandon(bool duringRun);
    void DeflectIndicators();
    void HoldUnpractised();
    bool StepBroughtBack() const;
    void FinishTiming(int32_t elapsed);
    unsigned FinishRun(int32_t elapsed, uint32_t now);
    unsigned Outcome(KeypadOutcome outcome);

    RunPlan plan_;
    const CommandConfig& commands_;
    InputServices& input_;
    MidiOutput& midi_;
    RandomSource& random_;

    RunPhase phase_ = RunPhase::Memorising;
    uint32_t loadTick_;

    uint32_t runStartTick_ = 0;
    uint32_t stepStartTick_ = 0;
    int16_t stepNumber_ = 0;
    int16_t pendingTone_ = 0;
    uint32_t toneStartTick_ = 0;
    int32_t toneRow_ = 0;
    uint32_t lastAnswerTick_ = 0;
    int32_t pressRow_ = 0;  // 0: no button pressed

    // The record and the timing, in the value the run hands on.
    FinishedRun finished_;
    TestRecord& record_ = finished_.Record;
    RunTiming& timing_ = finished_.timing;
    CueList& cues_ = finished_.cues.emplace();
    IndicatorState indicators_;
    SamplingMemory sampling_;

    uint32_t lastSampleTick_ = 0;
    uint32_t stepBeganTick_ = 0;  // when the sample that began the step came
    int32_t stepDueMs_ = 0;       // when the current step began, since the run start
    int32_t stepMs_ = 0;          // its planned length
    IndicatorState deflection_;   // where the step threw the indicators
    // By step [1..]: its planned length, and its length as sampled.
    std::vector<int32_t> plannedMs_{0};
    std::vector<int32_t> stepLengthMs_{0};

    MemoryTasks tasks_;
    Chronometer chrono_;
    Keypad keypad_;
};

}  // namespace kelvo
