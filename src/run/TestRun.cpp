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
    : TestRun(Epreuve_Plan(epreuve), commands, input, midi, random, now)
{
}

TestRun::TestRun(const RunPlan& plan, const CommandConfig& commands, InputServices& input, MidiOutput& midi,
                 RandomSource& random, uint32_t now)
    : plan_(plan),
      commands_(commands),
      input_(input),
      midi_(midi),
      random_(random),
      loadTick_(now),
      tasks_(finished_.Record),
      keypad_(finished_.Record)
{
    finished_.NumEpreuve = plan.epreuve;
    finished_.plan = plan;
    keypad_.Reset();
    record_.SampleIndex = 1;

    if (plan_.tasks.numbers)
        tasks_.PrepareNumbers(random_, Least_Step_Count(plan_));
    if (plan_.tasks.tones)
        timing_.soundPlayed = Open_Midi(midi_);
    if (plan_.tasks.pattern)
        tasks_.PreparePatterns(random_);

    // An Escape pressed before the test does not abandon it; one still held
    // does, but only if it is down now: a key whose release no window saw
    // (that of the window it closed) must not end every run.
    input_.keys.ReadHeldKeys();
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
    chrono_.Start(plan_.durationMs / 1000);

    runStartTick_ = stepStartTick_ = lastAnswerTick_ = lastSampleTick_ = stepBeganTick_ = now;
    tasks_.StartRun(now);
    toneStartTick_ = 0;
    pressRow_ = 0;
    pendingTone_ = NoTone;

    stepNumber_ = 1;
    stepDueMs_ = 0;
    stepMs_ = plan_.stepMs;
    StartStep(now);
}

void TestRun::DeflectIndicators()
{
    // Thrown away from the mark by at least the added margin, either side; a
    // practice run scales the throw, within the indicator's travel. The
    // quantities of a command not practised stay on their marks and draw nothing.
    const TaskSet& t = plan_.tasks;
    const double scale = plan_.amplitude / 100.0;
    const auto throwTo = [&](float& value, double range, double scaleBy, double margin, float limit) {
        value = static_cast<float>((range - 2 * range * random_.Next()) * scaleBy);
        value = static_cast<float>(value + margin * Sign(value));
        if (plan_.amplitude != TestAmplitude)
            value = std::clamp(static_cast<float>(value * scale), -limit, limit);
    };
    IndicatorState& i = indicators_;
    if (t.stick) {
        i.Indic1Tilt = static_cast<float>(0.35 - 0.7 * random_.Next());
        i.Indic1Tilt = static_cast<float>(i.Indic1Tilt + 0.05 * Sign(i.Indic1Tilt));
        if (plan_.amplitude != TestAmplitude)
            i.Indic1Tilt = std::clamp(static_cast<float>(i.Indic1Tilt * scale), -0.5f, 0.5f);
        throwTo(i.Indic1Height, 0.4, 100, 5.0, 70);
    }
    if (t.pedals)
        throwTo(i.Indic3Offset, 0.4, 100, 10.0, 70);
    if (t.lever)
        throwTo(i.Indic2Height, 0.4, 100, 10.0, 70);
    deflection_ = i;
}

void TestRun::HoldUnpractised()
{
    const TaskSet& t = plan_.tasks;
    if (!t.stick)
        indicators_.Indic1Tilt = indicators_.Indic1Height = 0;
    if (!t.lever)
        indicators_.Indic2Height = 0;
    if (!t.pedals)
        indicators_.Indic3Offset = 0;
}

bool TestRun::StepBroughtBack() const
{
    const TaskSet& t = plan_.tasks;
    const IndicatorState& d = deflection_;
    const IndicatorState& i = indicators_;
    return (!t.stick || (Brought_Back(d.Indic1Tilt, i.Indic1Tilt) && Brought_Back(d.Indic1Height, i.Indic1Height))) &&
           (!t.lever || Brought_Back(d.Indic2Height, i.Indic2Height)) &&
           (!t.pedals || Brought_Back(d.Indic3Offset, i.Indic3Offset));
}

