// How much one tick of the run engine costs: whole simulated tests (Epreuve 2)
// driven as fast as the machine goes, with the real Read_Commands on fake
// input, a recording MIDI output and a fixed-seed generator: first with the
// commands on the mouse and the keyboard, then with all three on joysticks,
// on their default axes and then on axes of their own with inversion, dead
// zone and calibrated travel.
// Prints the cost per tick and the rate it could sustain.
//
//   kelvo_engine_bench [ticks per simulated millisecond, default 10]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "commands/DetectJoysticks.h"
#include "common/Divers.h"
#include "run/RandomSource.h"
#include "run/TestRun.h"
#include "support/FakeInput.h"
#include "support/FakeMidi.h"

namespace {

using namespace kelvo;
using SteadyClock = std::chrono::steady_clock;

struct RunFigures {
    long ticks = 0;
    double seconds = 0;
    std::vector<double> sampledNs;  // every 97th tick timed on its own
};

// A candidate who keeps moving: the mouse circles for command 1, A and Q take
// turns for command 2, the numeric pad and the letters for command 3, and W
// answers each tone 400 ms after it starts.
void Act(FakeKeyPointer& keys, const TestRun& run, uint32_t elapsed, uint32_t& toneSeen)
{
    keys.cursor = {512 + static_cast<int32_t>(elapsed % 200) - 100, 384 + static_cast<int32_t>(elapsed % 300) - 150};
    const bool firstHalf = elapsed % 2000 < 1000;
    if (firstHalf) {
        keys.Hold('A');
        keys.Release('Q');
        keys.Hold(VK_NUMPAD0 + 5);
        keys.Release('F');
    } else {
        keys.Release('A');
        keys.Hold('Q');
        keys.Release(VK_NUMPAD0 + 5);
        keys.Hold('F');
    }
    if (run.PendingTone() && toneSeen == 0)
        toneSeen = elapsed;
    if (toneSeen && elapsed - toneSeen >= 400) {
        keys.Tap('W');
        toneSeen = 0;
    }
}

constexpr size_t Rz = 5;

// The same candidate on three joysticks: each stick circles at its own pace,
// twisting as it goes, and command 2's stick presses a button 400 ms after
// each tone starts.
void Act_On_Sticks(FakeJoysticks& joysticks, const TestRun& run, uint32_t elapsed, uint32_t& toneSeen)
{
    for (unsigned id = 0; id < 3; ++id) {
        const uint32_t period = 700 + 300 * id;
        joysticks.Axis(id, 0) = 32768 + (elapsed % period) * 20000 / period - 10000;
        joysticks.Axis(id, 1) = 32768 + ((elapsed + period / 4) % period) * 20000 / period - 10000;
        joysticks.Axis(id, Rz) = 32768 + ((elapsed + period / 2) % period) * 20000 / period - 10000;
    }
    if (run.PendingTone() && toneSeen == 0)
        toneSeen = elapsed;
    uint32_t& lever = joysticks.sticks[1].buttons;
    lever = 0;
    if (toneSeen && elapsed - toneSeen >= 400) {
        lever = 1;
        toneSeen = 0;
    }
}

enum class Devices { MouseAndKeyboard, Joysticks, JoysticksOnSetAxes };

RunFigures OneTest(int ticksPerMs, uint64_t seed, Devices devices)
{
    Divers divers;
    FakeInput input;
    if (devices == Devices::MouseAndKeyboard) {
        divers.commands.CommandDevice = {0, DeviceMouse, DeviceKeyboard, DeviceKeyboard};
    } else {
        for (unsigned id = 0; id < 3; ++id)
            input.joysticks.Plug(id, 4, 7);
        Detect_Joysticks(input.joysticks, divers.commands);
        divers.commands.CommandDevice = {0, DeviceJoystick1, DeviceJoystick1 + 1, DeviceJoystick1 + 2};
        if (devices == Devices::JoysticksOnSetAxes)
            for (size_t c = 1; c <= 3; ++c)
                divers.commands.JoyAxes[c].Quantity = {AxisSetting{Rz, true, 10, 3000, 62000}, AxisSetting{1, true, 5}};
    }
    divers.commands.CommandSensitivity = {0, 10, 10, 10};
    Compute_Gains(divers.commands);
    divers.NumEpreuve = 2;

    input.clock.now = 0x7FFF0000u;
    FakeMidiOutput midi;
    MersenneRandom random(seed);
    TestRun run(Run_State_Of(divers), input.services, midi, random);
    for (int i = 0; i < TestRun::MemorisationTicks; ++i) {
        input.clock.Advance(TestRun::MemorisationTickMs);
        run.MemorisationTick();
    }

    RunFigures figures;
    figures.sampledNs.reserve(200'000);
    uint32_t toneSeen = 0;
    const auto start = SteadyClock::now();
    while (run.Phase() == RunPhase::Running) {
        input.clock.Advance(1);
        const uint32_t elapsed = input.clock.now - run.RunStartTick();
        if (devices != Devices::MouseAndKeyboard)
            Act_On_Sticks(input.joysticks, run, elapsed, toneSeen);
        else
            Act(input.keys, run, elapsed, toneSeen);
        for (int t = 0; t < ticksPerMs && run.Phase() == RunPhase::Running; ++t) {
            if (figures.ticks % 97 == 0) {
                const auto before = SteadyClock::now();
                run.Sample();
                figures.sampledNs.push_back(static_cast<double>(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now() - before).count()));
            } else {
                run.Sample();
            }
            ++figures.ticks;
        }
    }
    figures.seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
    return figures;
}

double Percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

// Runs `Runs` whole tests and prints their figures; returns the median cost
// per tick in nanoseconds.
double Measure(const char* title, int ticksPerMs, Devices devices, const char* costLabel)
{
    constexpr int Runs = 3;
    std::printf("%s,\n%d ticks per simulated millisecond, %d whole tests.\n\n", title, ticksPerMs, Runs);
    std::vector<double> nsPerTick;
    std::vector<double> sampled;
    for (int r = 0; r < Runs; ++r) {
        const RunFigures f = OneTest(ticksPerMs, 1000 + static_cast<uint64_t>(r), devices);
        const double ns = f.seconds * 1e9 / static_cast<double>(f.ticks);
        nsPerTick.push_back(ns);
        sampled.insert(sampled.end(), f.sampledNs.begin(), f.sampledNs.end());
        std::printf("  test %d: %ld ticks in %.3f s, %.0f ns per tick\n", r + 1, f.ticks, f.seconds, ns);
    }
    std::sort(nsPerTick.begin(), nsPerTick.end());
    const double median = nsPerTick[nsPerTick.size() / 2];
    std::printf("\n%s: %.0f ns\n", costLabel, median);
    std::printf("Ticks per second it could sustain:   %.2f million\n", 1e3 / median);
    std::printf("Single ticks timed: p50 %.0f ns, p99 %.0f ns, max %.0f ns (timer overhead included)\n",
                Percentile(sampled, 0.5), Percentile(sampled, 0.99), Percentile(sampled, 1.0));
    std::printf("At 1000 ticks a second the engine takes %.3f %% of one core.\n\n", median * 1000 / 1e9 * 100);
    return median;
}

}  // namespace

int main(int argc, char** argv)
{
    const int ticksPerMs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    Measure("Run engine: Epreuve 2, command 1 on the mouse, 2 and 3 on the keyboard", ticksPerMs,
            Devices::MouseAndKeyboard, "Cost per tick (median of the tests)");
    Measure("Run engine: Epreuve 2, the three commands on three joysticks", ticksPerMs, Devices::Joysticks,
            "Cost per tick with three joystick commands (median)");
    Measure(
        "Run engine: Epreuve 2, the three commands on three joysticks, each on Rz and Y, inverted, with\n"
        "dead zones and a calibrated travel",
        ticksPerMs, Devices::JoysticksOnSetAxes, "Cost per tick with three joystick commands on set axes (median)");
    return 0;
}
