#include "run/TestRun.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "commands/ReadCommands.h"
#include "run/Tones.h"

namespace kelvo {

namespace {

bool EscapePressed(KeyPointer& keys)
{
    return keys.GetAsyncKeyState(VK_ESCAPE) != 0;
}

float Sign(float x)
{
    return static_cast<float>((x > 0) - (x < 0));
}

}  // namespace

TestRun::TestRun(int16_t epreuve, const CommandConfig& commands, InputServices& input, MidiOutput& midi,
                 RandomSource& random, uint32_t now)
    : epreuve_(epreuve),
      commands_(commands),
      input_(input),
      midi_(midi),
      random_(random),
      loadTick_(now),
      tasks_(finished_.Record),
      keypad_(finished_.Record)
{
    finished_.NumEpreuve = epreuve;
    keypad_.Reset();
    record_.SampleIndex = 1;

    if (epreuve_ == 2) {
        tasks_.PrepareNumbers(random_);
        timing_.soundPlayed = Open_Midi(midi_);
    }
    tasks_.PreparePatterns(random_);

    // An Escape pressed before the test does not abandon it; one still held does.
    EscapePressed(input_.keys);
}

unsigned TestRun::Tick(uint32_t now)
{
    switch (phase_) {
    case RunPhase::Memorising:
        return Memorise(now);
    case RunPhase::Running:
        return Sample(now);
    default:
        return NoRunEvent;
    }
}

unsigned TestRun::Memorise(uint32_t now)
{
    if (EscapePressed(input_.keys)) {
        Abandon(false);
        return TestAbandoned;
    }
    if (TickDiff(now, loadTick_) < MemorisationMs)
        return NoRunEvent;
    StartRun(now);
    return RunStarted | StepStarted;
}

void TestRun::StartRun(uint32_t now)
{
    phase_ = RunPhase::Running;
    chrono_.Start();

    runStartTick_ = stepStartTick_ = lastAnswerTick_ = lastSampleTick_ = stepBeganTick_ = now;
    tasks_.StartRun(now);
    toneStartTick_ = 0;
    pressRow_ = 0;
    pendingTone_ = NoTone;

    stepNumber_ = 1;
    StartStep(now);
}

void TestRun::DeflectIndicators()
{
    // Thrown away from the mark by at least the added margin, either side.
    IndicatorState& i = indicators_;
    i.Indic1Tilt = static_cast<float>(0.35 - 0.7 * random_.Next());
    i.Indic1Tilt = static_cast<float>(i.Indic1Tilt + 0.05 * Sign(i.Indic1Tilt));
    i.Indic1Height = static_cast<float>((0.4 - 0.8 * random_.Next()) * 100);
    i.Indic1Height = static_cast<float>(i.Indic1Height + 5.0 * Sign(i.Indic1Height));
    i.Indic3Offset = static_cast<float>((0.4 - 0.8 * random_.Next()) * 100);
    i.Indic3Offset = static_cast<float>(i.Indic3Offset + 10.0 * Sign(i.Indic3Offset));
    i.Indic2Height = static_cast<float>((0.4 - 0.8 * random_.Next()) * 100);
    i.Indic2Height = static_cast<float>(i.Indic2Height + 10.0 * Sign(i.Indic2Height));
}

void TestRun::StartStep(uint32_t now)
{
    // The cues are decided on the step's due time, so that a late sample does
    // not change what the run shows; a tone is timed from when it really starts.
    const uint32_t due = runStartTick_ + static_cast<uint32_t>((stepNumber_ - 1) * StepMs);
    stepStartTick_ = due;
    tasks_.HidePattern();
    DeflectIndicators();
    tasks_.PatternCue(random_, due);
    const int32_t dueMs = TickDiff(due, runStartTick_);
    if (tasks_.FrameVisible())
        cues_.flashes.push_back({dueMs, tasks_.ShownFrame() == 1});

    if (epreuve_ == 2) {
        tasks_.NumberCue(stepNumber_);
        if (!tasks_.NumberText().empty())
            cues_.numbers.push_back(dueMs);
        // "At least" 2000 ms: steps are exactly 2000 ms apart, and a strict
        // comparison would never let a tone come at step 2.
        if (TickDiff(due, lastAnswerTick_) >= ToneGapMs && pendingTone_ == NoTone) {
            const int r = static_cast<int>(15 * random_.Next()) + 1;
            if (r <= 6) {
                pendingTone_ = r <= 3 ? HighTone : LowTone;
                Play_Tone(midi_, pendingTone_);
                toneRow_ = record_.SampleIndex;
                toneStartTick_ = now;
                cues_.tones.push_back({TickDiff(now, runStartTick_), pendingTone_});
            }
        }
    }
}

unsigned TestRun::Sample(uint32_t now)
{
    const int32_t elapsed = std::max(TickDiff(now, runStartTick_), int32_t{0});
    chrono_.Follow(elapsed);
    timing_.longestGapMs = std::max(timing_.longestGapMs, TickDiff(now, lastSampleTick_));
    lastSampleTick_ = now;
    unsigned events = NoRunEvent;
    // Step k starts 2000 x (k - 1) ms after the run start, however late the
    // sample that notices it: a late sample does not push the later steps back,
    // and a stall longer than a step still ends every step it spanned.
    while (elapsed >= stepNumber_ * StepMs) {
        EndStep(elapsed);
        stepLengthMs_[static_cast<size_t>(stepNumber_)] = TickDiff(now, stepBeganTick_);
        stepBeganTick_ = now;
        if (stepNumber_ == StepCount) {
            FinishTiming(elapsed);
            EndRun();
            return events | RunEnded;
        }
        ++stepNumber_;
        StartStep(now);
        events |= StepStarted;
    }
    SamplePass(now);
    if (phase_ == RunPhase::Abandoned)
        events |= TestAbandoned;
    return events;
}

void TestRun::SamplePass(uint32_t now)
{
    ++timing_.samples;
    Read_Commands(input_, now, commands_, indicators_, sampling_);
    if (EscapePressed(input_.keys)) {
        Abandon(true);
        return;
    }
    if (epreuve_ == 2)
        TakeThumbButton(now);

    const int32_t elapsed = std::max(TickDiff(now, runStartTick_), int32_t{0});
    WriteRow(elapsed);
    record_.SampleIndex = elapsed / RowMs + 1;
}

void TestRun::TakeThumbButton(uint32_t now)
{
    const int16_t button = indicators_.FireButton;
    if (button <= 0) {
        pressRow_ = 0;
        return;
    }
    const int32_t row = record_.SampleIndex;
    if (pendingTone_ != NoTone) {
        Stop_Tone(midi_);
        lastAnswerTick_ = now;
        record_.SetInt16(ToneColumn, row, pendingTone_);
        // A button held before the tone, or pressed on the very sample that
        // started it, answers within the clock's resolution: 1 ms, so that the
        // answer counts as one (a reaction time of 0 reads as no answer).
        record_.SetInt32(ReactionColumn, row, std::max(TickDiff(now, toneStartTick_), int32_t{1}));
        // A tone answered in the row it started in keeps its reaction time; the
        // answer row is its own start row.
        if (toneRow_ != row)
            record_.SetInt32(ReactionColumn, toneRow_, row);
        pendingTone_ = NoTone;
    }
    if (pressRow_ == 0) {
        pressRow_ = row;
        record_.SetInt16(PressColumn, row, button);
    }
    indicators_.FireButton = 0;
}

void TestRun::EndStep(int32_t elapsed)
{
    // The sample that ends the step first writes the row it owes the step (the
    // row of the previous sample's time) with the indicators as the candidate
    // left them; the mark then goes on the row where the step ended, which the
    // next deflection writes. Rows in between were a stall and stay blank.
    const int32_t markRow = StepMarkRow(stepNumber_);
    if (record_.SampleIndex < markRow)
        WriteRow(elapsed);
    record_.SampleIndex = markRow;
    record_.SetInt16(StepMarkColumn, markRow, 1);
}

void TestRun::WriteRow(int32_t elapsed)
{
    const int32_t row = record_.SampleIndex;
    record_.SetInt32(TimeColumn, row, elapsed);
    record_.SetSingle(TiltColumn, row, indicators_.Indic1Tilt);
    record_.SetSingle(Height1Column, row, indicators_.Indic1Height);
    record_.SetSingle(Height2Column, row, indicators_.Indic2Height);
    record_.SetSingle(Offset3Column, row, indicators_.Indic3Offset);
}

void TestRun::FinishTiming(int32_t elapsed)
{
    timing_.samplesPerSecond = elapsed > 0 ? timing_.samples * 1000.0 / elapsed : 0;
    // The run's rows are those before the last step's mark.
    for (int row = 1; row < StepMarkRow(StepCount); ++row)
        timing_.emptyRows += record_.Type(TimeColumn, row) == CellType::Blank;
    // A step is as long as the time between the samples that began it and the
    // next one; those samples come up to one sampling period after the step's
    // due time, so only a larger difference is the machine's doing.
    const double period = timing_.samplesPerSecond > 0 ? 1000.0 / timing_.samplesPerSecond : 1;
    const int32_t oneSample = std::max(static_cast<int32_t>(std::ceil(period)), int32_t{1});
    for (int step = 1; step <= StepCount; ++step) {
        const int32_t error = std::abs(stepLengthMs_[static_cast<size_t>(step)] - StepMs);
        if (error > oneSample)
            ++timing_.offSteps;
        timing_.worstStepErrorMs = std::max(timing_.worstStepErrorMs, error);
    }
}

void TestRun::EndRun()
{
    // A tone still sounding goes with the background notes, unrecorded.
    if (epreuve_ == 2)
        Stop_Sounds(midi_);
    pendingTone_ = NoTone;
    tasks_.HidePattern();
    phase_ = RunPhase::Answering;
    keypad_.Open(epreuve_);
}

void TestRun::Abandon(bool duringRun)
{
    if (epreuve_ == 2)
        Stop_Sounds(midi_);
    if (duringRun)
        EscapePressed(input_.keys);
    pendingTone_ = NoTone;
    tasks_.HidePattern();
    record_.Clear();
    cues_ = {};
    phase_ = RunPhase::Abandoned;
}

unsigned TestRun::KeypadClick(int key)
{
    if (phase_ != RunPhase::Answering)
        return NoRunEvent;
    switch (keypad_.Click(key)) {
    case KeypadOutcome::Answered:
        phase_ = RunPhase::Answered;
        return TestAnswered;
    case KeypadOutcome::Quit:
        phase_ = RunPhase::Abandoned;
        return TestAbandoned;
    case KeypadOutcome::Continue:
        break;
    }
    return NoRunEvent;
}

}  // namespace kelvo
