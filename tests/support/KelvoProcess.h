// The real program as a separate process on the X server of $DISPLAY, for the
// tests and the benchmarks that need the whole of it: installed in a folder of
// its own (its settings file lives beside it), started, watched until its
// window is on screen, and ended.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using XDisplay = struct _XDisplay;

namespace kelvo {

// A copy of `program` in `folder`, where its settings file will be; its path.
std::filesystem::path Install_Program(const std::filesystem::path& program, const std::filesystem::path& folder);

class KelvoProcess {
public:
    enum class Trace { None, Renames };

    // Starts `executable` on the xcb platform, with its lock and its user
    // folders inside `home`, so that copies started elsewhere do not count.
    // Traced, it waits for Kill_At_Rename to let it run.
    KelvoProcess(const std::filesystem::path& executable, const std::filesystem::path& home, Trace trace = Trace::None);
    ~KelvoProcess();  // kills and reaps it if it still runs
    KelvoProcess(const KelvoProcess&) = delete;
    KelvoProcess& operator=(const KelvoProcess&) = delete;

    pid_t Pid() const { return pid_; }
    bool Started() const { return pid_ > 0; }

    // Sends `signal` and reaps the process; its wait status.
    int Kill(int signal);
    // For a process started with Trace::Renames: runs it until it is about to
    // rename a file onto one named `fileName` for the `n`-th time, and kills
    // it there (SIGKILL), the new file written but not yet in place. False
    // when it did not get that far: it ended, `done()` (asked whenever it is
    // idle) said it had started up, or `timeoutMs` went by.
    bool Kill_At_Rename(const std::string& fileName, int n, const std::function<bool()>& done, int timeoutMs);
    // Its wait status once it has ended, or nothing after `timeoutMs`.
    std::optional<int> Wait_Exit(int timeoutMs);
    // Its peak resident memory in kilobytes, known once it has been reaped.
    long Peak_Kilobytes() const { return peakKb_; }

private:
    pid_t pid_ = -1;
    long peakKb_ = 0;
};

// The top-level windows of the X server, watched as they come and go.
class WindowWatch {
public:
    WindowWatch();  // connects to $DISPLAY
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    bool Ready() const { return display_ != nullptr; }

    enum class Match { Whole, Start };

    // How many windows titled `title` are on screen now.
    int Shown(const std::string& title, Match match = Match::Whole);
    // Waits until a window titled `title` is on screen; whether it came.
    bool Wait_For(const std::string& title, int timeoutMs, Match match = Match::Whole);
    // Where the client area of the first window titled `title` on screen
    // lies, in screen pixels; false when there is none.
    bool Origin_Of(const std::string& title, int& x, int& y);

private:
    std::vector<unsigned long> Windows(const std::string& title, Match match);

    XDisplay* display_ = nullptr;
};

}  // namespace kelvo
