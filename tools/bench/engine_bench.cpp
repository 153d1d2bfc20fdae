// How much one tick of the run engine costs: whole simulated tests (Epreuve 2)
// and practice runs driven as fast as the machine goes, with the real Read_Commands, a recording
// MIDI output and a fixed-seed generator. First the commands on the mouse and
// the keyboard (fake input); then all three on SDL virtual joysticks read
// through the program's own joystick service, SdlJoysticks:
//   - "X, Y, Z only": X, Y and Z and the buttons through joyGetPos, the
//     simplest reading a joystick command can make (the engine reads through a
//     thin adapter here), the reference the cost with joysticks is held to;
//   - on their default axes, as a user who never opens "Réglages";
//   - on axes of their own (Rz and Y) with inversion, dead zones and a
//     calibrated travel.
// The three joystick cases are run in turns, so that the machine's drift
// weighs on each alike. Prints the cost per tick, the rate it could sustain,
// and each joystick case over "X, Y, Z only".
//
//   kelvo_engine_bench [ticks per simulated millisecond, default 10]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "commands/DetectJoysticks.h"
#include "common/Divers.h"
#include "platform/SdlJoysticks.h"
#include "run/RandomSource.h"
#include "run/TestRun.h"
#include "support/FakeInput.h"
#include "support/FakeMidi.h"
#include "support/Percentile.h"
#include "support/VirtualJoystick.h"

namespace {

using namespace kelvo;
using testing_support::Percentile;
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

constexpr int Rz = 5;
constexpr int StickAxes = 7;  // six axes and a slider
constexpr int Sticks = 3;

// X, Y and Z and the buttons only, through joyGetPos. Everything else goes to
// the real service.
class XyzOnlyReading final : public Joysticks {
public:
    explicit XyzOnlyReading(Joysticks& real) : real_(real) {}
    uint32_t joyGetPos(unsigned id, JOYINFO& info) override { return real_.joyGetPos(id, info); }
    uint32_t joyGetDevCaps(unsigned id, JOYCAPS& caps) override { return real_.joyGetDevCaps(id, caps); }
    uint32_t joyGetPosEx(unsigned id, JOYINFOEX& info) override
    {
        JOYINFO xyz;
        const uint32_t result = real_.joyGetPos(id, xyz);
        if (result == JOYERR_NOERROR) {
            info.dwAxes = 3;
            info.dwPos[0] = xyz.wXpos;
            info.dwPos[1] = xyz.wYpos;
            info.dwPos[2] = xyz.wZpos;
            info.dwButtons = xyz.wButtons;
        }
        return result;
    }
    uint32_t joyGetDevCapsEx(unsigned id, JOYCAPSEX& caps) override { return real_.joyGetDevCapsEx(id, caps); }
    uint32_t joyDeviceChanges() override { return real_.joyDeviceChanges(); }

private:
    Joysticks& real_;
};

// Three SDL virtual joysticks of six axes and a slider, and the program's
// joystick service reading them.
struct Rig {
    Rig()
    {
        for (auto& stick : sticks)
            stick = std::make_unique<VirtualJoystick>(StickAxes, 4);
        service = std::make_unique<SdlJoysticks>();
        for (int i = 0; i < Sticks; ++i) {
            const int index = sticks[i]->DeviceIndex();
            if (!sticks[i]->Plugged() || index < 0 || index > 3) {
                std::fprintf(stderr, "SDL could not plug in three virtual joysticks with ids 0 to 3: %s\n",
                             SDL_GetError());
                std::exit(1);
            }
            ids[i] = static_cast<unsigned>(index);
        }
        xyzOnly = std::make_unique<XyzOnlyReading>(*service);
    }

