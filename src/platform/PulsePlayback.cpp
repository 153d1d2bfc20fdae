#include "platform/PulsePlayback.h"

#include <fluidsynth.h>
#include <pthread.h>
#include <pulse/pulseaudio.h>
#include <sched.h>

namespace kelvo {

namespace {

// The priority FluidSynth gives its own audio threads. Where the system does
// not allow it (most desktop users), the thread keeps its normal priority.
constexpr int RealtimePriority = 60;
constexpr pa_usec_t ConnectTimeoutUs = 3 * PA_USEC_PER_SEC;

}  // namespace

struct PulsePlayback::Stream {
    fluid_synth_t* synth;
    pa_sample_spec spec;
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;
    pa_time_event* timeout = nullptr;
    bool started = false;
    bool timedOut = false;
    bool priorityTried = false;

    static void On_State(void* opaque) { pa_threaded_mainloop_signal(static_cast<Stream*>(opaque)->loop, 0); }
    static void On_Context_State(pa_context*, void* opaque) { On_State(opaque); }
    static void On_Stream_State(pa_stream*, void* opaque) { On_State(opaque); }
    static void On_Timeout(pa_mainloop_api*, pa_time_event*, const timeval*, void* opaque)
    {
        static_cast<Stream*>(opaque)->timedOut = true;
        On_State(opaque);
    }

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
        const size_t frameBytes = pa_frame_size(&self->spec);
        const int frames = static_cast<int>(bytes / frameBytes);
        auto* samples = static_cast<float*>(data);
        fluid_synth_write_float(self->synth, frames, samples, 0, 2, samples, 1, 2);
        pa_stream_write(s, data, static_cast<size_t>(frames) * frameBytes, nullptr, 0, PA_SEEK_RELATIVE);
    }

    // Waits, the loop locked, until `ready`; false when it failed or took too long.
    template <typename Ready, typename Failed>
    bool Wait_Until(Ready ready, Failed failed)
    {
        while (!ready()) {
            if (failed() || timedOut)
                return false;
            pa_threaded_mainloop_wait(loop);
        }
        return true;
    }

    // REQUIRES: the loop locked.
    bool Connect()
    {
        const bool connected = Connect_Stream();
        if (timeout)
            pa_threaded_mainloop_get_api(loop)->time_free(timeout);
        timeout = nullptr;
        return connected;
    }

    // REQUIRES: the loop locked.
    bool Connect_Stream()
    {
        pa_proplist* properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Kelvo");
        pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "music");
        context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop), "Kelvo", properties);
        pa_proplist_free(properties);
        if (!context)
            return false;
        pa_context_set_state_callback(context, On_Context_State, this);
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0)
            return false;
        timeout = pa_context_rttime_new(context, pa_rtclock_now() + ConnectTimeoutUs, On_Timeout, this);
        const auto contextReady = [&] { return pa_context_get_state(context) == PA_CONTEXT_READY; };
        const auto contextFailed = [&] { return !PA_CONTEXT_IS_GOOD(pa_context_get_state(context)); };
        if (!Wait_Until(contextReady, contextFailed))
            return false;

        stream = pa_stream_new(context, "Sons de l'épreuve", &spec, nullptr);
        if (!stream)
            return false;
        pa_stream_set_state_callback(stream, On_Stream_State, this);
        pa_stream_set_write_callback(stream, On_Write, this);
        // With PA_STREAM_ADJUST_LATENCY the buffer length is the whole way to
        // the sound card: the server sets the card's own buffer to about half.
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<uint32_t>(-1);
        attr.tlength = static_cast<uint32_t>(pa_usec_to_bytes(BufferMs * PA_USEC_PER_MSEC, &spec));
        attr.minreq = static_cast<uint32_t>(pa_usec_to_bytes(RequestMs * PA_USEC_PER_MSEC, &spec));
        attr.prebuf = static_cast<uint32_t>(-1);
        attr.fragsize = static_cast<uint32_t>(-1);
        if (pa_stream_connect_playback(stream, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr, nullptr) < 0)
            return false;
        const auto streamReady = [&] { return pa_stream_get_state(stream) == PA_STREAM_READY; };
        const auto streamFailed = [&] { return !PA_STREAM_IS_GOOD(pa_stream_get_state(stream)); };
        return Wait_Until(streamReady, streamFailed);
    }

    ~Stream()
    {
        if (!loop)
            return;
        pa_threaded_mainloop_stop(loop);
        if (stream) {
            pa_stream_disconnect(stream);
            pa_stream_unref(stream);
        }
        if (context) {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        pa_threaded_mainloop_free(loop);
    }
};

PulsePlayback::PulsePlayback(fluid_synth_t* synth, double sampleRate)
    : stream_(std::make_unique<Stream>(
          Stream{synth, {PA_SAMPLE_FLOAT32NE, static_cast<uint32_t>(sampleRate), 2}}))
{
    Stream& s = *stream_;
    s.loop = pa_threaded_mainloop_new();
    if (!s.loop || pa_threaded_mainloop_start(s.loop) < 0)
        return;
    pa_threaded_mainloop_lock(s.loop);
    s.started = s.Connect();
    pa_threaded_mainloop_unlock(s.loop);
}

PulsePlayback::~PulsePlayback() = default;

bool PulsePlayback::Playing() const
{
    Stream& s = *stream_;
    if (!s.started)
        return false;
    pa_threaded_mainloop_lock(s.loop);
    const bool playing = PA_CONTEXT_IS_GOOD(pa_context_get_state(s.context)) &&
                         PA_STREAM_IS_GOOD(pa_stream_get_state(s.stream));
    pa_threaded_mainloop_unlock(s.loop);
    return playing;
}

}  // namespace kelvo
