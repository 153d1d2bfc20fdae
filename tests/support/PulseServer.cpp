/*
 * Runs a pulseaudio process of its own in a fresh temporary folder and stops it again. The
 * constructor finds the program, makes the folder, builds the environment and arguments, forks,
 * and in the child sets a parent-death signal, sends the output to server.log and execs. The
 * parent then polls for up to 10 s: if the child has already exited, that is an error with the
 * log's tail; once the native socket accepts a connection, the server is up. Stop sends SIGTERM
 * and then SIGKILL, and the destructor also deletes the folder.
 */
#include "support/PulseServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace kelvo::testing_support {

namespace fs = std::filesystem;

namespace {

using SteadyClock = std::chrono::steady_clock;

// True only when something is listening on the socket. The probe connection is closed straight
// away.
bool Accepts_Connections(const fs::path& socketPath)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socketPath.string();
    // sun_path must also hold the terminating null, so a path of sizeof(sun_path) bytes or more
    // cannot be addressed; it is reported as not accepting rather than cut short.
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return connected;
}

// This process's environment with `replaced` set anew and `removed` gone,
// built before the fork: the child may only make async-signal-safe calls.
std::vector<std::string> Server_Environment(const std::vector<std::pair<std::string, std::string>>& replaced,
                                            const std::vector<std::string>& removed)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool keep = true;
        // An entry is dropped when its name matches any replaced or removed name. Example:
        // HOME=/root is dropped here, and HOME=<folder> is added below, so each replaced name ends
        // up with only its new value.
        for (const auto& [n, v] : replaced)
            keep = keep && name != n;
        for (const std::string& n : removed)
            keep = keep && name != n;
        if (keep)
            env.push_back(entry);
    }
    for (const auto& [n, v] : replaced)
        env.push_back(n + "=" + v);
    return env;
}

// The pointers point into `strings`, which must outlive them and must not change. The list ends in
// a null, as execve requires.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

fs::path PulseServer::Program()
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    // The first executable match wins. An empty PATH entry (as in "a::b") is skipped rather than
    // taken as the current folder.
    while (std::getline(folders, folder, ':')) {
        const fs::path candidate = fs::path(folder) / "pulseaudio";
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

PulseServer::PulseServer()
{
    const fs::path program = Program();
    if (program.empty()) {
        error_ = "the pulseaudio program is not installed";
        return;
    }
    // mkdtemp fills in the XXXXXX in place, so afterwards tmpl holds the path of the folder it
    // created.
    std::string tmpl = (fs::temp_directory_path() / "kelvo-pulse-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        error_ = "no private folder for the server";
        return;
    }
    folder_ = tmpl;
    for (const char* sub : {"runtime", "state", "config"})
        fs::create_directory(folder_ / sub);

    // Nothing outside the folder: no session bus (a desktop's clients must
    // not find this server there), no X display to start one on.
    std::vector<std::string> env = Server_Environment(
        {{"HOME", folder_.string()},
         {"XDG_CONFIG_HOME", (folder_ / "config").string()},
         {"XDG_RUNTIME_DIR", (folder_ / "runtime").string()},
         {"PULSE_RUNTIME_PATH", (folder_ / "runtime").string()},
         {"PULSE_STATE_PATH", (folder_ / "state").string()},
         {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (folder_ / "no-bus").string()}},
        {"DISPLAY", "WAYLAND_DISPLAY", "PULSE_SERVER"});
    // The sink plays what the synthesiser renders as it is: its rate, its format.
    std::vector<std::string> args = {
        program.string(),
        "--daemonize=no",
        "--system=false",
        "--exit-idle-time=-1",
        "--use-pid-file=no",
        "--log-target=stderr",
        "-n",
        std::string("--load=module-null-sink sink_name=") + SinkName +
            " rate=44100 format=float32le channels=2 norewinds=1",
        "--load=module-native-protocol-unix auth-anonymous=1 socket=" + (folder_ / "native").string(),
    };
    std::vector<char*> envp = Pointers(env);
    std::vector<char*> argv = Pointers(args);
    const int log = open((folder_ / "server.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    // Taken before the fork, so that the child can tell whether its parent has already gone.
    const pid_t parent = getpid();

    pid_ = fork();
    if (pid_ == 0) {
        // If the parent died before prctl ran, the death signal will never come; getppid then
        // differs from the parent's pid and the child leaves instead of running as an orphan.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(126);
        dup2(devNull, STDIN_FILENO);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        // execve returns only when it fails. _exit then leaves without running the parent's exit
        // handlers or flushing its buffers in the child.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // The child holds its own duplicates of these descriptors, so the parent's copies are no
    // longer needed.
    close(log);
    close(devNull);
    if (pid_ < 0) {
        error_ = "could not start pulseaudio";
        return;
    }

    const auto start = SteadyClock::now();
    while (SteadyClock::now() - start < std::chrono::seconds(10)) {
        int status = 0;
        // The child has exited and is now reaped. pid_ is set to -1 so that Running is false and
        // Stop sends no signal.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            error_ = "pulseaudio ended as it started:\n" + Log_Tail();
            return;
        }
        // The sink is loaded before the socket: a connection means both are there.
        if (Accepts_Connections(folder_ / "native"))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    error_ = "pulseaudio did not open its socket within 10 s:\n" + Log_Tail();
    // The process may still be alive at this point; Stop ends it so that Running reports false.
    Stop();
}

PulseServer::~PulseServer()
{
    Stop();
    if (!folder_.empty()) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
}

void PulseServer::Stop()
{
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    const auto start = SteadyClock::now();
    int status = 0;
    // Waits up to 3 s for SIGTERM to take effect, then kills the process and blocks until it is
    // reaped.
    while (waitpid(pid_, &status, WNOHANG) != pid_) {
        if (SteadyClock::now() - start > std::chrono::seconds(3)) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
}

std::string PulseServer::Address() const
{
    return "unix:" + (folder_ / "native").string();
}

std::string PulseServer::Log_Tail() const
{
    std::ifstream in(folder_ / "server.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::string tail;
    // Keeps the last 20 lines, or all of them when there are fewer.
    for (size_t i = lines.size() > 20 ? lines.size() - 20 : 0; i < lines.size(); ++i)
        tail += lines[i] + "\n";
    return tail;
}

// Sets PULSE_SERVER to the server's socket and PULSE_COOKIE to a file in its folder, each through
// its own ScopedEnv member.
PulseClientEnv::PulseClientEnv(const PulseServer& server)
    : server_("PULSE_SERVER", server.Address().c_str()), cookie_("PULSE_COOKIE", (server.Folder() / "cookie").c_str())
{
}

}  // namespace kelvo::testing_support
