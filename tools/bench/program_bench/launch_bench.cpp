// How long the real program takes from its launch to its menu on screen (the
// menu window mapped on the X server), at a first start (no settings file:
// it is written), at a later start (it is read), and at a start that finds a
// 50 MB settings file (set aside unread), with its peak memory.
//
//   xvfb-run -a -s "-screen 0 1024x768x24" kelvo_launch_bench <kelvo> [starts of each kind, default 5]
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KelvoProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace kelvo;
using SteadyClock = std::chrono::steady_clock;

// Milliseconds from the launch in `folder` to the menu on screen; -1 if it
// never came. `peakMb`, when given, gets the program's peak memory.
double Time_To_Menu(WindowWatch& screen, const fs::path& program, const fs::path& folder,
                    std::vector<double>* peakMb = nullptr)
{
    const auto start = SteadyClock::now();
    KelvoProcess kelvo(program, folder);
    if (!screen.Wait_For("Kelvo", 30'000))
        return -1;
    const double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
    kelvo.Kill(SIGTERM);
    if (peakMb)
        peakMb->push_back(static_cast<double>(kelvo.Peak_Kilobytes()) / 1024);
    return ms;
}

// A settings file of 50 MB: saved settings, then line after line of comment.
void Write_Huge_Settings(const fs::path& file)
{
    std::ofstream out(file, std::ios::binary);
    out << "[Kelvo]\r\nStats=ok\r\n[Skin]\r\nType= 1\r\n";
    const std::string line = "; " + std::string(98, '-') + "\r\n";
    for (int i = 0; i < 50 * 1024 * 1024 / 100; ++i)
        out << line;
}

void Print(const char* what, std::vector<double> values, const char* unit = "ms")
{
    std::sort(values.begin(), values.end());
    std::printf("%-28s median %6.1f %s   worst %6.1f %s   (%zu starts)\n", what, values[values.size() / 2], unit,
                values.back(), unit, values.size());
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

    std::vector<double> first, later, huge, hugePeak;
    for (int i = 0; i < starts; ++i) {
        std::string pattern = (fs::temp_directory_path() / "kelvo-launch-XXXXXX").string();
        const fs::path folder = mkdtemp(pattern.data());
        const fs::path program = Install_Program(argv[1], folder);
        first.push_back(Time_To_Menu(screen, program, folder));
        later.push_back(Time_To_Menu(screen, program, folder));
        fs::remove(folder / "kelvo.ini");
        Write_Huge_Settings(folder / "kelvo.ini");
        huge.push_back(Time_To_Menu(screen, program, folder, &hugePeak));
        fs::remove_all(folder);
        if (first.back() < 0 || later.back() < 0 || huge.back() < 0) {
            std::printf("the menu never came on screen\n");
            return 1;
        }
    }
    std::printf("launch to menu on screen (window mapped):\n");
    Print("first start (settings made)", first);
    Print("later start (settings read)", later);
    Print("start with 50 MB settings", huge);
    Print("peak memory, 50 MB settings", hugePeak, "MB");
    return 0;
}
