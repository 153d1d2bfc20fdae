#include "platform/PulsePlayback.h"

#include <fluidsynth.h>
#include <pthread.h>
#include <pulse/pulseaudio.h>
#include <sched.h>

#include "platform/PulseConnection.h"

namespace kelvo {

namespace {

// The priority FluidSynth gives its own audio threads. Where the system does
// not allow it (most desktop users), the thread keeps its normal priority.
constexpr int RealtimePriority = 60;
constexpr int ConnectTimeoutMs = 3000;

}  // namespace

struct PulsePlayback::Stream {
    fluid_synth_t* synth;
    pa_sample_spec format;  // float stereo at the synthesiser's rate
    bool priorityTried = false;
    bool started = false;
    // Last, so that it stops the library's thread before the rest goes.
    PulseConnection connection{nullptr, "Kelvo", ConnectTimeoutMs};

    // On the client library's thread: renders what the server asks for.
    static void On_Write(pa_stream* s, size_t bytes, void* opaque)
    {
        auto* self = static_cast<Stream*>(opaque);
        if (!self->priorityTried) {
            self->priorityTried = true;
            sched_param param{};
            param.sched_priority = RealtimePriority;
            pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
        }
        void* data = nullptr;
        if (pa_stream_begin_write(s, &data, &bytes) < 0 || !data)
            return;
        const size_t frameBytes = pa_frame_size(&self->format);
        const int frames = static_cast<int>(bytes / frameBytes);
        auto* samples = static_cast<float*>(data);
        fluid_synth_write_float(self->synth, frames, samples, 0, 2, samples, 1, 2);
        pa_stream_write(s, data, static_cast<size_t>(frames) * frameBytes, nullptr, 0, PA_SEEK_RELATIVE);
    }

    bool Start()
    {
        if (!connection.Ready())
            return false;
        PulseConnection::Lock lock(connection);
        pa_proplist* properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "music");
        pa_stream* stream = pa_stream_new_with_proplist(connection.Context(), "Sons de l'épreuve", &format, nullptr,
                                                        properties);
        pa_proplist_free(properties);
        if (stream)
            pa_stream_set_write_callback(stream, On_Write, this);
        // With PA_STREAM_ADJUST_LATENCY the buffer length is the whole way to
        // the sound card: the server sets the card's own buffer to about half.
        pa_buffer_attr attr{};
        attr.maxlength = attr.prebuf = attr.fragsize = static_cast<uint32_t>(-1);
        attr.tlength = static_cast<uint32_t>(pa_usec_to_bytes(BufferMs * PA_USEC_PER_MSEC, &format));
        attr.minreq = static_cast<uint32_t>(pa_usec_to_bytes(RequestMs * PA_USEC_PER_MSEC, &format));
        return connection.Open_Stream(stream, [&](pa_stream* s) {
            return pa_stream_connect_playback(s, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr);
        });
    }
};

PulsePlayback::PulsePlayback(fluid_synth_t* synth, double sampleRate)
    : stream_(
          std::make_unique<Stream>(synth, pa_sample_spec{PA_SAMPLE_FLOAT32NE, static_cast<uint32_t>(sampleRate), 2}))
{
    stream_->started = stream_->Start();
}

PulsePlayback::~PulsePlayback() = default;

bool PulsePlayback::Playing() const
{
    if (!stream_->started)
        return false;
    PulseConnection::Lock lock(stream_->connection);
    return stream_->connection.Working();
}

}  // namespace kelvo
