// The embedded General MIDI synthesiser that plays the test's tones: FluidSynth
// with the system's GM soundfont, through the first audio output that starts:
// a PulseAudio server (which PipeWire desktops serve too, see PulsePlayback),
// then FluidSynth's own ALSA and SDL drivers.
//
// Nothing is loaded until the first open; the synthesiser and the soundfont
// then stay loaded for the rest of the program, and a close only lets the
// notes go. Without the soundfont or an audio device the output is silent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/MidiOutput.h"

namespace kelvo {

inline constexpr const char* GmSoundFontPath = "/usr/share/sounds/sf2/default-GM.sf2";

class FluidSynthOutput final : public MidiOutput {
public:
    // Offline renders only on demand (Render), with no audio device: for tests.
    enum class Audio { Device, Offline };

    static constexpr double SampleRate = 44100;
    // ALSA and SDL: 128 frames a period (2.9 ms), three periods: about 9 ms
    // of buffering.
    static constexpr int PeriodSize = 128;
    static constexpr int Periods = 3;

    explicit FluidSynthOutput(Audio audio = Audio::Device, std::string soundFont = GmSoundFontPath);
    ~FluidSynthOutput() override;
    FluidSynthOutput(const FluidSynthOutput&) = delete;
    FluidSynthOutput& operator=(const FluidSynthOutput&) = delete;

    // Loads the synthesiser at the first call; false when it cannot sound.
    bool midiOutOpen() override;
    // Note on/off, controller, program change and pitch bend; the rest is dropped.
    void midiOutShortMsg(uint32_t message) override;
    // Every note released; the synthesiser and its audio stay ready.
    void midiOutClose() override;
    // Loads the synthesiser and starts its audio, as an open would, but
    // leaves the output as it was.
    bool Can_Sound() override;

    bool Loaded() const;
    // "pulseaudio", "alsa" or "sdl2" once one has started; "" otherwise.
    const std::string& AudioDriver() const { return driverName_; }

    // Offline only: the next `frames` stereo frames of what was sent so far.
    void Render(int frames, std::vector<float>& left, std::vector<float>& right);

private:
    struct Synth;
    void Load();
    bool Ready();

    Audio audio_;
    std::string soundFont_;
    std::unique_ptr<Synth> synth_;
    std::string driverName_;
    bool loadTried_ = false;
    bool open_ = false;
};

}  // namespace kelvo
