#include "test/TestRun.h"

#include <algorithm>

#include "commands/ReadCommands.h"
#include "common/Divers.h"
#include "test/Tones.h"

namespace kelvo {

namespace {

// Columns of the record's time series.
enum : int {
    TimeColumn = 0,
    ToneColumn = 5,      // tone type, at the answer row
    PressColumn = 6,     // button, at the first row of a press
    ReactionColumn = 7,  // reaction time at the answer row; answer row at the tone's row
    StepMarkColumn = 9,
};

bool EscapePressed(KeyPointer& keys)
{
    return keys.GetAsyncKeyState(VK_ESCAPE) != 0;
}

float Sign(float x)
{
    return static_cast<float>((x > 0) - (x < 0));
}

}  // namespace

TestRun::TestRun(InputServices& input, MidiOutput& midi, RandomSource& random)
    : input_(input), midi_(midi), random_(random), epreuve_(NumEpreuve)
{
    keypad_.Reset();

    Record.Clear();
    SampleIndex = 1;
    Indic1Tilt = Indic1Height = Indic3Offset = Indic2Height = 0;
    // A press made before the test (options try-out, an earlier test) is not
    // one of this test's presses.
    FireButton = 0;
    // The keyboard counts time between samples: the wait before the run is not
    // time the keys were held for.
    SampleClockValid = false;

    random_.Seed();
    if (epreuve_ == 2) {
        tasks_.PrepareNumbers(random_);
        Open_Midi(midi_);
    }
    tasks_.PreparePatterns(random_);

    // An Escape pressed before the test does not abandon it; one still held does.
    EscapePressed(input_.keys);
}

unsigned TestRun::MemorisationTick()
{
    if (phase_ != RunPhase::Memorising)
        return NoRunEvent;
    if (EscapePressed(input_.keys)) {
        Abandon(false);
        return TestAbandoned;
    }
    memoriseElapsed_ += MemorisationTickMs;
    if (memoriseElapsed_ < MemorisationTicks * MemorisationTickMs)
        return NoRunEvent;
    StartRun();
    return RunStarted | StepStarted;
}

void TestRun::StartRun()
{
    phase_ = RunPhase::Running;
    chrono_.Start();

    const uint32_t now = input_.clock.GetTickCount();
    runStartTick_ = stepStartTick_ = lastAnswerTick_ = now;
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
    Indic1Tilt = static_cast<float>(0.35 - 0.7 * random_.Next());
    Indic1Tilt = static_cast<float>(Indic1Tilt + 0.05 * Sign(Indic1Tilt));
    Indic1Height = static_cast<float>((0.4 - 0.8 * random_.Next()) * 100);
    Indic1Height = static_cast<float>(Indic1Height + 5.0 * Sign(Indic1Height));
    Indic3Offset = static_cast<float>((0.4 - 0.8 * random_.Next()) * 100);
    Indic3Offset = static_cast<float>(Indic3Offset + 10.0 * Sign(Indic3Offset));
    Indic2Height = static_cast<float>((0.4 - 0.8 * random_.Next()) * 100);
    Indic2Height = static_cast<float>(Indic2Height + 10.0 * Sign(Indic2Height));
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

    if (epreuve_ == 2) {
        tasks_.NumberCue(stepNumber_);
        // "At least" 2000 ms: steps are exactly 2000 ms apart, and a strict
        // comparison would never let a tone come at step 2.
        if (TickDiff(due, lastAnswerTick_) >= ToneGapMs && pendingTone_ == NoTone) {
            const int r = static_cast<int>(15 * random_.Next()) + 1;
            if (r <= 6) {
                pendingTone_ = r <= 3 ? HighTone : LowTone;
                Play_Tone(midi_, pendingTone_);
                toneRow_ = SampleIndex;
                toneStartTick_ = now;
            }
        }
    }
}

unsigned TestRun::Sample()
{
    if (phase_ != RunPhase::Running)
        return NoRunEvent;
    const uint32_t now = input_.clock.GetTickCount();
    const int32_t elapsed = std::max(TickDiff(now, runStartTick_), int32_t{0});
    unsigned events = NoRunEvent;
    // Step k starts 2000 x (k - 1) ms after the run start, however late the
    // sample that notices it: a late sample does not push the later steps back,
    // and a stall longer than a step still ends every step it spanned.
    while (elapsed >= stepNumber_ * StepMs) {
        EndStep(elapsed);
        if (stepNumber_ == StepCount) {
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
    Read_Commands(input_);
    if (EscapePressed(input_.keys)) {
        Abandon(true);
        return;
    }
    if (epreuve_ == 2)
        TakeThumbButton(now);

    const int32_t elapsed = std::max(TickDiff(now, runStartTick_), int32_t{0});
    WriteRow(elapsed);
    SampleIndex = elapsed / RowMs + 1;
}

void TestRun::TakeThumbButton(uint32_t now)
{
    if (FireButton <= 0) {
        pressRow_ = 0;
        return;
    }
    if (pendingTone_ != NoTone) {
        Stop_Tone(midi_);
        lastAnswerTick_ = now;
        Record.SetInt16(ToneColumn, SampleIndex, pendingTone_);
        // A button held before the tone, or pressed on the very sample that
        // started it, answers within the clock's resolution: 1 ms, so that the
        // answer counts as one (a reaction time of 0 reads as no answer).
        Record.SetInt32(ReactionColumn, SampleIndex, std::max(TickDiff(now, toneStartTick_), int32_t{1}));
        // A tone answered in the row it started in keeps its reaction time; the
        // answer row is its own start row.
        if (toneRow_ != SampleIndex)
            Record.SetInt32(ReactionColumn, toneRow_, SampleIndex);
        pendingTone_ = NoTone;
    }
    if (pressRow_ == 0) {
        pressRow_ = SampleIndex;
        Record.SetInt16(PressColumn, SampleIndex, FireButton);
    }
    FireButton = 0;
}

void TestRun::EndStep(int32_t elapsed)
{
    // The sample that ends the step first writes the row it owes the step (the
    // row of the previous sample's time) with the indicators as the candidate
    // left them; the mark then goes on the row where the step ended, which the
    // next deflection writes. Rows in between were a stall and stay blank.
    const int32_t markRow = StepMarkRow(stepNumber_);
    if (SampleIndex < markRow)
        WriteRow(elapsed);
    SampleIndex = markRow;
    Record.SetInt16(StepMarkColumn, SampleIndex, 1);
}

void TestRun::WriteRow(int32_t elapsed)
{
    Record.SetInt32(TimeColumn, SampleIndex, elapsed);
    Record.SetSingle(1, SampleIndex, Indic1Tilt);
    Record.SetSingle(2, SampleIndex, Indic1Height);
    Record.SetSingle(3, SampleIndex, Indic2Height);
    Record.SetSingle(4, SampleIndex, Indic3Offset);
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
    Record.Clear();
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