    std::unique_ptr<VirtualJoystick> sticks[Sticks];
    std::unique_ptr<SdlJoysticks> service;
    std::unique_ptr<XyzOnlyReading> xyzOnly;
    unsigned ids[Sticks] = {};
    bool lever = false;  // command 2's button, as last set
};

// The same candidate on three joysticks: each stick circles at its own pace,
// twisting as it goes, and command 2's stick presses a button 400 ms after
// each tone starts.
void Act_On_Sticks(Rig& rig, const TestRun& run, uint32_t elapsed, uint32_t& toneSeen)
{
    const auto at = [&](uint32_t period, uint32_t phase) {
        return static_cast<int>(((elapsed + phase) % period) * 20000 / period) - 10000;
    };
    for (int i = 0; i < Sticks; ++i) {
        const auto period = static_cast<uint32_t>(700 + 300 * i);
        rig.sticks[i]->SetAxis(0, at(period, 0));
        rig.sticks[i]->SetAxis(1, at(period, period / 4));
        rig.sticks[i]->SetAxis(Rz, at(period, period / 2));
    }
    if (run.PendingTone() && toneSeen == 0)
        toneSeen = elapsed;
    const bool lever = toneSeen && elapsed - toneSeen >= 400;
    if (lever)
        toneSeen = 0;
    if (lever != rig.lever)
        rig.sticks[1]->SetButton(0, lever);
    rig.lever = lever;
}

enum class Devices { MouseAndKeyboard, JoysticksXyzOnly, Joysticks, JoysticksOnSetAxes };

RunFigures OneTest(int ticksPerMs, uint64_t seed, Devices devices, Rig& rig, const RunPlan& plan)
{
    Divers divers;
    FakeInput input;
    Joysticks* joysticks = &input.joysticks;
    if (devices == Devices::MouseAndKeyboard) {
        divers.commands.CommandDevice = {0, DeviceMouse, DeviceKeyboard, DeviceKeyboard};
    } else {
        joysticks = devices == Devices::JoysticksXyzOnly ? static_cast<Joysticks*>(rig.xyzOnly.get())
                                                         : rig.service.get();
        Detect_Joysticks(*joysticks, divers.commands);
        for (size_t c = 1; c <= Sticks; ++c)
            divers.commands.CommandDevice[c] = static_cast<int16_t>(DeviceJoystick1 + rig.ids[c - 1]);
        if (devices == Devices::JoysticksOnSetAxes)
            for (size_t c = 1; c <= Sticks; ++c)
                divers.commands.JoyAxes[c].Quantity = {AxisSetting{Rz, true, 10, 3000, 62000}, AxisSetting{1, true, 5}};
    }
    divers.commands.CommandSensitivity = {0, 10, 10, 10};
    Compute_Gains(divers.commands);
    input.clock.now = 0x7FFF0000u;
    InputServices services{input.keys, *joysticks, input.clock};
    FakeMidiOutput midi;
    MersenneRandom random(seed);
    TestRun run(plan, divers.commands, services, midi, random, input.clock.now);
    input.clock.Advance(TestRun::MemorisationMs);
    run.Tick(input.clock.now);

    RunFigures figures;
    figures.sampledNs.reserve(200'000);
    uint32_t toneSeen = 0;
    const auto start = SteadyClock::now();
    while (run.Phase() == RunPhase::Running) {
        input.clock.Advance(1);
        const uint32_t elapsed = input.clock.now - run.RunStartTick();
        if (devices != Devices::MouseAndKeyboard)
            Act_On_Sticks(rig, run, elapsed, toneSeen);
        else
            Act(input.keys, run, elapsed, toneSeen);
        for (int t = 0; t < ticksPerMs && run.Phase() == RunPhase::Running; ++t) {
            if (figures.ticks % 97 == 0) {
                const auto before = SteadyClock::now();
                run.Tick(input.clock.now);
                figures.sampledNs.push_back(static_cast<double>(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(SteadyClock::now() - before).count()));
            } else {
                run.Tick(input.clock.now);
            }
            ++figures.ticks;
        }
    }
    figures.seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
    return figures;
}

constexpr int Runs = 3;

// One way of running the commands, its whole tests and its figures.
struct Case {
    const char* title;
    Devices devices;
    const char* costLabel;
    RunPlan plan = Epreuve_Plan(2);
    std::vector<double> nsPerTick{};
    std::vector<double> sampled{};
    std::vector<RunFigures> tests{};

    void Run(int ticksPerMs, int r, Rig& rig)
    {
        RunFigures f = OneTest(ticksPerMs, 1000 + static_cast<uint64_t>(r), devices, rig, plan);
        nsPerTick.push_back(f.seconds * 1e9 / static_cast<double>(f.ticks));
        sampled.insert(sampled.end(), f.sampledNs.begin(), f.sampledNs.end());
        f.sampledNs.clear();
        tests.push_back(std::move(f));
    }

    double Median() const { return Percentile(nsPerTick, 0.5); }

    void Print(int ticksPerMs) const
    {
        std::printf("%s,\n%d ticks per simulated millisecond, %d whole tests.\n\n", title, ticksPerMs, Runs);
        for (size_t r = 0; r < tests.size(); ++r)
            std::printf("  test %zu: %ld ticks in %.3f s, %.0f ns per tick\n", r + 1, tests[r].ticks, tests[r].seconds,
                        nsPerTick[r]);
        const double median = Median();
        std::printf("\n%s: %.0f ns\n", costLabel, median);
        std::printf("Ticks per second it could sustain:   %.2f million\n", 1e3 / median);
        std::printf("Single ticks timed: p50 %.0f ns, p99 %.0f ns, max %.0f ns (timer overhead included)\n",
                    Percentile(sampled, 0.5), Percentile(sampled, 0.99), Percentile(sampled, 1.0));
        std::printf("At 1000 ticks a second the engine takes %.3f %% of one core.\n\n", median * 1000 / 1e9 * 100);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    const int ticksPerMs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    Rig rig;

    Case keys{"Run engine: Epreuve 2, command 1 on the mouse, 2 and 3 on the keyboard", Devices::MouseAndKeyboard,
              "Cost per tick (median of the tests)"};
    Case xyzOnly{
        "Run engine: Epreuve 2, the three commands on three SDL virtual joysticks, X, Y and Z only\n"
        "(through joyGetPos)",
        Devices::JoysticksXyzOnly, "Cost per tick with three joystick commands, X, Y, Z only (median)"};
    Case plain{"Run engine: Epreuve 2, the three commands on three SDL virtual joysticks, on their default axes",
               Devices::Joysticks, "Cost per tick with three joystick commands on default axes (median)"};
    Case set{
        "Run engine: Epreuve 2, the three commands on three SDL virtual joysticks, each on Rz and Y, inverted,\n"
        "with dead zones and a calibrated travel",
        Devices::JoysticksOnSetAxes, "Cost per tick with three joystick commands on set axes (median)"};

    // A practice run of every task for 3 min at an adaptive pace from 1 s:
    // the same engine with twice the steps at its quickest.
    RunPlan adaptive = Epreuve_Plan(2);
    adaptive.epreuve = 0;
    adaptive.stepMs = 1000;
    adaptive.pace = PaceRule::Adaptive;
    Case practice{
        "Run engine: practice, every task for 3 min at an adaptive pace from 1 s, command 1 on the mouse,\n"
        "2 and 3 on the keyboard",
        Devices::MouseAndKeyboard, "Cost per tick of a practice run (median)", adaptive};

    for (int r = 0; r < Runs; ++r) {
        keys.Run(ticksPerMs, r, rig);
        practice.Run(ticksPerMs, r, rig);
    }
    keys.Print(ticksPerMs);
    practice.Print(ticksPerMs);
    std::printf("A practice run over Epreuve 2: %.3f\n\n", practice.Median() / keys.Median());
    // In turns, so that a slower spell of the machine weighs on each alike.
    for (int r = 0; r < Runs; ++r)
        for (Case* c : {&xyzOnly, &plain, &set})
            c->Run(ticksPerMs, r, rig);
    for (const Case* c : {&xyzOnly, &plain, &set})
        c->Print(ticksPerMs);

    std::printf("Three joystick commands on default axes over X, Y, Z only: %.3f\n", plain.Median() / xyzOnly.Median());
    std::printf("Three joystick commands on set axes over X, Y, Z only:     %.3f\n", set.Median() / xyzOnly.Median());
    return 0;
}
