// A connection to a PulseAudio server (or to the PulseAudio service of a
// PipeWire desktop) run by the client library on a thread of its own: the
// thread's main loop, the connection and one stream, connected with a time
// limit and torn down in the right order.
//
// The callbacks of the stream run on the library's thread with its lock held;
// everything else touching the connection takes the lock (Lock) first.
#pragma once

#include <functional>

using pa_threaded_mainloop = struct pa_threaded_mainloop;
using pa_context = struct pa_context;
using pa_stream = struct pa_stream;

namespace kelvo {

class PulseConnection {
public:
    // Connects to `server` ("unix:/path", or null for the default one that
    // PULSE_SERVER and the client configuration name) and waits until the
    // server answers, fails or `timeoutMs` has passed; see Ready().
    PulseConnection(const char* server, const char* clientName, int timeoutMs);
    ~PulseConnection();
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    // Holds the library's lock for its life.
    class Lock {
    public:
        explicit Lock(PulseConnection& connection);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pa_threaded_mainloop* loop_;
    };

    bool Ready() const { return ready_; }
    pa_context* Context() const { return context_; }

    // Takes `stream` (made on Context(), its callbacks set), has `connect`
    // connect it, and waits until it plays or records; false when it failed
    // or took too long. REQUIRES: Ready(), the lock held, no stream yet.
    bool Open_Stream(pa_stream* stream, const std::function<int(pa_stream*)>& connect);

    // Whether the connection and its stream still work: a server that went
    // away leaves them failed for good. REQUIRES: the lock held.
    bool Working() const;

private:
    // Waits, the lock held, until `done` is true; false when `failed` is
    // first, or after the time limit.
    bool Wait(const std::function<bool()>& done, const std::function<bool()>& failed);

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    int timeoutMs_;
    bool ready_ = false;
};

}  // namespace kelvo
