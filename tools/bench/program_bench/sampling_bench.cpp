// How evenly the real test window samples the commands during a run on the X
// server, with the program's own key and pointer service and a hand on the
// mouse: the gaps between two samples (median, 99th percentile, worst) and the
// samples per second, over some seconds of a run on the real clock: an
// Epreuve 2, or a practice run on the same engine.
//
//   xvfb-run -a -s "-screen 0 1024x768x24" kelvo_sampling_bench [seconds, default 20] [run]
//
// where run is "epreuve2" (the default), "level6" (the practice level
// "Toutes les tâches") or "adaptive" (a free practice run of every task at the
// adaptive pace, from its shortest step of 1 s: the hand never brings the
// indicators back, so each step is 100 ms longer than the one before).
//
// The hand is XTEST on a thread of its own: the pointer goes round a circle at
// 125 reports a second, as a common mouse sends them, and every two seconds it
// is pushed against the right edge of the screen, so that the sampling sends
// it back to the centre. Every command is on the mouse, so the indicators never
// stop moving and the window keeps repainting.
//
// A sample is the run's one reading of the clock per pass; its moment is taken
// on the steady clock, in microseconds.
//
// For scale, it then measures the machine itself: the worst gap of a bare loop
// that only sleeps the sampling's period, for as long. No sampling can be
// steadier than that; on a virtual machine whose host takes its cores away for
// a few milliseconds now and then, it sets the floor of the worst gap.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <optional>
#include <thread>
#include <vector>

#include "common/Divers.h"
#include "common/Parcours.h"
#include "common/RunPlan.h"
#include "platform/QtKeyPointer.h"
#include "platform/SteadyClock.h"
#include "run/RandomSource.h"
#include "run/TestRun.h"
#include "run/window/EcranForm.h"
#include "support/FakeInput.h"
#include "support/FakeMidi.h"
#include "support/Percentile.h"
#include "support/XTestInput.h"
#include "ui/Appearance.h"

namespace {

using namespace kelvo;
using testing_support::Percentile;
using namespace std::chrono_literals;
using Micros = std::chrono::microseconds;

// The program's clock, noting the moment of every reading while asked to.
class TimedClock final : public Clock {
public:
    uint32_t GetTickCount() override
    {
        if (noting)
            moments.push_back(
                std::chrono::duration_cast<Micros>(std::chrono::steady_clock::now().time_since_epoch()).count());
        return clock.GetTickCount();
    }

    SteadyClock clock;
    bool noting = false;
    std::vector<long long> moments;
};

// A hand on the mouse until told to stop.
class Hand {
public:
    Hand()
        : thread_([this] {
              e2e::XTestInput x;
              if (!x.Ready())
                  return;
              ready = true;
              const auto start = std::chrono::steady_clock::now();
              for (int report = 0; !stop_; ++report) {
                  const double angle = report * 2 * std::numbers::pi / 250;  // a turn in 2 s
                  if (report % 250 == 125)
                      x.MoveTo({1023, 384});
                  else
                      x.MoveTo({512 + static_cast<int>(120 * std::cos(angle)),
                                384 + static_cast<int>(120 * std::sin(angle))});
                  std::this_thread::sleep_until(start + (report + 1) * 8ms);
              }
          })
    {
    }
    ~Hand()
    {
        stop_ = true;
        thread_.join();
    }

    std::atomic<bool> ready = false;

private:
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

// The worst gap, in milliseconds, of a loop that sleeps `period` over and over
// for `seconds`.
double Worst_Bare_Sleep_Gap(Micros period, double seconds)
{
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    auto last = start;
    double worst = 0;
    while (last < end) {
        std::this_thread::sleep_for(period);
        const auto now = std::chrono::steady_clock::now();
        worst = std::max(worst, std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
    }
    return worst;
}

// The run named on the command line, or nothing for an unknown name.
std::optional<RunPlan> Named_Plan(const char* name)
{
    if (std::strcmp(name, "epreuve2") == 0)
        return Epreuve_Plan(2);
    if (std::strcmp(name, "level6") == 0)
        return Level_Plan(6);
    if (std::strcmp(name, "adaptive") == 0) {
        RunPlan plan = Default_Free_Plan();
        plan.tasks = Epreuve2Tasks;
        plan.durationMs = PracticeDurationsMs.back();
        plan.stepMs = MinStepMs;
        plan.pace = PaceRule::Adaptive;
        return plan;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 20;
    const char* runName = argc > 2 ? argv[2] : "epreuve2";
    const std::optional<RunPlan> plan = Named_Plan(runName);
    if (!plan) {
        std::fprintf(stderr, "unknown run \"%s\": epreuve2, level6 or adaptive\n", runName);
        return 2;
    }
    QApplication app(argc, argv);
    Set_Up_Appearance(app);

    Divers divers;
    for (size_t c = 1; c <= 3; ++c) {
        divers.commands.CommandDevice[c] = DeviceMouse;
        divers.commands.CommandSensitivity[c] = 10;
    }
    Compute_Gains(divers.commands);

    QtKeyPointer keys;
    FakeJoysticks joysticks;
    TimedClock clock;
    InputServices services{keys, joysticks, clock};
    FakeMidiOutput midi;
    // exit(), not quit(): quit() asks the windows to close first, and the
    // test window refuses until its test is over.
    QPointer<EcranForm> form = new EcranForm(
        *plan, divers.commands, services, midi, std::make_unique<MersenneRandom>(2005),
        EcranExits{[] { QCoreApplication::exit(0); }, [](FinishedRun) { QCoreApplication::exit(0); }});
    form->Open();

    auto hand = std::make_unique<Hand>();
    std::this_thread::sleep_for(100ms);
    if (!hand->ready) {
        std::fprintf(stderr, "no X server with XTEST at $DISPLAY\n");
        return 1;
    }

    // The memorisation runs its course; the measure starts with the run.
    bool followed = true;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!form || form->Run().Phase() != RunPhase::Running)
            return;
        followed = followed && keys.FollowingPointer();
        if (!clock.noting) {
            clock.noting = true;
            QTimer::singleShot(static_cast<int>(seconds * 1000), [] { QCoreApplication::exit(0); });
        }
    });
    watch.start(50);

    QApplication::exec();
    clock.noting = false;
    hand.reset();
    delete form.data();

    if (clock.moments.size() < 2) {
        std::printf("no samples were taken\n");
        return 1;
    }
    if (!followed) {
        // The figures would be those of a query of the server at every sample.
        std::fprintf(stderr, "the test window did not take the pointer from its events (pointer grab refused)\n");
        return 1;
    }
    std::vector<double> gaps;
    for (size_t i = 1; i < clock.moments.size(); ++i)
        gaps.push_back(static_cast<double>(clock.moments[i] - clock.moments[i - 1]) / 1000.0);
    const double span = static_cast<double>(clock.moments.back() - clock.moments.front()) / 1e6;
    std::printf(
        "test window sampling over %.1f s of run \"%s\" (X server, the program's pointer service, the mouse "
        "moving)\n",
        span, runName);
    std::printf("samples per second:     %.0f\n", static_cast<double>(gaps.size()) / span);
    std::printf("gap between samples, median: %.3f ms\n", Percentile(gaps, 0.5));
    std::printf("gap between samples, p99:    %.3f ms\n", Percentile(gaps, 0.99));
    std::printf("gap between samples, worst:  %.3f ms\n", Percentile(gaps, 1.0));
    std::printf("bare 0.9-ms sleep, worst gap: %.3f ms\n", Worst_Bare_Sleep_Gap(Micros{900}, span));
    return 0;
}