void TestRun::StartStep(uint32_t now)
{
    // The cues are decided on the step's due time, so that a late sample does
    // not change what the run shows; a tone is timed from when it really starts.
    const uint32_t due = runStartTick_ + static_cast<uint32_t>(stepDueMs_);
    stepStartTick_ = due;
    plannedMs_.push_back(std::min(stepMs_, plan_.durationMs - stepDueMs_));
    tasks_.HidePattern();
    DeflectIndicators();
    const int32_t dueMs = TickDiff(due, runStartTick_);
    if (plan_.tasks.pattern) {
        tasks_.PatternCue(random_, due);
        if (tasks_.FrameVisible())
            cues_.flashes.push_back({dueMs, tasks_.ShownFrame() == 1});
    }
    if (plan_.tasks.numbers) {
        tasks_.NumberCue(stepNumber_);
        if (!tasks_.NumberText().empty())
            cues_.numbers.push_back(dueMs);
    }
    if (plan_.tasks.tones) {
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
    // Each step starts when the previous one's planned length is over, counted
    // from the run start however late the sample that notices it: a late
    // sample does not push the later steps back, and a stall longer than a
    // step still ends every step it spanned. The last step ends with the run.
    while (elapsed >= stepDueMs_ + plannedMs_.back()) {
        const int32_t endMs = stepDueMs_ + plannedMs_.back();
        EndStep(endMs, elapsed);
        stepLengthMs_.push_back(TickDiff(now, stepBeganTick_));
        stepBeganTick_ = now;
        if (endMs >= plan_.durationMs)
            return events | FinishRun(elapsed, now);
        if (plan_.pace == PaceRule::Adaptive)
            stepMs_ = Next_Step_Ms(stepMs_, StepBroughtBack());
        stepDueMs_ = endMs;
        ++stepNumber_;
        StartStep(now);
        events |= StepStarted;
    }
    SamplePass(now);
    if (phase_ == RunPhase::Abandoned)
        events |= TestAbandoned;
    return events;
}

unsigned TestRun::FinishRun(int32_t elapsed, uint32_t now)
{
    FinishTiming(elapsed);
    if (plan_.pace == PaceRule::Adaptive) {
        double sum = 0;
        for (size_t step = 1; step < plannedMs_.size(); ++step)
            sum += plannedMs_[step];
        finished_.pace = PaceReached{stepMs_, sum / static_cast<double>(plannedMs_.size() - 1)};
    }
    EndRun(now);
    if (phase_ == RunPhase::Answered)
        return RunEnded | TestAnswered;
    return RunEnded;
}

void TestRun::SamplePass(uint32_t now)
{
    ++timing_.samples;
    Read_Commands(input_, now, commands_, indicators_, sampling_);
    HoldUnpractised();
    if (EscapePressed(input_.keys)) {
        Abandon(true);
        return;
    }
    if (plan_.tasks.tones)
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

void TestRun::EndStep(int32_t endMs, int32_t elapsed)
{
    // The sample that ends the step first writes the row it owes the step (the
    // row of the previous sample's time) with the indicators as the candidate
    // left them; the mark then goes on the row where the step ended, which the
    // next deflection writes. Rows in between were a stall and stay blank.
    const int32_t markRow = MarkRow(endMs);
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
    for (int row = 1; row < MarkRow(plan_.durationMs); ++row)
        timing_.emptyRows += record_.Type(TimeColumn, row) == CellType::Blank;
    // A step is as long as the time between the samples that began it and the
    // next one; those samples come up to one sampling period after the step's
    // due time, so only a larger difference is the machine's doing.
    const double period = timing_.samplesPerSecond > 0 ? 1000.0 / timing_.samplesPerSecond : 1;
    const int32_t oneSample = std::max(static_cast<int32_t>(std::ceil(period)), int32_t{1});
    for (size_t step = 1; step < stepLengthMs_.size(); ++step) {
        const int32_t error = std::abs(stepLengthMs_[step] - plannedMs_[step]);
        if (error > oneSample)
            ++timing_.offSteps;
        timing_.worstStepErrorMs = std::max(timing_.worstStepErrorMs, error);
    }
}

void TestRun::EndRun(uint32_t now)
{
    // A tone still sounding goes with the background notes, unrecorded.
    if (plan_.tasks.tones)
        Stop_Sounds(midi_);
    pendingTone_ = NoTone;
    tasks_.HidePattern();
    if (!plan_.tasks.Asks()) {
        phase_ = RunPhase::Answered;
        return;
    }
    phase_ = RunPhase::Answering;
    keypad_.Open(plan_.tasks.numbers, plan_.tasks.pattern, now);
}

void TestRun::Abandon(bool duringRun)
{
    if (plan_.tasks.tones)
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
    return Outcome(keypad_.Click(key));
}

unsigned TestRun::KeypadKeyDown(uint32_t physicalKey, int key, bool autoRepeat, uint32_t now)
{
    // Seen in every phase: a key down before the keypad opens must be let go first.
    const KeypadOutcome outcome = keypad_.KeyDown(physicalKey, key, autoRepeat, now);
    if (phase_ != RunPhase::Answering)
        return NoRunEvent;
    return Outcome(outcome);
}

unsigned TestRun::Outcome(KeypadOutcome outcome)
{
    switch (outcome) {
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
