#include "platform/FluidSynthMidi.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fluidsynth.h>

#include <filesystem>

#include "platform/PulsePlayback.h"

namespace kelvo {

namespace {

// The program keeps no log: FluidSynth's own messages would only clutter the
// console of whoever started it.
void SilenceFluidSynthLog()
{
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
}

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The ALSA library prints its own errors, one screenful when there is no sound
// card. It is loaded with the synthesiser; found at run time, it needs no
// headers of its own.
void SilenceAlsaLog()
{
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (void* symbol = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"))
        reinterpret_cast<SetHandler>(symbol)(IgnoreAlsaError);
}

}  // namespace

struct FluidSynthOutput::Synth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    std::unique_ptr<PulsePlayback> pulse;
    fluid_audio_driver_t* driver = nullptr;
    bool sdlAudioStarted = false;

    ~Synth()
    {
        pulse.reset();
        if (driver)
            delete_fluid_audio_driver(driver);
        if (synth)
            delete_fluid_synth(synth);
        if (settings)
            delete_fluid_settings(settings);
        if (sdlAudioStarted)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // A sound server that went away since the last test may be back.
    bool Sounding()
    {
        if (pulse && !pulse->Playing())
            pulse.reset();
        return pulse || driver;
    }

    // Tries the outputs in order of preference; the name of the one that started.
    std::string StartAudio(double sampleRate)
    {
        auto playback = std::make_unique<PulsePlayback>(synth, sampleRate);
        if (playback->Playing()) {
            pulse = std::move(playback);
            return "pulseaudio";
        }
        for (const char* name : {"alsa", "sdl2"}) {
            const std::string driverName = name;
            if (driverName == "sdl2" && !SDL_WasInit(SDL_INIT_AUDIO)) {
                if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
                    continue;
                sdlAudioStarted = true;
            }
            fluid_settings_setstr(settings, "audio.driver", name);
            driver = new_fluid_audio_driver(settings, synth);
            if (driver)
                return driverName;
        }
        if (sdlAudioStarted) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            sdlAudioStarted = false;
        }
        return {};
    }
};

FluidSynthOutput::FluidSynthOutput(Audio audio, std::string soundFont) : audio_(audio), soundFont_(std::move(soundFont))
{
}

FluidSynthOutput::~FluidSynthOutput() = default;

bool FluidSynthOutput::Loaded() const
{
    return synth_ != nullptr;
}

void FluidSynthOutput::Load()
{
    loadTried_ = true;
    std::error_code error;
    if (!std::filesystem::exists(soundFont_, error))
        return;
    SilenceFluidSynthLog();
    SilenceAlsaLog();

    auto s = std::make_unique<Synth>();
    s->settings = new_fluid_settings();
    if (!s->settings)
        return;
    fluid_settings_setnum(s->settings, "synth.sample-rate", SampleRate);
    // General MIDI banks: the bank-select LSB that the set-up sends is ignored,
    // so every channel keeps bank 0 and its program sounds.
    fluid_settings_setstr(s->settings, "synth.midi-bank-select", "gm");
    // Dry cues: no reverb or chorus tail after an answer.
    fluid_settings_setint(s->settings, "synth.reverb.active", 0);
    fluid_settings_setint(s->settings, "synth.chorus.active", 0);
    fluid_settings_setint(s->settings, "audio.period-size", PeriodSize);
    fluid_settings_setint(s->settings, "audio.periods", Periods);

    s->synth = new_fluid_synth(s->settings);
    if (!s->synth || fluid_synth_sfload(s->synth, soundFont_.c_str(), 1) == FLUID_FAILED)
        return;
    synth_ = std::move(s);
}

// The synthesiser loaded and, for a device, its audio running.
bool FluidSynthOutput::Ready()
{
    if (!loadTried_)
        Load();
    if (!synth_)
        return false;
    // No device at an earlier test may have been plugged in since, a sound
    // server restarted.
    if (audio_ == Audio::Device && !synth_->Sounding())
        driverName_ = synth_->StartAudio(SampleRate);
    return audio_ != Audio::Device || synth_->Sounding();
}

bool FluidSynthOutput::Can_Sound()
{
    return Ready();
}

bool FluidSynthOutput::midiOutOpen()
{
    if (!Ready())
        return false;
    // A fresh start: programs, controllers and voices as after power-on.
    fluid_synth_system_reset(synth_->synth);
    open_ = true;
    return true;
}

void FluidSynthOutput::midiOutShortMsg(uint32_t message)
{
    if (!open_)
        return;
    fluid_synth_t* synth = synth_->synth;
    const int status = static_cast<int>(message & 0xF0);
    const int channel = static_cast<int>(message & 0x0F);
    const int data1 = static_cast<int>((message >> 8) & 0x7F);
    const int data2 = static_cast<int>((message >> 16) & 0x7F);
    switch (status) {
    case 0x80:
        fluid_synth_noteoff(synth, channel, data1);
        break;
    case 0x90:
        if (data2 == 0)
            fluid_synth_noteoff(synth, channel, data1);
        else
            fluid_synth_noteon(synth, channel, data1, data2);
        break;
    case 0xB0:
        fluid_synth_cc(synth, channel, data1, data2);
        break;
    case 0xC0:
        fluid_synth_program_change(synth, channel, data1);
        break;
    case 0xE0:
        fluid_synth_pitch_bend(synth, channel, data1 | (data2 << 7));
        break;
    default:
        break;
    }
}

void FluidSynthOutput::midiOutClose()
{
    if (!open_)
        return;
    fluid_synth_all_notes_off(synth_->synth, -1);
    open_ = false;
}

void FluidSynthOutput::Render(int frames, std::vector<float>& left, std::vector<float>& right)
{
    left.assign(static_cast<size_t>(frames), 0.0f);
    right.assign(static_cast<size_t>(frames), 0.0f);
    if (!synth_ || audio_ != Audio::Offline)
        return;
    fluid_synth_write_float(synth_->synth, frames, left.data(), 0, 1, right.data(), 0, 1);
}

}  // namespace kelvo
