// The real test window on the X server for some seconds of run: prints how
// many times a second the commands are sampled and the window repaints, and
// the CPU time the program uses per second of run.
//
//   xvfb-run -a -s "-screen 0 1024x768x24" kelvo_testwindow_bench [seconds] [--shots DIR]
//
// An Epreuve 2 on the real clock, every command on the keyboard with keys
// held by the program (the indicators never stop moving), the tones on a
// recording MIDI output. The memorisation is cut short. With --shots, the
// screen is also saved during the memorisation, at a step that shows a pattern
// and a number, and on the keypad with the pointer over a key (the run is
// fast-forwarded to them after the measure).
#include <sys/resource.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

#include "common/Divers.h"
#include "run/RandomSource.h"
#include "run/TestRun.h"
#include "run/window/EcranForm.h"
#include "support/FakeInput.h"
#include "support/FakeMidi.h"
#include "support/KeyboardCommands.h"
#include "ui/Appearance.h"

namespace {

using namespace kelvo;

// The steady clock, which the bench can push forward to skip through a run.
// It also notes the longest wait between two readings: the run reads it at
// every sample, so that is the longest time the commands went unsampled.
class BenchClock final : public Clock {
public:
    uint32_t GetTickCount() override
    {
        using namespace std::chrono;
        const auto now = steady_clock::now();
        if (noting) {
            const double gap = duration<double, std::milli>(now - last_).count();
            longestGapMs = std::max(longestGapMs, gap);
            gapsOver2Ms += gap > 2;
        }
        last_ = now;
        return static_cast<uint32_t>(duration_cast<milliseconds>(now.time_since_epoch()).count()) + skipped;
    }
    uint32_t skipped = 0;
    bool noting = false;
    double longestGapMs = 0;
    long gapsOver2Ms = 0;

private:
    std::chrono::steady_clock::time_point last_;
};

double Cpu_Seconds()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// The candidate: two sets of keys held in turn, every command moving.
class Candidate {
public:
    explicit Candidate(FakeKeyPointer& keys) : keys_(keys)
    {
        timer_.setInterval(400);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Swap(); });
        Swap();
        timer_.start();
    }

private:
    void Swap()
    {
        const int one[] = {VK_RIGHT, VK_UP, 'A', VK_NUMPAD0};
        const int other[] = {VK_LEFT, VK_DOWN, 'Q', 'R'};
        for (int vk : first_ ? other : one)
            keys_.Release(vk);
        for (int vk : first_ ? one : other)
            keys_.Hold(vk);
        first_ = !first_;
    }

    FakeKeyPointer& keys_;
    QTimer timer_;
    bool first_ = true;
};

void Save_Screen(const QString& dir, const char* name)
{
    if (dir.isEmpty())
        return;
    const QString path = dir + "/" + name;
    QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    std::printf("screen saved: %s\n", qPrintable(path));
}

}  // namespace

int main(int argc, char** argv)
{
    double seconds = 10;
    QString shots;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc)
            shots = argv[++i];
        else
            seconds = std::atof(argv[i]);
    }

    QApplication app(argc, argv);
    Set_Up_Appearance(app);
    if (!shots.isEmpty())
        QDir().mkpath(shots);

    Divers divers;
    testing_support::Every_Command_On_Keyboard(divers.commands);
    divers.NumEpreuve = 2;

    FakeKeyPointer keys;
    FakeJoysticks joysticks;
    BenchClock clock;
    InputServices services{keys, joysticks, clock};
    FakeMidiOutput midi;

    QPointer<EcranForm> form = new EcranForm(
        divers.NumEpreuve, divers.commands, services, midi, std::make_unique<MersenneRandom>(2005),
        EcranExits{[] { QApplication::quit(); }, [](FinishedRun) { QApplication::quit(); }});
    form->Open();
    Candidate candidate(keys);

    // The test window refuses to close in the middle of a test, and so would
    // refuse the application's quit.
    auto finish = [&] {
        delete form.data();
        QApplication::quit();
    };

    QElapsedTimer wall;
    double cpuAtStart = 0;
    long long samplesAtStart = 0, paintsAtStart = 0;

    // Pushes the clock on by a step every few milliseconds until `reached`.
    QTimer fastForward;
    fastForward.setInterval(5);
    std::function<bool()> reached;
    std::function<void()> then;
    QObject::connect(&fastForward, &QTimer::timeout, [&] {
        if (reached()) {
            fastForward.stop();
            QTimer::singleShot(300, then);
            return;
        }
        clock.skipped += TestRun::StepMs;
    });

    auto keypad = [&] {
        Save_Screen(shots, "testwindow_run.png");
        reached = [&] { return form->Run().Phase() == RunPhase::Answering; };
        then = [&] {
            QCursor::setPos(form->mapToGlobal(form->KeyRect(5).center()));
            QTimer::singleShot(300, [&] {
                Save_Screen(shots, "testwindow_keypad.png");
                finish();
            });
        };
        fastForward.start();
    };

    auto measured = [&] {
        clock.noting = false;
        const double elapsed = wall.nsecsElapsed() / 1e9;
        const double cpu = Cpu_Seconds() - cpuAtStart;
        const QSize size = form->size();
        std::printf("screen %dx%d refreshing %.1f times a second, %.1f s of run\n", size.width(), size.height(),
                    QGuiApplication::primaryScreen()->refreshRate(), elapsed);
        std::printf("samples per second:  %.0f\n", (form->Samples() - samplesAtStart) / elapsed);
        std::printf("repaints per second: %.1f\n", (form->Paints() - paintsAtStart) / elapsed);
        std::printf("CPU per second of run: %.1f %% of one core\n", 100 * cpu / elapsed);
        std::printf("longest wait between samples: %.2f ms; waits over 2 ms: %ld\n", clock.longestGapMs,
                    clock.gapsOver2Ms);
        std::fflush(stdout);
        if (shots.isEmpty()) {
            finish();
            return;
        }
        reached = [&] {
            const MemoryTasks& tasks = form->Run().Tasks();
            return (tasks.FrameVisible() && !tasks.NumberText().empty()) || form->Run().Phase() != RunPhase::Running;
        };
        then = keypad;
        fastForward.start();
    };

    // The memorisation, cut short: its panel is seen, then the run starts.
    QTimer::singleShot(500, [&] {
        Save_Screen(shots, "testwindow_memorisation.png");
        clock.skipped += TestRun::MemorisationMs;
        form->Tick();
        clock.GetTickCount();
        clock.noting = true;
        wall.start();
        cpuAtStart = Cpu_Seconds();
        samplesAtStart = form->Samples();
        paintsAtStart = form->Paints();
        QTimer::singleShot(static_cast<int>(seconds * 1000), measured);
    });

    const int result = QApplication::exec();
    delete form.data();
    return result;
}
