// The real program through a whole Epreuve 2, driven by real X input: the
// CPU it uses per second of run, the time from the last answer to the results
// window on screen, and its peak memory (resident set) from its launch to the
// results window.
//
//   xvfb-run -a -s "-screen 0 1024x768x24" kelvo_session_bench <kelvo>
//
// It takes a little more than three minutes: the run goes by the real clock.
// During the run the candidate moves the mouse round and round (command 1),
// the pointer reporting 125 times a second as a common mouse does; they
// answer 0 to everything.
#include <X11/keysym.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <thread>

#include "support/KelvoProcess.h"
#include "support/XTestInput.h"

namespace {

namespace fs = std::filesystem;
using namespace kelvo;
using namespace std::chrono_literals;

// Seconds of CPU the process has used so far.
double Cpu_Seconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    // Fields 3 to 15 after the name; utime and stime are 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stol(field);
        if (i == 15)
            stime = std::stol(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void Click(e2e::XTestInput& x, int sx, int sy)
{
    x.MoveTo({sx, sy});
    std::this_thread::sleep_for(80ms);
    x.ButtonDown(1);
    std::this_thread::sleep_for(80ms);
    x.ButtonUp(1);
    std::this_thread::sleep_for(150ms);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <kelvo>\n", argv[0]);
        return 2;
    }
    WindowWatch screen;
    e2e::XTestInput x;
    if (!screen.Ready() || !x.Ready()) {
        std::fprintf(stderr, "no X server with XTEST at $DISPLAY\n");
        return 1;
    }
    std::string pattern = (fs::temp_directory_path() / "kelvo-session-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    const fs::path program = Install_Program(argv[1], folder);

    KelvoProcess kelvo(program, folder);
    int left = 0, top = 0;
    if (!screen.Wait_For("Kelvo", 30'000) || !screen.Origin_Of("Kelvo", left, top)) {
        std::printf("the menu never came on screen\n");
        return 1;
    }
    std::this_thread::sleep_for(500ms);
    // "Epreuve 2": 584, 306, 129 x 25 on the menu.
    Click(x, left + 584 + 64, top + 306 + 12);
    auto clicked = std::chrono::steady_clock::now();
    // A machine without a sound output asks first: Tab to "Continuer sans les
    // sons", Space presses it, and the test begins from there.
    if (screen.Wait_For("Kelvo\u00a0: Epreuve 2 sans les sons\u00a0?", 1'500)) {
        for (const unsigned long key : {XK_Tab, XK_space}) {
            x.KeyDown(key);
            x.KeyUp(key);
            std::this_thread::sleep_for(100ms);
        }
        clicked = std::chrono::steady_clock::now();
    }

    // Inside the run: from a second after the memorisation to 175 s later,
    // the mouse (command 1) going round a circle as a candidate's hand would.
    std::this_thread::sleep_until(clicked + 6s);
    const double cpuStart = Cpu_Seconds(kelvo.Pid());
    const auto measureStart = std::chrono::steady_clock::now();
    for (int report = 0; std::chrono::steady_clock::now() < clicked + 181s; ++report) {
        const double angle = report * 2 * std::numbers::pi / 250;  // a turn in 2 s
        x.MoveTo({512 + static_cast<int>(100 * std::cos(angle)), 384 + static_cast<int>(100 * std::sin(angle))});
        std::this_thread::sleep_until(measureStart + (report + 1) * 8ms);
    }
    const double cpu = Cpu_Seconds(kelvo.Pid()) - cpuStart;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - measureStart).count();

    // The keypad, centred on the 1024 x 768 screen at (393, 219): "0" at
    // (30, 268) and "Ok" at (158, 268), 49 x 41 each.
    std::this_thread::sleep_until(clicked + 195s);
    const int keyY = 219 + 268 + 20, zeroX = 393 + 30 + 24, okX = 393 + 158 + 24;
    for (int answer = 1; answer <= 4; ++answer) {
        Click(x, zeroX, keyY);
        Click(x, okX, keyY);
    }
    // The last "Ok" opens the results: timed from its release to the window
    // on screen.
    Click(x, zeroX, keyY);
    x.MoveTo({okX, keyY});
    std::this_thread::sleep_for(80ms);
    x.ButtonDown(1);
    std::this_thread::sleep_for(80ms);
    const auto released = std::chrono::steady_clock::now();
    x.ButtonUp(1);
    const bool results = screen.Wait_For("Kelvo : R", 30'000, WindowWatch::Match::Start);
    const double openMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - released).count();
    std::this_thread::sleep_for(3s);  // its graph drawn, its texts scrolling
    kelvo.Kill(SIGTERM);
    fs::remove_all(folder);

    std::printf("the real program through a whole Epreuve 2 (X server, the mouse moving during the run):\n");
    std::printf("CPU per second of run:   %.1f %% of one core (%.1f s of CPU in %.1f s)\n", 100 * cpu / wall, cpu,
                wall);
    if (results)
        std::printf("results window on screen: %.1f ms after the last \"Ok\" (full record)\n", openMs);
    std::printf("peak memory:             %.1f MB resident%s\n", static_cast<double>(kelvo.Peak_Kilobytes()) / 1024,
                results ? "" : " (the results window never came)");
    return results ? 0 : 1;
}
