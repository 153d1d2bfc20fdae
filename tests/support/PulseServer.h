// A PulseAudio server of the caller's own, for the tests and the benchmarks
// that play through a real sound server: one null sink (a sound card that
// plays on the server's clock into nothing, its sound readable from its
// monitor source) and the native protocol on a socket in a private folder.
// The sink never rewinds: what it has played stays played, as on a PipeWire
// desktop, so that its monitor records a late player's gaps as they sound.
//
// The server runs as the calling user. As root (the test machines) that is
// the user mode all the same, not the system-wide mode: a private folder,
// no shared state, a socket only root can reach; the server's warning that
// it is not meant for root goes to its log with the rest. It is stopped by
// the destructor, and by the kernel when the thread that started it dies
// first, so that a crashed test leaves no server behind.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "support/ScopedEnv.h"

namespace kelvo::testing_support {

class PulseServer {
public:
    static constexpr const char* SinkName = "kelvo_null";

    // The `pulseaudio` program on the PATH; empty when it is not installed.
    static std::filesystem::path Program();

    // Starts the server and waits until it takes connections; see Running().
    PulseServer();
    ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    bool Running() const { return pid_ > 0; }
    // Why it is not running, with the end of its log.
    const std::string& Error() const { return error_; }

    // What a client connects to: "unix:" and the socket's path.
    std::string Address() const;
    static std::string Monitor() { return std::string(SinkName) + ".monitor"; }
    // The private folder: the socket, the server's log and state.
    const std::filesystem::path& Folder() const { return folder_; }

private:
    void Stop();
    std::string Log_Tail() const;

    std::filesystem::path folder_;
    pid_t pid_ = -1;
    std::string error_;
};

// Makes the clients of this process, and so the synthesiser's audio driver,
// find `server` as the default one while it lives.
class PulseClientEnv {
public:
    explicit PulseClientEnv(const PulseServer& server);

private:
    ScopedEnv server_;
    ScopedEnv cookie_;
};

}  // namespace kelvo::testing_support
