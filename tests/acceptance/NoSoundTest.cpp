// An Epreuve 2 on a machine that cannot sound: no soundfont, or no audio
// device. The program asks first; the candidate goes on without the tones.
// The real synthesiser output is silent, and the test runs to its results
// with every tone recorded and timed as usual; the results give no tone
// figure of it.
#include <gtest/gtest.h>

#include <QLabel>
#include <filesystem>
#include <string>

#include "FastSession.h"
#include "common/Divers.h"
#include "platform/FluidSynthMidi.h"
#include "results/ResultFigures.h"
#include "results/window/ResultatForm.h"
#include "settings/Settings.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "ui/SkinnedWindow.h"

namespace kelvo {
namespace {

using testing_support::ScopedEnv;
using testing_support::TempDir;

// Every audio driver the synthesiser tries finds nothing.
struct NoAudioDevice {
    ScopedEnv pulse{"PULSE_SERVER", "unix:/nonexistent/kelvo-no-pulse"};
    ScopedEnv pulseSpawn{"PULSE_NO_SPAWN", "1"};
    ScopedEnv alsa{"ALSA_CONFIG_PATH", "/nonexistent/kelvo-no-alsa.conf"};
    ScopedEnv sdl{"SDL_AUDIODRIVER", "kelvo-no-such-driver"};
};

void Run_Silent_Epreuve_Two(FluidSynthOutput& synth)
{
    TempDir dir;
    Set_Program_Path(dir / "kelvo");
    FastSession session(synth);
    constexpr uint32_t reactionMs = 400;

    for (int test = 1; test <= 2; ++test) {
        SCOPED_TRACE("test " + std::to_string(test));
        ASSERT_TRUE(session.Run_To_Keypad(2, reactionMs));
        EXPECT_EQ(session.SilentQuestions(), test) << "asked before the test, and the candidate went on";
        EXPECT_TRUE(synth.AudioDriver().empty()) << "a driver started: " << synth.AudioDriver();
        ASSERT_GT(session.TonesAnswered(), 0);
        const int tones = session.TonesAnswered();
        ResultatForm* results = session.Answer_Keypad();
        ASSERT_NE(results, nullptr);
        // The presses answered no tone that was heard: the tone line gives no
        // figure, while the record keeps every answer as the engine made it.
        EXPECT_EQ(results->MoyenneLBL(5)->text(), Caption_Text(SilentToneCaption));
        const RunFigures figures = Run_Figures(results->Finished());
        ASSERT_TRUE(figures.tones);
        EXPECT_EQ(figures.tones->meanReactionMs, static_cast<int32_t>(reactionMs));
        EXPECT_EQ(figures.tones->answeredTones, tones);
        EXPECT_EQ(figures.tones->toneErrors, 0);
        EXPECT_TRUE(results->MemoireLBL(2)->text().contains("nombre d'erreurs: 0"));
        // The reaction time was not a reaction to a sound: the window says so.
        EXPECT_TRUE(results->NoticeLBL()->isVisible());
        EXPECT_EQ(results->NoticeLBL()->text(), "Attention\u00a0: les sons n'ont pas pu être joués");
        ASSERT_TRUE(session.Back_To_Menu(results));
    }
}

TEST(NoSound, WithoutTheSoundFontEpreuveTwoRunsSilentlyToItsResults)
{
    FluidSynthOutput synth(FluidSynthOutput::Audio::Device, "/nonexistent/kelvo-none.sf2");
    Run_Silent_Epreuve_Two(synth);
    EXPECT_FALSE(synth.Loaded());
}

TEST(NoSound, WithoutAnAudioDeviceEpreuveTwoRunsSilentlyToItsResults)
{
    if (!std::filesystem::exists(GmSoundFontPath))
        GTEST_SKIP() << "no General MIDI soundfont at " << GmSoundFontPath;
    NoAudioDevice none;
    FluidSynthOutput synth(FluidSynthOutput::Audio::Device, GmSoundFontPath);
    Run_Silent_Epreuve_Two(synth);
    EXPECT_TRUE(synth.Loaded()) << "the soundfont was there: the synthesiser should have loaded";
}

}  // namespace
}  // namespace kelvo
