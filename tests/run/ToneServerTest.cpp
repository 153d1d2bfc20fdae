// Epreuve 2's cues played by the real synthesiser output, in real time,
// through a PulseAudio server of the test's own (the same client protocol
// that PipeWire desktops serve), and recorded from its sink: what the
// candidate would hear.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "platform/FluidSynthMidi.h"
#include "run/Tones.h"
#include "support/MonitorRecorder.h"
#include "support/PulseServer.h"
#include "support/ToneAnalysis.h"

namespace kelvo {
namespace {

using namespace std::chrono_literals;
using testing_support::Count_Gaps;
using testing_support::MonitorRecorder;
using testing_support::PowerAt;
using testing_support::PulseClientEnv;
using testing_support::PulseServer;
using testing_support::Rms;
using testing_support::StrongestBetween;
using testing_support::Without_Gaps;
using Clock = MonitorRecorder::Clock;

class ToneServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(GmSoundFontPath))
            GTEST_SKIP() << "no General MIDI soundfont at " << GmSoundFontPath;
        if (PulseServer::Program().empty())
            GTEST_SKIP() << "the pulseaudio program is not installed: the tones were NOT checked on a sound "
                            "server (scripts/install-deps.sh installs it but on desktops that PipeWire serves)";
        Start_Server();
    }

    // A server of its own, found by the synthesiser's output, its sink recorded.
    void Start_Server()
    {
        recorder_.reset();
        env_.reset();
        server_ = std::make_unique<PulseServer>();
        ASSERT_TRUE(server_->Running()) << server_->Error();
        env_ = std::make_unique<PulseClientEnv>(*server_);
        recorder_ = std::make_unique<MonitorRecorder>(server_->Address(), PulseServer::Monitor());
        ASSERT_TRUE(recorder_->Recording()) << recorder_->Error();
    }

    // Sends `cue`, then lets it play for `length`; when the call returned (the
    // first open loads the synthesiser, which takes a while).
    template <typename Cue>
    Clock::time_point Play_For(Cue cue, std::chrono::milliseconds length)
    {
        cue(synth_);
        const Clock::time_point sent = Clock::now();
        std::this_thread::sleep_until(sent + length);
        return sent;
    }

    // What the sink played from `settle` after `from` until `to`, its gaps
    // closed: the stream goes on after a gap where it broke off, and a gap's
    // clicks would blur the pitches. The gaps are counted apart.
    std::vector<float> Heard(Clock::time_point from, Clock::time_point to, std::chrono::milliseconds settle = 150ms)
    {
        return Without_Gaps(recorder_->Between(from + settle, to));
    }

    std::unique_ptr<PulseServer> server_;
    std::unique_ptr<PulseClientEnv> env_;
    std::unique_ptr<MonitorRecorder> recorder_;
    FluidSynthOutput synth_{FluidSynthOutput::Audio::Device};
};

// Every stretch of the scene lasts long enough for the tones' pitches to
// stand clear of the background notes' neighbouring harmonics (a second at
// least, for the low tone's 69 Hz), and is taken a while after the call that
// starts it, so that the tones' attacks and releases fall outside.
TEST_F(ToneServerTest, TheCuesAreHeardAtTheSinkAndTheAnswerSilencesThem)
{
    const auto open = Play_For([](MidiOutput& m) { Open_Midi(m); }, 1300ms);
    ASSERT_EQ(synth_.AudioDriver(), "pulseaudio");
    const auto high = Play_For([](MidiOutput& m) { Play_Tone(m, HighTone); }, 1300ms);
    const auto highAnswer = Play_For([](MidiOutput& m) { Stop_Tone(m); }, 1500ms);
    const auto low = Play_For([](MidiOutput& m) { Play_Tone(m, LowTone); }, 1300ms);
    const auto lowAnswer = Play_For([](MidiOutput& m) { Stop_Tone(m); }, 1500ms);
    const auto end = Play_For([](MidiOutput& m) { Stop_Sounds(m); }, 1300ms);
    const auto last = Clock::now();
    ASSERT_TRUE(recorder_->Wait_For(last, 3s)) << "the sink's sound stopped coming";

    const auto background = Heard(open, high, 300ms);
    const auto highTone = Heard(high, highAnswer);
    const auto afterHigh = Heard(highAnswer, low, 500ms);
    const auto lowTone = Heard(low, lowAnswer);
    const auto afterLow = Heard(lowAnswer, end, 500ms);
    const auto silence = recorder_->Between(end + 1000ms, last);

    EXPECT_GT(Rms(background), 0.01) << "the background notes";
    // A virtual machine whose host holds it up now and then lets a few gaps
    // through (up to 16 seen here); a buffer too short for the machine breaks
    // the sound up hundreds of times in this scene.
    const int gaps = Count_Gaps(recorder_->Between(open + 300ms, end));
    EXPECT_LE(gaps, 50) << "the sound broke off " << gaps << " times";

    constexpr double HighHz = 987.77, LowHz = 69.30;
    // The high tone: its pitch is where the sound rises most above the
    // background, and the answer takes it away.
    EXPECT_NEAR(StrongestBetween(highTone, 100, 5000, 3, background), HighHz, HighHz * 0.03);
    EXPECT_GT(PowerAt(highTone, HighHz), 100 * PowerAt(background, HighHz));
    EXPECT_GT(PowerAt(highTone, HighHz), 100 * PowerAt(afterHigh, HighHz)) << "still sounding after the answer";

    // The low tone: its 69 Hz fundamental, between the background's
    // harmonics, rises with it and falls with the answer.
    EXPECT_GT(PowerAt(lowTone, LowHz), 20 * PowerAt(afterHigh, LowHz));
    EXPECT_GT(PowerAt(lowTone, LowHz), 20 * PowerAt(afterLow, LowHz)) << "still sounding after the answer";

    ASSERT_GT(silence.size(), 0.2 * FluidSynthOutput::SampleRate);
    EXPECT_LT(Rms(silence), 1e-4) << "sound left after Stop_Sounds";
}

TEST_F(ToneServerTest, TheNextTestFindsTheSoundServerAgainAfterItRestarted)
{
    Play_For([](MidiOutput& m) { Open_Midi(m); }, 200ms);
    ASSERT_EQ(synth_.AudioDriver(), "pulseaudio");
    Stop_Sounds(synth_);

    server_.reset();  // between two tests, the desktop's sound server restarts
    Start_Server();
    if (HasFatalFailure())
        return;

    const auto open = Play_For([](MidiOutput& m) { Open_Midi(m); }, 1300ms);
    EXPECT_EQ(synth_.AudioDriver(), "pulseaudio");
    const auto high = Play_For([](MidiOutput& m) { Play_Tone(m, HighTone); }, 1300ms);
    ASSERT_TRUE(recorder_->Wait_For(Clock::now(), 3s)) << "the sink's sound stopped coming";
    const auto background = Heard(open, high, 300ms);
    EXPECT_GT(PowerAt(Heard(high, Clock::now()), 987.77), 100 * PowerAt(background, 987.77));
}

}  // namespace
}  // namespace kelvo
