// Epreuve 1 and Epreuve 2 hold to the record they have always made: a whole
// test, from the same seed and the same candidate, hashed cell by cell with
// everything else the run hands on or shows. The hashes were taken from the
// engine before it learnt to run practice; a change to either test shows here.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

#include "run/Tones.h"
#include "support/RunDriver.h"

namespace kelvo {
namespace {

// FNV-1a over the bytes of whatever is fed to it.
class Hash {
public:
    template <typename T>
    void Add(const T& value)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes)
            h_ = (h_ ^ b) * 0x100000001B3ull;
    }
    void Add(const std::string& text)
    {
        Add(text.size());
        for (char c : text)
            Add(c);
    }
    uint64_t Value() const { return h_; }

private:
    uint64_t h_ = 0xCBF29CE484222325ull;
};

// A candidate on the keyboard who steers each quantity towards its mark, a
// little late and never quite still, answers the tones after a few hundred
// milliseconds (every fourth with the wrong hand) and now and then presses a
// thumb button for nothing.
class Candidate {
public:
    explicit Candidate(RunDriver& d) : d_(d) {}

    void operator()(uint32_t elapsed)
    {
        const IndicatorState& i = d_.Indicators();
        const bool late = (elapsed / 170) % 3 == 0;  // reacts two thirds of the time
        Steer(VK_LEFT, VK_RIGHT, late ? 0 : i.Indic1Tilt * 140);
        Steer(VK_DOWN, VK_UP, late ? 0 : i.Indic1Height);
        Steer('A', 'Q', late ? 0 : -i.Indic2Height);
        Steer('R', VK_NUMPAD0, late ? 0 : i.Indic3Offset);

        if (buttonKey_ && elapsed >= releaseAt_) {
            d_.keys.Release(buttonKey_);
            buttonKey_ = 0;
        }
        const int16_t tone = d_.run->PendingTone();
        if (tone != NoTone && answerAt_ == 0)
            answerAt_ = elapsed + 230 + (tones_ * 131) % 600;
        if (tone != NoTone && elapsed >= answerAt_ && !buttonKey_) {
            const bool right = tones_ % 4 != 3;
            Press((tone == HighTone) == right ? int{'W'} : int{VK_SHIFT}, elapsed);
            ++tones_;
            answerAt_ = 0;
        }
        if (tone == NoTone && elapsed % 23'000 == 9'000 && !buttonKey_)
            Press('W', elapsed);
    }

private:
    // Holds `down` while the quantity is above a small band, `up` while below.
    void Steer(int down, int up, float value)
    {
        d_.keys.Release(down);
        d_.keys.Release(up);
        if (value > 0.7f)
            d_.keys.Hold(down);
        else if (value < -0.7f)
            d_.keys.Hold(up);
    }
    void Press(int key, uint32_t elapsed)
    {
        buttonKey_ = key;
        d_.keys.Hold(key);
        releaseAt_ = elapsed + 90;
    }

    RunDriver& d_;
    int buttonKey_ = 0;
    uint32_t releaseAt_ = 0;
    uint32_t answerAt_ = 0;
    int tones_ = 0;
};

struct Golden {
    int16_t epreuve;
    uint64_t seed;
    uint64_t recordHash;  // the cells, their types and the row cursor
    uint64_t runHash;     // the steps as shown, the MIDI calls, the timing
};

uint64_t RecordHash(const TestRecord& record)
{
    Hash h;
    h.Add(record.SampleIndex);
    for (int row = 1; row <= TestRecord::Rows; ++row)
        for (int column = 0; column < TestRecord::Columns; ++column) {
            h.Add(record.Type(column, row));
            h.Add(std::bit_cast<uint64_t>(record.Get(column, row)));
        }
    return h.Value();
}

TEST(EpreuveGoldenTest, EachTestMakesTheRecordItAlwaysMade)
{
    const Golden cases[] = {
        {1, 20240611, 0xC6DAED60CFF9A30Full, 0x2E6DF9802FDFA843ull},
        {1, 7, 0xC681BE30A7A80F62ull, 0x01B678D2B4F70CFAull},
        {2, 20240611, 0xF7022456F8AD9F87ull, 0xD03F2D7BA12397C1ull},
        {2, 99, 0xE98305FD1F55C58Cull, 0xE36F6BDC6D54B60Dull},
    };
    for (const Golden& c : cases) {
        SCOPED_TRACE(testing::Message() << "Epreuve " << c.epreuve << ", seed " << c.seed);
        RunDriver d;
        MersenneRandom random(c.seed);
        TestRun& run = d.Load(c.epreuve, random);
        ASSERT_EQ(d.Memorise(), RunStarted | StepStarted);
        Candidate candidate(d);
        // Samples 1 to 3 ms apart, and a stall of 75 ms now and then.
        uint32_t n = 0;
        const auto gap = [&n] {
            ++n;
            return n % 997 == 0 ? 75u : 1u + n % 3;
        };
        ASSERT_EQ(d.DriveWithGaps(gap, std::ref(candidate)), RunEnded);
        const std::string prompt = run.Keys().Prompt();
        for (int answer = 0; run.Phase() == RunPhase::Answering; ++answer) {
            run.KeypadClick(answer % 10);
            run.KeypadClick(KeyOk);
        }
        ASSERT_EQ(run.Phase(), RunPhase::Answered);
        const FinishedRun finished = run.TakeFinished();

        Hash h;
        h.Add(finished.NumEpreuve);
        h.Add(prompt);
        for (const RunDriver::StepSeen& s : d.steps) {
            h.Add(s.number);
            h.Add(s.start);
            h.Add(s.frameVisible);
            h.Add(s.frame);
            h.Add(s.numberText);
            h.Add(s.tilt);
            h.Add(s.height1);
            h.Add(s.height2);
            h.Add(s.offset3);
        }
        for (const RunDriver::MidiSeen& m : d.midiSeen) {
            h.Add(m.time);
            h.Add(m.step);
            h.Add(m.entry.call);
            h.Add(m.entry.message);
        }
        const RunTiming& t = finished.timing;
        h.Add(t.samples);
        h.Add(t.samplesPerSecond);
        h.Add(t.longestGapMs);
        h.Add(t.emptyRows);
        h.Add(t.offSteps);
        h.Add(t.worstStepErrorMs);
        h.Add(t.soundPlayed);

        // The candidate did what a test asks of one.
        EXPECT_EQ(d.steps.size(), 90u);
        int presses = 0, answers = 0;
        for (int row = 1; row <= TestRecord::Rows; ++row) {
            presses += finished.Record.Get(PressColumn, row) > 0;
            answers += finished.Record.Get(ToneColumn, row) > 0;
        }
        EXPECT_GT(presses, c.epreuve == 2 ? 10 : -1);
        EXPECT_GT(answers, c.epreuve == 2 ? 10 : -1);
        EXPECT_EQ(answers == 0, c.epreuve == 1);
        EXPECT_EQ(RecordHash(finished.Record), c.recordHash) << std::hex << RecordHash(finished.Record);
        EXPECT_EQ(h.Value(), c.runHash) << std::hex << h.Value();
    }
}

}  // namespace
}  // namespace kelvo
