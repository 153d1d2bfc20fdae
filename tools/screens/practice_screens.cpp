// The README's pictures of the practice, for kelvo_screens: the dialog and
// the results of level 1 in both skins, a run of indicator 1 alone, the
// results of level 6, of level 3 not passed and of a free run at an adaptive
// pace. The runs are a made-up candidate
// on a fake clock.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <cstdio>

#include "PracticePictures.h"
#include "WindowPicture.h"
#include "app/MenuForm.h"
#include "app/PracticeForm.h"
#include "results/window/ResultatForm.h"
#include "run/window/EcranForm.h"
#include "settings/PracticeSettings.h"
#include "settings/Settings.h"
#include "support/FakeInput.h"
#include "support/FakeMidi.h"
#include "support/TempDir.h"
#include "ui/Appearance.h"

namespace kelvo {

bool Save_Practice_Pictures(const QDir& out, MenuForm& menu, Divers& divers, FakeInput& input)
{
    FakeMidiOutput midi;
    // Indicator 1 on the mouse, the others on the keyboard.
    divers.commands.CommandDevice[1] = DeviceMouse;
    divers.commands.CommandSensitivity[1] = 20;
    divers.commands.CommandDevice[2] = divers.commands.CommandDevice[3] = DeviceKeyboard;
    divers.commands.CommandSensitivity[2] = divers.commands.CommandSensitivity[3] = 10;
    Compute_Gains(divers.commands);
    input.keys.screen = {-100'000, -100'000, 200'000, 200'000};
    Save_Level_Passed(1, LevelBest{0.148f, 1.9, {}});
    Save_Level_Passed(2, LevelBest{0.262f, 4.4, {}});
    Save_Level_Try(3, LevelBest{0.412f, 7.3, {}});

    bool ok = true;
    // A run of `plan` on the fake clock, indicator 1 brought back in one move
    // 0.1 to 0.5 s after each deflection; the window's picture at step 7 into
    // `picture` when given.
    const auto practise = [&](const RunPlan& plan, const QString& picture) {
        FinishedRun finished;
        EcranExits exits{{}, [&finished](FinishedRun run) { finished = std::move(run); }};
        input.keys.cursor = {0, 0};
        auto* ecran = new EcranForm(plan, divers.commands, input.services, midi, std::make_unique<MersenneRandom>(11),
                                    std::move(exits));
        ecran->Drive_Timers_By_Hand();
        ecran->Open();
        ok &= QTest::qWaitForWindowExposed(ecran, 5000);
        input.clock.Advance(TestRun::MemorisationMs);
        ecran->Tick();
        int16_t done = 0;
        QPointer<EcranForm> alive = ecran;
        while (alive && ecran->Run().Phase() == RunPhase::Running) {
            input.clock.Advance(10);
            const TestRun& run = ecran->Run();
            const uint32_t sinceStep = input.clock.now - run.StepStartTick();
            if (run.StepNumber() != done && sinceStep >= 100 * static_cast<uint32_t>(1 + done % 5)) {
                const IndicatorState& i = run.Indicators();
                const float g = divers.commands.CommandGain[1];
                const CursorPoint c = input.keys.cursor;
                input.keys.cursor = {c.X - static_cast<int32_t>(std::lround(i.Indic1Tilt * g * 100)),
                                     c.Y + static_cast<int32_t>(std::lround(i.Indic1Height * g))};
                done = run.StepNumber();
            }
            ecran->Tick();
            if (!picture.isEmpty() && alive && run.StepNumber() == 7 && sinceStep == 60) {
                QCoreApplication::processEvents();
                ok &= ecran->grab().save(out.filePath(picture));
            }
        }
        // The keypad, when the run asks anything: "Ok" on every question.
        while (alive && ecran->Run().Phase() == RunPhase::Answering)
            QTest::mouseClick(ecran, Qt::LeftButton, {}, ecran->KeyRect(KeyOk).center());
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return finished;
    };

    for (int skin = 2; skin >= 1; --skin) {
        const QString name = skin == 1 ? "air" : "terre";
        menu.ComboSkin()->setCurrentIndex(skin - 1);
        auto* dialog = new PracticeForm(nullptr, divers.skin, menu.Pictures(), Read_Practice_Settings());
        ok &= Save(*dialog, out.filePath("practice_" + name + ".png"));
        delete dialog;

        ResultatForm results(practise(Level_Plan(1), skin == 2 ? "practice_run_terre.png" : ""), divers.skin,
                             menu.Pictures(), {});
        ok &= Save(results, out.filePath("practice_results_" + name + ".png"));
    }

    // The last level, its keypad answered "0" throughout, in the skin Air.
    {
        ResultatForm six(practise(Level_Plan(6), ""), divers.skin, menu.Pictures(), {});
        ok &= Save(six, out.filePath("practice_level6_air.png"));
    }
    // Level 3 with the stick alone brought back: not passed, and why.
    {
        ResultatForm three(practise(Level_Plan(3), ""), divers.skin, menu.Pictures(), {});
        ok &= Save(three, out.filePath("practice_failed_air.png"));
    }
    // A free run of the stick at an adaptive pace, in the skin Air.
    RunPlan adaptive = Default_Free_Plan();
    adaptive.tasks = Levels[1].tasks;
    adaptive.amplitude = 120;
    adaptive.pace = PaceRule::Adaptive;
    ResultatForm results(practise(adaptive, ""), divers.skin, menu.Pictures(), {});
    ok &= Save(results, out.filePath("practice_adaptive_air.png"));
    return ok;
}

}  // namespace kelvo
