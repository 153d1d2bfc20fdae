// The synthesiser's sound through a PulseAudio server, or through the
// PulseAudio service of a PipeWire desktop.
//
// The server asks for sound a few milliseconds at a time and the synthesiser
// renders exactly that, on the client library's own thread, at the moment it
// is asked. A note started on the user-interface thread is therefore rendered
// at the next request and queued behind no more than the stream's buffer:
// the time from the note-on call to the sound stays close to BufferMs.
// (FluidSynth's own PulseAudio driver renders a whole period ahead and then
// waits to hand it over, which adds up to a period of delay, and ties the
// server's buffer to that period: too short a buffer breaks the sound up on a
// busy machine, a longer one makes the tones late.)
#pragma once

#include <memory>

using fluid_synth_t = struct _fluid_synth_t;

namespace kelvo {

class PulsePlayback {
public:
    // What the server is asked to keep queued, from the synthesiser to the
    // sound card (about half of it in the card's own buffer). Large enough
    // for the client's thread to be a few milliseconds late without a gap.
    static constexpr int BufferMs = 12;
    // How much the server asks for at a time.
    static constexpr int RequestMs = 2;

    // Connects to the default server (as PULSE_SERVER and the client
    // configuration name it) and starts playing `synth` at `sampleRate`.
    // Playing() is false when no server answers within a few seconds.
    // REQUIRES: `synth` outlives this object.
    PulsePlayback(fluid_synth_t* synth, double sampleRate);
    ~PulsePlayback();  // stops the stream before returning
    PulsePlayback(const PulsePlayback&) = delete;
    PulsePlayback& operator=(const PulsePlayback&) = delete;

    // Whether the stream plays: false when it could not start, and once the
    // server has gone away (a restarted sound server needs a new one).
    bool Playing() const;

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
};

}  // namespace kelvo
