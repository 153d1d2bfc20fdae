// Drives a TestRun the way the test window does, on a configuration of its
// own, fake input, a fake clock and a recording MIDI output, and notes what a
// window would have seen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Divers.h"
#include "run/TestRun.h"
#include "support/FakeInput.h"
#include "support/FakeMidi.h"
#include "support/KeyboardCommands.h"
#include "support/ScriptedRandom.h"

namespace kelvo {

// The u that makes Int(k x u) + offset give `value`.
inline double U(int value, double k, int offset = 0)
{
    return ScriptedRandom::For(value, k, offset);
}

// The set-up's draws for a known material: numbers 3, 1, 4, 15 at steps 5, 10,
// 20, 30 (Epreuve 2); target shape 3 in colour 2; distractors of shapes 1, 2,
// 4 .. 10 in the target's colour.
inline std::vector<double> KnownMaterial(int16_t epreuve)
{
    std::vector<double> d;
    if (epreuve == 2) {
        const int values[] = {3, 1, 4, 15};
        const int gaps[] = {5, 5, 10, 10};
        for (int k = 0; k < 4; ++k) {
            d.push_back(U(values[k], k < 3 ? 10 : 100));
            d.push_back(U(gaps[k], 17.5, 4));
        }
    }
    d.push_back(U(3, 10, 1));
    d.push_back(U(2, 3, 1));
    for (int shape : {1, 2, 4, 5, 6, 7, 8, 9, 10}) {
        d.push_back(U(shape, 10, 1));
        d.push_back(U(5, 10, 1));
    }
    return d;
}

class RunDriver {
public:
    struct StepSeen {
        int16_t number;
        uint32_t start;
        bool frameVisible;
        int16_t frame;
        std::string numberText;
        float tilt, height1, height2, offset3;
    };
    struct MidiSeen {
        uint32_t time;
        int16_t step;
        FakeMidiOutput::Entry entry;
    };

    // Every command on the keyboard at sensitivity 10: Shift is the button of
    // command 1 (2), W the button of command 2 (1).
    explicit RunDriver(uint32_t startTick = 1'000'000) : input_(), clock(input_.clock), keys(input_.keys)
    {
        clock.now = startTick;
        testing_support::Every_Command_On_Keyboard(commands);
    }

    TestRun& Load(int16_t epreuve, RandomSource& random)
    {
        run = std::make_unique<TestRun>(epreuve, commands, input_.services, midi, random, clock.now);
        return *run;
    }

    TestRun& Load(const RunPlan& plan, RandomSource& random)
    {
        run = std::make_unique<TestRun>(plan, commands, input_.services, midi, random, clock.now);
        return *run;
    }

    // The memorisation, a tick every millisecond until the run starts (or is
    // abandoned); the events of the last tick.
    unsigned Memorise()
    {
        unsigned events = NoRunEvent;
        for (int ms = 0; ms < 2 * TestRun::MemorisationMs && run->Phase() == RunPhase::Memorising; ++ms) {
            clock.Advance(1);
            events = Note(run->Tick(clock.now));
        }
        return events;
    }

    // A tick for the tests that look at steps, marks, patterns and keys at
    // whole multiples of it, not at every millisecond: a whole run in a fifth
    // of the samples.
    static constexpr uint32_t CoarseTickMs = 5;

    // Samples every `tickMs` until the run ends or is abandoned, or `untilMs`
    // past the run start; `candidate` acts on the keys before each sample.
    unsigned Drive(const std::function<void(uint32_t elapsed)>& candidate = {}, uint32_t tickMs = 1,
                   uint32_t untilMs = 0xFFFFFFFF)
    {
        return DriveWithGaps([tickMs] { return tickMs; }, candidate, untilMs);
    }

    // The same with the wait before each sample given by `gapMs`, as a busy
    // desktop schedules the sampling.
    unsigned DriveWithGaps(const std::function<uint32_t()>& gapMs,
                           const std::function<void(uint32_t elapsed)>& candidate = {}, uint32_t untilMs = 0xFFFFFFFF)
    {
        unsigned events = NoRunEvent;
        while (run->Phase() == RunPhase::Running && Elapsed() < untilMs) {
            clock.Advance(gapMs());
            if (candidate)
                candidate(Elapsed());
            events = Note(run->Tick(clock.now));
        }
        return events;
    }

    uint32_t Elapsed() const { return clock.now - run->RunStartTick(); }

    // Rows of the record where a column holds a value, blank cells left out.
    std::vector<int> RowsWith(int column) const
    {
        std::vector<int> rows;
        for (int r = 1; r <= TestRecord::Rows; ++r)
            if (run->Record().Type(column, r) != CellType::Blank)
                rows.push_back(r);
        return rows;
    }

    // What the run works on, as it stands.
    const TestRecord& Record() const { return run->Record(); }
    const IndicatorState& Indicators() const { return run->Indicators(); }

    std::vector<MidiSeen> NoteOns(int note) const
    {
        std::vector<MidiSeen> out;
        for (const MidiSeen& m : midiSeen)
            if (m.entry.call == FakeMidiOutput::Call::ShortMsg &&
                m.entry.message == (0x90u + 256u * note + 127u * 65536u))
                out.push_back(m);
        return out;
    }

private:
    unsigned Note(unsigned events)
    {
        if (events & StepStarted) {
            const MemoryTasks& t = run->Tasks();
            const IndicatorState& i = run->Indicators();
            steps.push_back({run->StepNumber(), run->StepStartTick(), t.FrameVisible(), t.ShownFrame(), t.NumberText(),
                             i.Indic1Tilt, i.Indic1Height, i.Indic2Height, i.Indic3Offset});
        }
        if (events & (StepStarted | RunEnded))
            markRows = RowsWith(StepMarkColumn);  // the marks of the steps ended so far
        for (size_t i = midiNoted_; i < midi.log.size(); ++i)
            midiSeen.push_back({clock.now, run->StepNumber(), midi.log[i]});
        midiNoted_ = midi.log.size();
        allEvents |= events;
        return events;
    }

    FakeInput input_;
    size_t midiNoted_ = 0;

public:
    CommandConfig commands;
    FakeClock& clock;
    FakeKeyPointer& keys;
    FakeMidiOutput midi;
    std::unique_ptr<TestRun> run;

    std::vector<StepSeen> steps;
    std::vector<MidiSeen> midiSeen;
    std::vector<int> markRows;
    unsigned allEvents = NoRunEvent;
};

}  // namespace kelvo
