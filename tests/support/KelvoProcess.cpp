/*
 * Runs the program as a forked child whose runtime and config folders point inside a given home,
 * and reaps it through Kill or Wait_Exit, which record its peak memory and clear the pid. A child
 * started traced stops at its exec. Kill_At_Rename then steps it from one system call to the next
 * with ptrace, reads the target of each rename from its memory, and kills it at the chosen one.
 * WindowWatch keeps its own X connection, hears about the root's children being mapped, and finds
 * windows by title by querying the window tree.
 */
#include "support/KelvoProcess.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace kelvo {

namespace fs = std::filesystem;

namespace {

using SteadyClock = std::chrono::steady_clock;

long Elapsed_Ms(SteadyClock::time_point since)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - since).count();
}

// The window's title: its UTF-8 _NET_WM_NAME, else its WM_NAME.
std::string Title_Of(Display* display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // Asks for up to 1024 32-bit units, and keeps the bytes only if the property really is 8-bit
    // UTF8_STRING. `data` is freed whenever it was returned, whatever its type.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &items, &after, &data) ==
            Success &&
        data && type == utf8 && format == 8)
        title.assign(reinterpret_cast<char*>(data), items);
    if (data)
        XFree(data);
    char* name = nullptr;
    if (title.empty() && XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

bool Titled(Display* display, Window window, const std::string& title, WindowWatch::Match match)
{
    const std::string shown = Title_Of(display, window);
    // Start tests for a prefix: rfind from position 0 can only find `title` at the very start, so
    // "Kelvo" matches "Kelvo - options" but not "About Kelvo".
    return match == WindowWatch::Match::Whole ? shown == title : shown.rfind(title, 0) == 0;
}

bool Viewable(Display* display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Ignores the errors of windows that vanish while they are looked at.
int Ignore_Error(Display*, XErrorEvent*)
{
    return 0;
}

}  // namespace

fs::path Install_Program(const fs::path& program, const fs::path& folder)
{
    const fs::path copy = folder / program.filename();
    fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
    return copy;
}

KelvoProcess::KelvoProcess(const fs::path& executable, const fs::path& home, Trace trace)
{
    const fs::path runtime = home / "runtime";
    const fs::path config = home / "config";
    fs::create_directories(runtime);
    fs::create_directories(config);
    // The XDG base directory rules want the runtime folder accessible to its owner only, and
    // create_directories leaves whatever mode the umask gives.
    fs::permissions(runtime, fs::perms::owner_all);
    pid_ = fork();
    // The parent returns here, and so does a failed fork, which leaves pid_ at -1. Only the child
    // goes on to change its own environment.
    if (pid_ != 0)
        return;
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (trace == Trace::Renames)
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execl(executable.c_str(), executable.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

KelvoProcess::~KelvoProcess()
{
    if (pid_ > 0)
        Kill(SIGKILL);
}

int KelvoProcess::Kill(int signal)
{
    ::kill(pid_, signal);
    int status = 0;
    rusage use{};
    // A traced process reports its stops too; only its end counts.
    while (wait4(pid_, &status, 0, &use) == pid_ && WIFSTOPPED(status))
        ptrace(PTRACE_CONT, pid_, nullptr, reinterpret_cast<void*>(static_cast<long>(WSTOPSIG(status))));
    // ru_maxrss is in kilobytes on Linux and is filled by the final reap.
    peakKb_ = use.ru_maxrss;
    pid_ = -1;
    return status;
}

namespace {

// The text at `address` in the memory of the stopped process `pid`.
std::string Text_At(pid_t pid, unsigned long long address)
{
    std::string text;
    while (text.size() < 4096) {
        // PTRACE_PEEKDATA returns the word itself, so only errno can tell a word equal to -1 from
        // a failure; hence the reset.
        errno = 0;
        const long word = ptrace(PTRACE_PEEKDATA, pid, reinterpret_cast<void*>(address + text.size()), nullptr);
        if (errno != 0)
            break;
        const auto* bytes = reinterpret_cast<const char*>(&word);
        // Each word holds sizeof(long) bytes, 8 on 64-bit Linux. The text ends at the first NUL,
        // even in the middle of a word, or at 4096 bytes.
        for (size_t i = 0; i < sizeof word; ++i) {
            if (bytes[i] == '\0')
                return text;
            text += bytes[i];
        }
    }
    return text;
}

// The file name a rename that `pid` is entering puts a file onto; empty for
// any other system call.
std::string Rename_Target(pid_t pid)
{
    __ptrace_syscall_info info{};
    // Only entry stops carry the arguments, so the exit stop of the same rename yields an empty
    // name and each rename is counted once.
    if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void*>(sizeof info), &info) <= 0 ||
        info.op != PTRACE_SYSCALL_INFO_ENTRY)
        return {};
    int argument = -1;
#ifdef SYS_rename
    if (info.entry.nr == SYS_rename)
        argument = 1;
#endif
    // rename(old, new) has the new path second. renameat and renameat2 take (olddirfd, old,
    // newdirfd, new), so for them it is fourth.
    if (info.entry.nr == SYS_renameat || info.entry.nr == SYS_renameat2)
        argument = 3;
    if (argument < 0)
        return {};
    return fs::path(Text_At(pid, info.entry.args[argument])).filename().string();
}

}  // namespace

bool KelvoProcess::Kill_At_Rename(const std::string& fileName, int n, const std::function<bool()>& done, int timeoutMs)
{
    // Stops come with SIGCHLD: blocked here, it wakes the wait below.
    sigset_t child, previous;
    sigemptyset(&child);
    sigaddset(&child, SIGCHLD);
    // SIGCHLD must be blocked for sigtimedwait to take it from the pending set rather than have it
    // delivered.
    sigprocmask(SIG_BLOCK, &child, &previous);
    const auto start = SteadyClock::now();
    bool started = false;
    int renames = 0;
    bool killed = false;
    for (;;) {
        int status = 0;
        const pid_t got = waitpid(pid_, &status, WNOHANG);
        if (got == 0) {
            // Checked only while the child runs. If done() reports the start-up finished with no
            // matching rename, the wait ends with false.
            if (Elapsed_Ms(start) > timeoutMs || done())
                break;
            const timespec pause{0, 20'000'000};
            // Wakes on the next stop, or after at most 20 ms, so the timeout and done() are
            // rechecked often.
            sigtimedwait(&child, nullptr, &pause);
            continue;
        }
        if (got < 0 || WIFEXITED(status) || WIFSIGNALED(status)) {
            pid_ = -1;
            break;
        }
        int pass = 0;  // the signal that stopped it, handed on
        const int stop = WSTOPSIG(status);
        if (!started && stop == SIGTRAP) {
            started = true;  // the stop at its start: trace its system calls from now on
            // TRACESYSGOOD sets bit 0x80 in the stop signal of system-call stops, which tells them
            // from real SIGTRAPs. EXITKILL kills the child if this process ends first.
            ptrace(PTRACE_SETOPTIONS, pid_, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
        } else if (stop == (SIGTRAP | 0x80)) {
            if (Rename_Target(pid_) == fileName && ++renames == n) {
                Kill(SIGKILL);
                killed = true;
                break;
            }
        } else {
            pass = stop;
        }
        ptrace(PTRACE_SYSCALL, pid_, nullptr, reinterpret_cast<void*>(static_cast<long>(pass)));
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return killed;
}

std::optional<int> KelvoProcess::Wait_Exit(int timeoutMs)
{
    const auto start = SteadyClock::now();
    do {
        int status = 0;
        rusage use{};
        // WNOHANG gives 0 while the child still runs. The do-while checks once even with a timeout
        // of 0.
        if (wait4(pid_, &status, WNOHANG, &use) == pid_) {
            peakKb_ = use.ru_maxrss;
            pid_ = -1;
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (Elapsed_Ms(start) < timeoutMs);
    return std::nullopt;
}

WindowWatch::WindowWatch()
{
    display_ = XOpenDisplay(nullptr);
    if (!display_)
        return;
    XSetErrorHandler(Ignore_Error);
    // SubstructureNotify on the root makes the server report each child of the root being mapped,
    // that is, each top-level window.
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    // Makes the selection take effect before the constructor returns, so no later map is missed.
    XSync(display_, False);
}

WindowWatch::~WindowWatch()
{
    if (display_)
        XCloseDisplay(display_);
}

std::vector<Window> WindowWatch::Windows(const std::string& title, Match match)
{
    std::vector<Window> found;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count))
        return found;
    for (unsigned i = 0; i < count; ++i)
        if (Viewable(display_, children[i]) && Titled(display_, children[i], title, match))
            found.push_back(children[i]);
    if (children)
        XFree(children);
    return found;
}

int WindowWatch::Shown(const std::string& title, Match match)
{
    return static_cast<int>(Windows(title, match).size());
}

bool WindowWatch::Origin_Of(const std::string& title, int& x, int& y)
{
    const std::vector<Window> windows = Windows(title, Match::Whole);
    Window child = 0;
    return !windows.empty() &&
           XTranslateCoordinates(display_, windows.front(), DefaultRootWindow(display_), 0, 0, &x, &y, &child);
}

bool WindowWatch::Wait_For(const std::string& title, int timeoutMs, Match match)
{
    const auto start = SteadyClock::now();
    // The events queued since the last call may be old: the tree tells what
    // is on screen now, the events what comes next.
    while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
    }
    if (Shown(title, match) > 0)
        return true;
    for (;;) {
        while (XPending(display_)) {
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == MapNotify && Titled(display_, event.xmap.window, title, match))
                return true;
        }
        const long left = timeoutMs - Elapsed_Ms(start);
        if (left <= 0)
            return Shown(title, match) > 0;
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        // Sleeps until the connection has data or the time left runs out; XPending then reads what
        // arrived.
        poll(&fd, 1, static_cast<int>(left));
    }
}

}  // namespace kelvo
