/*
 * Runs a PulseAudio main loop on its own thread with a context and at most one stream, and waits
 * under the loop's lock until each is ready, fails or times out. Both state callbacks only signal
 * the loop, which wakes Wait to recheck its conditions. Wait also arms a one-shot timer on the
 * context that marks itself expired and signals in the same way. Any failing step leaves ready_
 * false, and the destructor releases whatever was made.
 */
#include "platform/PulseConnection.h"

#include <pulse/pulseaudio.h>

namespace kelvo {

namespace {

void Signal(pa_threaded_mainloop* loop)
{
    pa_threaded_mainloop_signal(loop, 0);
}

}  // namespace

PulseConnection::PulseConnection(const char* server, const char* clientName, int timeoutMs) : timeoutMs_(timeoutMs)
{
    loop_ = pa_threaded_mainloop_new();
    if (!loop_)
        return;
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, clientName);
    context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), clientName, properties);
    pa_proplist_free(properties);
    // On failure here the loop and any context stay for the destructor to free, and ready_ stays
    // false.
    if (!context_ || pa_threaded_mainloop_start(loop_) < 0)
        return;
    // The lock is held before the callback is set and the connect is made, so no state change can
    // signal until Wait releases the lock to wait.
    Lock lock(*this);
    pa_context_set_state_callback(
        context_, [](pa_context*, void* loop) { Signal(static_cast<pa_threaded_mainloop*>(loop)); }, loop_);
    if (pa_context_connect(context_, server, PA_CONTEXT_NOFLAGS, nullptr) < 0)
        return;
    ready_ = Wait([this] { return pa_context_get_state(context_) == PA_CONTEXT_READY; },
                  [this] { return !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)); });
}

PulseConnection::~PulseConnection()
{
    if (!loop_)
        return;
    // The loop thread is stopped first, so no callback runs while the stream and context are
    // disconnected and released.
    pa_threaded_mainloop_stop(loop_);
    if (stream_) {
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
    }
    if (context_) {
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
    pa_threaded_mainloop_free(loop_);
}

PulseConnection::Lock::Lock(PulseConnection& connection) : loop_(connection.loop_)
{
    pa_threaded_mainloop_lock(loop_);
}

PulseConnection::Lock::~Lock()
{
    pa_threaded_mainloop_unlock(loop_);
}

bool PulseConnection::Open_Stream(pa_stream* stream, const std::function<int(pa_stream*)>& connect)
{
    stream_ = stream;
    if (!stream_)
        return false;
    pa_stream_set_state_callback(
        stream_, [](pa_stream*, void* loop) { Signal(static_cast<pa_threaded_mainloop*>(loop)); }, loop_);
    // A failed connect leaves stream_ set, so the destructor still disconnects and releases it.
    if (connect(stream_) < 0)
        return false;
    return Wait([this] { return pa_stream_get_state(stream_) == PA_STREAM_READY; },
                [this] { return !PA_STREAM_IS_GOOD(pa_stream_get_state(stream_)); });
}

bool PulseConnection::Working() const
{
    return ready_ && PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)) &&
           (!stream_ || PA_STREAM_IS_GOOD(pa_stream_get_state(stream_)));
}

bool PulseConnection::Wait(const std::function<bool()>& done, const std::function<bool()>& failed)
{
    struct Timer {
        pa_threaded_mainloop* loop;
        bool expired = false;
    } timer{loop_};
    const auto expire = [](pa_mainloop_api*, pa_time_event*, const timeval*, void* opaque) {
        auto* t = static_cast<Timer*>(opaque);
        t->expired = true;
        Signal(t->loop);
    };
    pa_time_event* event = pa_context_rttime_new(
        context_, pa_rtclock_now() + static_cast<pa_usec_t>(timeoutMs_) * PA_USEC_PER_MSEC, expire, &timer);
    bool ok = true;
    while (!done()) {
        if (failed() || timer.expired) {
            ok = false;
            break;
        }
        pa_threaded_mainloop_wait(loop_);
    }
    // The timer is freed whatever the outcome, so it cannot fire later on a Timer that has left
    // scope.
    if (event)
        pa_threaded_mainloop_get_api(loop_)->time_free(event);
    return ok;
}

}  // namespace kelvo
