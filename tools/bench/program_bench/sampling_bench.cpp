// How evenly the real test window samples the commands during a run on the X
// server: the gaps between two samples (median, 99th percentile, worst) and
// the samples per second, over some seconds of an Epreuve 2 on the real
// clock, with keys held in turn so that the indicators never stop moving and
// the window keeps repainting.
//
//   xvfb-run -a -s "-screen 0 1024x768x24" kelvo_sampling_bench [seconds, default 20]
//
// A sample is the run's one query of the Escape key per pass; its moment is
// taken on the steady clock, in microseconds.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "common/Divers.h"
#include "platform/SteadyClock.h"
#include "run/RandomSource.h"
#include "run/TestRun.h"
#include "run/window/EcranForm.h"
#include "support/FakeInput.h"
#include "support/FakeMidi.h"
#include "support/KeyboardCommands.h"
#include "ui/Appearance.h"

namespace {

using namespace kelvo;
using Micros = std::chrono::microseconds;

// The fake keys, noting the moment of every Escape query.
class TimedKeys final : public KeyPointer {
public:
    int16_t GetAsyncKeyState(int vk) override
    {
        if (vk == VK_ESCAPE && noting)
            moments.push_back(
                std::chrono::duration_cast<Micros>(std::chrono::steady_clock::now().time_since_epoch()).count());
        return keys.GetAsyncKeyState(vk);
    }
    CursorPoint GetCursorPos() override { return keys.GetCursorPos(); }
    void SetCursorPos(int32_t x, int32_t y) override { keys.SetCursorPos(x, y); }
    ScreenArea Screen() override { return keys.Screen(); }

    FakeKeyPointer keys;
    bool noting = false;
    std::vector<long long> moments;
};

double Percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

}  // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 20;
    QApplication app(argc, argv);
    Set_Up_Appearance(app);

    Divers divers;
    testing_support::Every_Command_On_Keyboard(divers.commands);
    divers.NumEpreuve = 2;

    TimedKeys keys;
    FakeJoysticks joysticks;
    SteadyClock clock;
    InputServices services{keys, joysticks, clock};
    FakeMidiOutput midi;
    // exit(), not quit(): quit() asks the windows to close first, and the
    // test window refuses until its test is over.
    QPointer<EcranForm> form = new EcranForm(
        Run_State_Of(divers), services, midi, std::make_unique<MersenneRandom>(2005),
        EcranExits{[] { QCoreApplication::exit(0); }, [](const RunTiming&) { QCoreApplication::exit(0); }});
    form->Open();

    // Every command kept moving: two sets of keys held in turn.
    bool firstSet = true;
    QTimer swap;
    QObject::connect(&swap, &QTimer::timeout, [&] {
        const int one[] = {VK_RIGHT, VK_UP, 'A', VK_RETURN};
        const int other[] = {VK_LEFT, VK_DOWN, 'Q', 'R'};
        for (int vk : firstSet ? other : one)
            keys.keys.Release(vk);
        for (int vk : firstSet ? one : other)
            keys.keys.Hold(vk);
        firstSet = !firstSet;
    });
    swap.start(400);

    // The memorisation runs its course; the measure starts with the run.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (form && form->Run().Phase() == RunPhase::Running && !keys.noting) {
            keys.noting = true;
            QTimer::singleShot(static_cast<int>(seconds * 1000), [] { QCoreApplication::exit(0); });
        }
    });
    watch.start(50);

    QApplication::exec();
    delete form.data();

    if (keys.moments.size() < 2) {
        std::printf("no samples were taken\n");
        return 1;
    }
    std::vector<double> gaps;
    for (size_t i = 1; i < keys.moments.size(); ++i)
        gaps.push_back(static_cast<double>(keys.moments[i] - keys.moments[i - 1]) / 1000.0);
    const double span = static_cast<double>(keys.moments.back() - keys.moments.front()) / 1e6;
    std::printf("test window sampling over %.1f s of run (X server, keys held in turn)\n", span);
    std::printf("samples per second:     %.0f\n", static_cast<double>(gaps.size()) / span);
    std::printf("gap between samples, median: %.3f ms\n", Percentile(gaps, 0.5));
    std::printf("gap between samples, p99:    %.3f ms\n", Percentile(gaps, 0.99));
    std::printf("gap between samples, worst:  %.3f ms\n", Percentile(gaps, 1.0));
    return 0;
}
