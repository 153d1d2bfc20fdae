// How late Epreuve 2's tones reach a real sound server: the time from the
// note-on call to the cue's first sound at the sink, over many cues, through
// Kelvo's real output (the FluidSynth synthesiser and its PulseAudio stream,
// PulsePlayback, with the buffer the program asks for).
//
// Method.
// - A private PulseAudio server plays into a null sink: a sound card that
//   plays on the server's monotonic clock, into nothing. PipeWire desktops
//   serve the same client protocol.
// - The sink's monitor is recorded with the PulseAudio client library. Every
//   10 ms the recorder takes a timing snapshot of its stream: how many samples
//   the monitor had received, how many of those the sink still held unplayed,
//   and the server's clock then. So each snapshot says which sample the sink
//   was playing at a known time; the snapshots within half a second of a
//   sample date it (their median; they agree to a tenth of a millisecond).
//   That is the common time base: the steady clock of this process, which is
//   the server's monotonic clock. (Checked against the recording's arrival:
//   the newest sample received is due at most the sink's own buffer ahead.)
// - The output opens as Epreuve 2 opens it, but without the two background
//   notes, so that each cue's first sound stands out of silence. High and low
//   cues take turns, each started at a random moment (never in step with the
//   audio periods): the steady clock is read, Play_Tone called, the cue held
//   150 ms, answered with Stop_Tone, then silence until the next.
// - A cue's onset is its first recorded sample above -60 dBFS after a silent
//   stretch. From the note-on call to that sample the cue's instrument takes
//   its own time, the same on any output (the low cue's bassoon rises slowly):
//   that time is measured once by rendering the cue offline, and taken off.
//   What is left is what the audio path adds: the figure against the target.
// - Dropouts are counted too: runs of exact silence inside a sounding cue,
//   where the server's buffer ran dry before the synthesiser refilled it.
//
//   kelvo_tone_latency_bench [number of cues, default 80]
//
// Prints nothing but a message on standard error when the pulseaudio program
// or the soundfont is missing.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "platform/FluidSynthMidi.h"
#include "platform/PulsePlayback.h"
#include "run/Tones.h"
#include "support/MonitorRecorder.h"
#include "support/Percentile.h"
#include "support/PulseServer.h"
#include "support/ToneAnalysis.h"

namespace {

using namespace kelvo;
using namespace std::chrono_literals;
using testing_support::Count_Gaps;
using testing_support::First_Above;
using testing_support::MonitorRecorder;
using testing_support::Percentile;
using testing_support::PulseClientEnv;
using testing_support::PulseServer;
using Clock = MonitorRecorder::Clock;

constexpr double Rate = FluidSynthOutput::SampleRate;
constexpr float Threshold = 0.001f;  // -60 dBFS
constexpr auto Hold = 150ms;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void Set_Up_Tone_Channel(MidiOutput& midi)
{
    midi.midiOutOpen();
    Set_Controller(midi, 7, 60, 0);
    Set_Controller(midi, 32, 0, 0);
}

// How long the cue takes, from its note-on, to reach the threshold when
// rendered offline: its instrument's own attack.
double Own_Onset_Ms(int16_t tone)
{
    FluidSynthOutput synth(FluidSynthOutput::Audio::Offline);
    Set_Up_Tone_Channel(synth);
    Play_Tone(synth, tone);
    std::vector<float> left, right;
    synth.Render(static_cast<int>(Rate / 10), left, right);
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = 0.5f * (left[i] + right[i]);
    const std::optional<size_t> onset = First_Above(left, Threshold);
    return onset ? static_cast<double>(*onset) * 1000 / Rate : 0;
}

struct Cue {
    int16_t tone;
    Clock::time_point on, off;
};

}  // namespace

