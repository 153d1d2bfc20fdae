/*
 * Renders the tones and the background notes offline, with no sound server, and measures their
 * level and pitch. Each scene is a list of stretches: a fresh synthesiser is opened, and each
 * stretch sends its messages, then renders its length to a mono signal. A tone's own sound is
 * found by rendering the scene with and without it and subtracting one from the other. Other tests
 * check that closing silences every note, that a closed output plays nothing until the next open,
 * and that a missing soundfont leaves a silent output that never loads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/FluidSynthMidi.h"
#include "run/Tones.h"
#include "support/ToneAnalysis.h"

namespace kelvo {
namespace {

using testing_support::Minus;
using testing_support::PeakPowerBetween;
using testing_support::PowerAt;
using testing_support::Rms;
using testing_support::StrongestBetween;

constexpr double Rate = FluidSynthOutput::SampleRate;

// The sound of one scene in stretches, each a mono signal: the test opens the
// output, then for each stretch sends its messages and renders its length.
struct Stretch {
    std::function<void(MidiOutput&)> send;
    double seconds;
};

// Each call builds its own offline synthesiser, so every scene starts with nothing loaded and is
// rendered the same way each time.
std::vector<std::vector<float>> Render(const std::vector<Stretch>& scene)
{
    FluidSynthOutput synth(FluidSynthOutput::Audio::Offline);
    std::vector<std::vector<float>> out;
    for (const Stretch& s : scene) {
        // A stretch with an empty send only lets the sound already playing go on for its length.
        if (s.send)
            s.send(synth);
        std::vector<float> left, right;
        // The length in samples is seconds times the sample rate, truncated toward zero.
        synth.Render(static_cast<int>(s.seconds * Rate), left, right);
        std::vector<float> mono(left.size());
        for (size_t i = 0; i < mono.size(); ++i)
            mono[i] = 0.5f * (left[i] + right[i]);
        out.push_back(std::move(mono));
    }
    return out;
}

// A scene with the tone and the same scene without it; the tone's own sound
// is their difference, the background notes being rendered alike in both.
struct ToneScene {
    std::vector<float> background, attack, tone, release, afterRelease;
};

// The stretches are: open (0.3 s), the cue and its attack (0.05 s), the held tone (0.5 s), the
// answer and its release (0.5 s), and after (0.5 s). The background is the tone-free scene's first
// stretch; every later field is with minus without for that stretch.
ToneScene RenderTone(int16_t tone)
{
    const auto scene = [&](bool withTone) {
        // Both scenes send the same calls in the same order, so the background renders alike in
        // both and cancels out.
        const auto play = [=](MidiOutput& m) {
            if (withTone)
                Play_Tone(m, tone);
        };
        const auto stop = [=](MidiOutput& m) {
            if (withTone)
                Stop_Tone(m);
        };
        return Render({{[](MidiOutput& m) { Open_Midi(m); }, 0.3}, {play, 0.05}, {{}, 0.5}, {stop, 0.5}, {{}, 0.5}});
    };
    const auto with = scene(true);
    const auto without = scene(false);
    return {without[0], Minus(with[1], without[1]), Minus(with[2], without[2]), Minus(with[3], without[3]),
            Minus(with[4], without[4])};
}

class ToneSynthTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(GmSoundFontPath))
            GTEST_SKIP() << "no General MIDI soundfont at " << GmSoundFontPath;
    }
};

TEST_F(ToneSynthTest, OpensOfflineAndTheBackgroundNotesSoundDespiteTheirBankBytes)
{
    FluidSynthOutput synth(FluidSynthOutput::Audio::Offline);
    EXPECT_FALSE(synth.Loaded()) << "nothing loads before the first open";
    const auto scene = Render({{[](MidiOutput& m) { Open_Midi(m); }, 0.5}});
    EXPECT_GT(Rms(scene[0]), 0.01);
}

TEST_F(ToneSynthTest, TheHighToneSoundsNearNineHundredEightyEightHertzUntilAnswered)
{
    const ToneScene s = RenderTone(HighTone);
    // The peak is searched between 100 and 5000 Hz.
    const double peak = StrongestBetween(s.tone, 100, 5000, 3);
    // A 3 % tolerance allows about ±29.6 Hz around 987.77 Hz.
    EXPECT_NEAR(peak, 987.77, 987.77 * 0.03);
    EXPECT_GT(Rms(s.tone), 0.005);
    // Released: gone half a second after the answer.
    EXPECT_LT(Rms(s.afterRelease), Rms(s.tone) * 0.01);
}

TEST_F(ToneSynthTest, TheLowToneCarriesItsSixtyNineHertzFundamentalUntilAnswered)
{
    const ToneScene s = RenderTone(LowTone);
    EXPECT_GT(Rms(s.tone), 0.005);
    // The strongest power in the 67–71 Hz band around the fundamental must be more than 20 times
    // the power at each listed neighbour. This shows the fundamental itself sounding, not just its
    // harmonics.
    const double fundamental = PeakPowerBetween(s.tone, 67, 71);
    for (double neighbour : {50.0, 58.0, 80.0, 90.0})
        EXPECT_GT(fundamental, 20 * PowerAt(s.tone, neighbour)) << neighbour;
    EXPECT_LT(Rms(s.afterRelease), Rms(s.tone) * 0.01);
}

TEST_F(ToneSynthTest, ClosingLetsEveryNoteGoAndReopeningSoundsAgain)
{
    // Stretch 1, a second long, lies between Stop_Sounds and the silence checked in stretch 2.
    // Stretch 3 sends a raw note-on for note 83 to the closed output. Stretch 4 opens the output
    // again.
    const auto scene = Render({{[](MidiOutput& m) {
                                    Open_Midi(m);
                                    Play_Tone(m, HighTone);
                                },
                                0.3},
                               {[](MidiOutput& m) { Stop_Sounds(m); }, 1.0},
                               {{}, 0.3},
                               {[](MidiOutput& m) { m.midiOutShortMsg(Short_Message(0x90, 83, 127)); }, 0.3},
                               {[](MidiOutput& m) {
                                    Open_Midi(m);
                                    Play_Tone(m, HighTone);
                                },
                                0.3}});
    EXPECT_GT(Rms(scene[0]), 0.01);
    EXPECT_LT(Rms(scene[2]), 1e-4) << "silent after Stop_Sounds";
    EXPECT_LT(Rms(scene[3]), 1e-4) << "a closed output plays nothing";
    EXPECT_GT(Rms(scene[4]), 0.01) << "the next test opens it again";
}

TEST(ToneSynth, AMissingSoundFontMakesASilentOutput)
{
    // The soundfont path does not exist, so opening reports false. Every routine is then called
    // anyway, and 4410 rendered samples must be zeros.
    FluidSynthOutput synth(FluidSynthOutput::Audio::Offline, "/nonexistent/none.sf2");
    EXPECT_FALSE(synth.midiOutOpen());
    Open_Midi(synth);
    Play_Tone(synth, HighTone);
    std::vector<float> left, right;
    synth.Render(4410, left, right);
    EXPECT_EQ(Rms(left), 0);
    Stop_Sounds(synth);
    // The output is still not loaded after opening, a cue and Stop_Sounds.
    EXPECT_FALSE(synth.Loaded());
}

}  // namespace
}  // namespace kelvo
