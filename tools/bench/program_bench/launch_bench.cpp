// How long the real program takes from its launch to its menu on screen (the
// menu window mapped on the X server), at a first start (no settings file:
// it is written) and at a later start (it is read).
//
//   xvfb-run -a -s "-screen 0 1024x768x24" kelvo_launch_bench <kelvo> [starts of each kind, default 5]
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/KelvoProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace kelvo;
using SteadyClock = std::chrono::steady_clock;

// Milliseconds from the launch in `folder` to the menu on screen; -1 if it
// never came.
double Time_To_Menu(WindowWatch& screen, const fs::path& program, const fs::path& folder)
{
    const auto start = SteadyClock::now();
    KelvoProcess kelvo(program, folder);
    if (!screen.Wait_For("Kelvo", 30'000))
        return -1;
    const double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
    kelvo.Kill(SIGTERM);
    return ms;
}

void Print(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-28s median %6.1f ms   worst %6.1f ms   (%zu starts)\n", what, ms[ms.size() / 2], ms.back(),
                ms.size());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <kelvo> [starts]\n", argv[0]);
        return 2;
    }
    const int starts = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    WindowWatch screen;
    if (!screen.Ready()) {
        std::fprintf(stderr, "no X server at $DISPLAY\n");
        return 1;
    }

    std::vector<double> first, later;
    for (int i = 0; i < starts; ++i) {
        std::string pattern = (fs::temp_directory_path() / "kelvo-launch-XXXXXX").string();
        const fs::path folder = mkdtemp(pattern.data());
        const fs::path program = Install_Program(argv[1], folder);
        first.push_back(Time_To_Menu(screen, program, folder));
        later.push_back(Time_To_Menu(screen, program, folder));
        fs::remove_all(folder);
        if (first.back() < 0 || later.back() < 0) {
            std::printf("the menu never came on screen\n");
            return 1;
        }
    }
    std::printf("launch to menu on screen (window mapped):\n");
    Print("first start (settings made)", first);
    Print("later start (settings read)", later);
    return 0;
}