int main(int argc, char** argv)
{
    const int cues = argc > 1 ? std::max(2, std::atoi(argv[1])) : 80;
    if (!std::filesystem::exists(GmSoundFontPath)) {
        std::fprintf(stderr, "no General MIDI soundfont at %s: nothing measured\n", GmSoundFontPath);
        return 0;
    }
    if (PulseServer::Program().empty()) {
        std::fprintf(stderr, "the pulseaudio program is not installed: nothing measured\n");
        return 0;
    }
    PulseServer server;
    if (!server.Running()) {
        std::fprintf(stderr, "%s\n", server.Error().c_str());
        return 1;
    }
    PulseClientEnv env(server);
    MonitorRecorder recorder(server.Address(), PulseServer::Monitor());
    if (!recorder.Recording()) {
        std::fprintf(stderr, "%s\n", recorder.Error().c_str());
        return 1;
    }
    const double ownOnsetMs[3] = {0, Own_Onset_Ms(HighTone), Own_Onset_Ms(LowTone)};

    FluidSynthOutput synth(FluidSynthOutput::Audio::Device);
    Set_Up_Tone_Channel(synth);
    if (synth.AudioDriver() != "pulseaudio") {
        std::fprintf(stderr, "the synthesiser did not start on the server (driver \"%s\")\n",
                     synth.AudioDriver().c_str());
        return 1;
    }
    std::this_thread::sleep_for(500ms);

    std::mt19937 random(20240617);
    std::uniform_int_distribution<int> gapUs(330000, 400000);
    std::vector<Cue> played;
    for (int i = 0; i < cues; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(gapUs(random)));
        Cue cue{static_cast<int16_t>(i % 2 == 0 ? HighTone : LowTone), {}, {}};
        cue.on = Clock::now();
        Play_Tone(synth, cue.tone);
        std::this_thread::sleep_until(cue.on + Hold);
        Stop_Tone(synth);
        cue.off = Clock::now();
        played.push_back(cue);
    }
    std::this_thread::sleep_for(300ms);
    if (!recorder.Wait_For(Clock::now(), 3s)) {
        std::fprintf(stderr, "the sink's sound stopped coming\n");
        return 1;
    }

    const std::vector<float> samples = recorder.Samples();
    std::vector<double> latencies;
    int dropouts = 0, unmeasured = 0;
    for (const Cue& cue : played) {
        // Silence before the call, else the last cue's release would be taken for this one.
        const size_t from = recorder.Index_Of(cue.on - 5ms);
        const size_t noteOn = recorder.Index_Of(cue.on);
        const std::optional<size_t> early = First_Above(samples, Threshold, from);
        const std::optional<size_t> onset = First_Above(samples, Threshold, noteOn);
        if (!onset || !early || *early < noteOn || *onset > recorder.Index_Of(cue.off)) {
            ++unmeasured;
            continue;
        }
        latencies.push_back(Ms(recorder.Time_Of(static_cast<double>(*onset)) - cue.on) - ownOnsetMs[cue.tone]);
        const size_t heldFrom = *onset + static_cast<size_t>(Rate / 200), heldTo = recorder.Index_Of(cue.off);
        if (heldFrom < heldTo && heldTo <= samples.size())
            dropouts += Count_Gaps({samples.begin() + static_cast<std::ptrdiff_t>(heldFrom),
                                    samples.begin() + static_cast<std::ptrdiff_t>(heldTo)});
    }
    if (latencies.empty()) {
        std::fprintf(stderr, "no cue was heard at the sink\n");
        return 1;
    }

    std::printf("Epreuve 2's cues through a PulseAudio server (null sink), %d cues\n", cues);
    std::printf("output: %s, buffer of %d ms asked of the server, requests of %d ms, %.0f Hz\n",
                synth.AudioDriver().c_str(), PulsePlayback::BufferMs, PulsePlayback::RequestMs, Rate);
    std::printf("cues measured: %zu (%d not: sound where silence was due)\n", latencies.size(), unmeasured);
    std::printf("note-on to sound at the sink, median: %.1f ms\n", Percentile(latencies, 0.5));
    std::printf("note-on to sound at the sink, 90th percentile: %.1f ms\n", Percentile(latencies, 0.9));
    std::printf("note-on to sound at the sink, worst: %.1f ms\n", Percentile(latencies, 1.0));
    std::printf("note-on to sound at the sink, best: %.1f ms\n", Percentile(latencies, 0.0));
    std::printf("cues' own attack to -60 dBFS, not counted above: high %.1f ms, low %.1f ms\n", ownOnsetMs[HighTone],
                ownOnsetMs[LowTone]);
    std::printf("dropouts during the cues: %d in %.0f s of sound\n", dropouts,
                static_cast<double>(latencies.size()) * Ms(Hold) / 1000);
    std::printf("sink's own buffer, median: %.2f ms\n", recorder.Sink_Latency_Ms());
    std::printf("time map spread (5th to 95th percentile): %.2f ms\n", recorder.Map_Spread_Ms());
    return 0;
}
