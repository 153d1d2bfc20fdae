// "Entraînement" through the program's wiring, on fake input and a fake
// clock: the menu opens the dialog, the keyboard alone picks a level and
// starts it, and a run of one indicator goes through to its results; a level
// passed is remembered.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyleHints>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <functional>
#include <map>

#include "app/MenuForm.h"
#include "app/Navigation.h"
#include "app/PracticeForm.h"
#include "common/Parcours.h"
#include "history/SqliteHistory.h"
#include "history/window/ProgressionForm.h"
#include "results/LevelJudge.h"
#include "results/window/ResultatForm.h"
#include "run/TestRun.h"
#include "run/window/EcranForm.h"
#include "settings/PracticeSettings.h"
#include "settings/Settings.h"
#include "support/FakeInput.h"
#include "support/FakeMidi.h"
#include "support/KeyboardCommands.h"
#include "support/OpenWindows.h"
#include "support/TempDir.h"
#include "support/TextContrast.h"
#include "ui/QuestionForm.h"
#include "ui/SkinnedButton.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {
namespace {

using testing_support::Visible_Window;

// Fixture for one practice session. A temporary directory, fake input, fake MIDI and an in-memory
// history are handed to the menu and the window wiring. The test screen and results windows are
// caught as the wiring opens them. Members are built in declaration order, so `dir` exists before
// `SetUp` points the program's path into it.
class PracticeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before any form is built, so any later read or write that goes by the program's path
        // lands in this test's temporary directory and not in another test's.
        Set_Program_Path(dir / "kelvo");
        // The menu works on the fixture's own `divers`, so a test that changes it before opening
        // the dialog sees the change reach the run. The device, sensitivity and skin tests do
        // this, and so does the gain read back after the run starts.
        menu = std::make_unique<MenuForm>(divers, input.joysticks);
        // The random source is a factory seeded with 4 on every call, so each run the wiring
        // builds draws the same sequence, and a test can count on the same deflections from one
        // execution to the next.
        WindowWiring& wiring = Wire_Windows(
            *menu, divers, {input.services, midi, [] { return std::make_unique<MersenneRandom>(4); }, history});
        // The wiring is the context object, so the connection ends with the wiring. The screen's
        // timers are handed to the test, which means a run moves only when `Tick` is called: in
        // `Run_Through`, or directly in a test body on the fake clock.
        QObject::connect(&wiring, &WindowWiring::TestWindowOpened, &wiring, [this](EcranForm* e) {
            ecran = e;
            e->Drive_Timers_By_Hand();
        });
        // A `QPointer`, so `results` reads null again as soon as the results window is deleted,
        // and waits can poll it safely.
        QObject::connect(&wiring, &WindowWiring::ResultsOpened, &wiring, [this](ResultatForm* r) { results = r; });
        // Keyboard commands are set after `Load`, so anything `Load` puts into `divers.commands`
        // cannot replace the keyboard assignment the tests rely on.
        menu->Load();
        testing_support::Every_Command_On_Keyboard(divers.commands);
        menu->show();
    }
    // Deletes whatever a test left open. `QPointer::data()` is null for a window already gone, and
    // deleting null does nothing. Only a visible dialog or question is found and deleted.
    void TearDown() override
    {
        delete ecran.data();
        delete results.data();
        if (PracticeForm* dialog = Visible_Window<PracticeForm>())
            delete dialog;
        if (QuestionForm* question = Visible_Window<QuestionForm>())
            delete question;
        // The menu goes after the windows it opened.
        menu.reset();
        // No event loop runs between tests, so objects queued with `deleteLater` are destroyed
        // here. Without this they would outlive the fixture members (history, input) they may
        // still use.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the practice dialog from the menu's ninth button, the one the first test checks is
    // captioned "Entraînement". Returns null when no dialog became visible, so callers can
    // `ASSERT_NE` on it.
    PracticeForm* Open_Dialog()
    {
        QTest::mouseClick(menu->Buttons().Button(8), Qt::LeftButton);
        PracticeForm* dialog = Visible_Window<PracticeForm>();
        if (dialog) {
            // As a desktop gives a new window the keyboard.
            dialog->activateWindow();
            // Waits until the dialog is active. Until then `QApplication::focusWidget()` would not
            // be inside it, and every keyboard check that follows would go to the wrong widget.
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        }
        return dialog;
    }

    // Runs the events until the test window is there.
    bool Ecran_Opened()
    {
        // Events are processed before each check, so even the first check sees a window opened by
        // a queued signal. Gives up after 5000 ms and returns false, which callers turn into an
        // assertion.
        return QTest::qWaitFor(
            [&] {
                QCoreApplication::processEvents();
                return !ecran.isNull();
            },
            5000);
    }

    // The run to its end, a sample every 10 ms; `candidate` acts before each.
    void Run_Through(const std::function<void()>& candidate = {})
    {
        // One tick after the memorisation time has passed must leave the run in `Running`. A level
        // with nothing to memorise is expected to pass through the same way.
        input.clock.Advance(TestRun::MemorisationMs);
        ecran->Tick();
        ASSERT_EQ(ecran->Run().Phase(), RunPhase::Running);
        // Stops when the phase leaves `Running`, or when the screen is deleted and `ecran` turns
        // null. The cap of 20'000 samples × 10 ms is 200 s of fake time, more than twice the 90 s
        // level run, so a run that never ends fails instead of looping.
        for (int samples = 0; ecran && ecran->Run().Phase() == RunPhase::Running; ++samples) {
            ASSERT_LT(samples, 20'000);
            input.clock.Advance(10);
            // The candidate acts after the clock moves but before the tick, so whatever input it
            // sets is what that tick samples.
            if (candidate)
                candidate();
            ecran->Tick();
        }
    }

    testing_support::TempDir dir;
    Divers divers;
    FakeInput input;
    FakeMidiOutput midi;
    // SQLite's `:memory:` database: nothing is written to disk, and each test starts with an empty
    // history because the fixture is rebuilt per test.
    SqliteHistory history{":memory:"};
    std::unique_ptr<MenuForm> menu;
    // Filled by the `TestWindowOpened` connection. Stays null until a run really starts, which is
    // how tests tell that no run began.
    QPointer<EcranForm> ecran;
    QPointer<ResultatForm> results;
};

TEST_F(PracticeTest, TheMenuButtonOpensTheDialogOnTheFirstLevelNotPassed)
{
    // The button index, caption and geometry are fixed, so `Open_Dialog`'s click on `Button(8)`
    // reaches this button.
    EXPECT_EQ(menu->Buttons().Button(8)->Caption(), "Entraînement");
    EXPECT_EQ(menu->Buttons().Button(8)->geometry(), QRect(584, 202, 129, 25));
    PracticeForm* dialog = Open_Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(menu->isVisible()) << "the dialog is over the menu";
    // Either form of modality is accepted, because what matters is that the dialog blocks the menu
    // behind it.
    EXPECT_TRUE(dialog->isModal() || dialog->windowModality() != Qt::NonModal);
    EXPECT_TRUE(dialog->ParcoursChoice()->isChecked());
    // Six levels. With nothing saved, only row 0 (level 1) is enabled, and it is the current row.
    ASSERT_EQ(dialog->LevelList()->count(), 6);
    EXPECT_EQ(dialog->LevelList()->currentRow(), 0);
    EXPECT_EQ(dialog->LevelList()->item(0)->text(), "1. Manche seul — à faire");
    EXPECT_FALSE(dialog->LevelList()->item(1)->flags() & Qt::ItemIsEnabled) << "locked until level 1 is passed";
    EXPECT_EQ(dialog->Chosen_Plan(), Level_Plan(1));

    // Escape closes it and leaves the menu as it was.
    QPointer<PracticeForm> closing = dialog;
    // Escape rejects the dialog. Its deletion is deferred, hence the flush before checking the
    // `QPointer`.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    EXPECT_TRUE(menu->isVisible());
    // Closing without choosing must not start a run.
    EXPECT_TRUE(ecran.isNull());
}

TEST_F(PracticeTest, TheKeyboardAloneChoosesALevelAndStartsIt)
{
    // Levels 1 and 2 are stored as passed before the dialog opens, so it reads them when it builds
    // its list. The third member of each `LevelBest` is left empty.
    ASSERT_TRUE(Save_Level_Passed(1, LevelBest{0.2f, 3, {}}));
    ASSERT_TRUE(Save_Level_Passed(2, LevelBest{0.25f, 4.1, {}}));
    PracticeForm* dialog = Open_Dialog();
    ASSERT_NE(dialog, nullptr);
    QListWidget* list = dialog->LevelList();
    // Rows count from 0, so row 2 is level 3: the first not passed, and where the dialog puts the
    // keyboard.
    EXPECT_EQ(list->currentRow(), 2) << "the first level not passed";
    // A passed level shows its best: speed 0.25f prints as "0,250" with three decimals, and
    // precision 4.1 as "4,1" with one.
    EXPECT_EQ(list->item(1)->text(), "2. Levier et palonnier — réussi (vitesse 0,250, précision 4,1)");
    ASSERT_EQ(QApplication::focusWidget(), list);

    // Row 3 (level 4) is disabled while level 3 is not passed, so Down leaves the current row on
    // 2.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 2) << "level 4 is still locked";
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->currentRow(), 1) << "a level passed can be done again";
    // Return on the list starts the current level without touching a button. The dialog closes and
    // the menu hides while the run shows.
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(Ecran_Opened());
    EXPECT_EQ(ecran->Run().Plan(), Level_Plan(2));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(Visible_Window<PracticeForm>(), nullptr);
}

// Each level says what is known of it: the best of a level passed, the last
// attempt of one not passed yet, numbers written with a comma.
TEST_F(PracticeTest, TheLevelListShowsTheBestOfALevelPassedAndTheLastAttemptOfOneToDo)
{
    // Level 1 has both a best and a later, worse try. The list shows the best, since a passed
    // level reports only that.
    ASSERT_TRUE(Save_Level_Passed(1, LevelBest{0.2f, 3, {}}));
    ASSERT_TRUE(Save_Level_Try(1, LevelBest{0.6f, 8, {}}));
    ASSERT_TRUE(Save_Level_Try(2, LevelBest{1.0f, 21.3, {}}));
    ASSERT_TRUE(Save_Level_Try(4, LevelBest{2.345f, 123.4, {}}));
    // Speed 0.4512f is cut to "0,451" and precision 6.25 rounds to "6,2". The third member, 912,
    // appears as "912 ms", only for levels whose try stored one.
    ASSERT_TRUE(Save_Level_Try(5, LevelBest{0.4512f, 6.25, 912}));
    ASSERT_TRUE(Save_Level_Try(6, LevelBest{1.0f, 21.3, 1523}));
    PracticeForm* dialog = Open_Dialog();
    ASSERT_NE(dialog, nullptr);
    QListWidget* list = dialog->LevelList();
    const QString texts[] = {
        "1. Manche seul — réussi (vitesse 0,200, précision 3,0)",
        "2. Levier et palonnier — à faire (dernier essai\u00A0: vitesse 1,000, précision 21,3)",
        "3. Les trois commandes — à faire",
        "4. Commandes et forme lumineuse — à faire (dernier essai\u00A0: vitesse 2,345, précision 123,4)",
        "5. Commandes et sons — à faire (dernier essai\u00A0: vitesse 0,451, précision 6,2, 912\u00A0ms)",  // 6,25: a half to the even place, as every index is rounded
        "6. Toutes les tâches — à faire (dernier essai\u00A0: vitesse 1,000, précision 21,3, 1523\u00A0ms)",
    };
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(list->item(row)->text().toStdString(), texts[row].toStdString()) << row;
    // Each text is shown whole, within the list.
    const QFontMetrics metrics(list->font());
    // Each row's text must fit the viewport less 6 pixels, so no text is cut off or needs
    // scrolling.
    for (int row = 0; row < 6; ++row)
        EXPECT_LE(metrics.horizontalAdvance(list->item(row)->text()), list->viewport()->width() - 6)
            << texts[row].toStdString();
}

// A level not passed: its results name what was missed, by how much, and the
// dialog shows the attempt beside the level.
TEST_F(PracticeTest, AFailedLevelNamesItsMissedTargetsAndIsShownAsTheLastAttempt)
{
    PracticeForm* dialog = Open_Dialog();
    ASSERT_NE(dialog, nullptr);
    // With nothing saved, row 0 is current, so Return starts level 1.
    QTest::keyClick(dialog->LevelList(), Qt::Key_Return);
    ASSERT_TRUE(Ecran_Opened());
    Run_Through();  // the stick never moves
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QCoreApplication::processEvents();
            return !results.isNull();
        },
        5000));
    // The figures come from the finished run itself, so the check below does not depend on how
    // they are computed.
    const RunFigures figures = Run_Figures(results->Finished());
    // With no candidate the stick is never moved, and the speed figure for indicator 1 stays at
    // 1.0.
    ASSERT_EQ(figures.speed[1], 1.0f) << "left where it was thrown";
    const QString verdict = results->PracticeLBL()->text();
    // The verdict names each missed figure against its limit: speed 1,000 against 0,300, then
    // precision against 5,0. Only the start and end are fixed, because the precision reached
    // depends on the run.
    EXPECT_TRUE(verdict.contains("\nNiveau à refaire\u00A0: vitesse 1,000 au lieu de 0,300 au plus\u00A0; précision "))
        << verdict.toStdString();
    EXPECT_TRUE(verdict.endsWith(" au lieu de 5,0 au plus")) << verdict.toStdString();

    // Arrays here are indexed by level number, so `passed[1]` and `lastTry[1]` are level 1.
    const PracticeMemory memory = Read_Practice_Settings();
    EXPECT_FALSE(memory.passed[1]);
    ASSERT_TRUE(memory.lastTry[1]);
    // The stored try must equal what `Level_Best_Of` derives from level 1's definition and this
    // run's figures. The dialog's text is then built from that stored value.
    EXPECT_EQ(*memory.lastTry[1], Level_Best_Of(Levels[1], figures));
    // The results' fifth button takes the session back to the menu, from which the dialog can be
    // opened again.
    QTest::mouseClick(results->Buttons().Button(4), Qt::LeftButton);
    QCoreApplication::processEvents();
    dialog = Open_Dialog();
    ASSERT_NE(dialog, nullptr);
    // The text is rebuilt through `Level_Figures_Text` instead of being written out, because the
    // precision figure varies. The next check pins the part that does not vary.
    EXPECT_EQ(dialog->LevelList()->item(0)->text(), "1. Manche seul — à faire (dernier essai\u00A0: " +
                                                        QString::fromStdString(Level_Figures_Text(*memory.lastTry[1])) +
                                                        ")");
    EXPECT_TRUE(dialog->LevelList()->item(0)->text().contains("vitesse 1,000, précision "));
}

TEST_F(PracticeTest, AFreeRunIsSetUpAndItsSettingsAreKept)
{
    PracticeForm* dialog = Open_Dialog();
    ASSERT_NE(dialog, nullptr);
    // On the button's mark, where a click takes.
    QTest::mouseClick(dialog->LibreChoice(), Qt::LeftButton, {}, QPoint(8, dialog->LibreChoice()->height() / 2));
    EXPECT_TRUE(dialog->LibreChoice()->isChecked());
    // Only the lever, 2 min, steps of 1.5 s, adaptive.
    dialog->TaskBox(0)->setFocus();
    // Space toggles the focused box. With `Libre`'s defaults of the first three tasks ticked,
    // unticking tasks 0 and 2 leaves only task 1, the lever.
    QTest::keyClick(dialog->TaskBox(0), Qt::Key_Space);
    QTest::keyClick(dialog->TaskBox(2), Qt::Key_Space);
    EXPECT_EQ(dialog->Chosen_Plan().tasks, (TaskSet{false, true, false, false, false, false}));
    dialog->DurationList()->setFocus();
    // One step down in the duration list gives 120'000 ms, and one step up in the step list gives
    // 1500 ms, from the defaults `Default_Free_Plan` holds.
    QTest::keyClick(dialog->DurationList(), Qt::Key_Down);
    dialog->StepList()->setFocus();
    QTest::keyClick(dialog->StepList(), Qt::Key_Up);
    dialog->AdaptiveBox()->setFocus();
    QTest::keyClick(dialog->AdaptiveBox(), Qt::Key_Space);
    RunPlan expected = Default_Free_Plan();
    expected.tasks = {false, true, false, false, false, false};
    expected.durationMs = 120'000;
    expected.stepMs = 1500;
    expected.pace = PaceRule::Adaptive;
    EXPECT_EQ(dialog->Chosen_Plan(), expected);

    // Return on any control of the dialog starts the run, here from the adaptive box.
    QTest::keyClick(dialog->AdaptiveBox(), Qt::Key_Return);
    ASSERT_TRUE(Ecran_Opened());
    EXPECT_EQ(ecran->Run().Plan(), expected);
    // The free plan is saved when the run starts, so the next dialog can open on the same
    // settings.
    EXPECT_EQ(Read_Practice_Settings().lastFree, expected) << "the next dialog opens on it";
}

// Every choice of the dialog has an Alt shortcut of its own letter, which
// reaches it from anywhere in the dialog: a way or a task is chosen, a list
// or a box takes the keyboard.
TEST_F(PracticeTest, EachChoiceHasAnAltLetterOfItsOwn)
{
    PracticeForm* dialog = Open_Dialog();
    ASSERT_NE(dialog, nullptr);
    std::map<QKeySequence, QString> letters;
    // Collects the mnemonic of every labelled control. It fails when a text has no `&` letter, and
    // flags two texts that map to the same key sequence.
    const auto note = [&letters](const QString& text) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        ASSERT_FALSE(key.isEmpty()) << text.toStdString() << " has no shortcut";
        const auto [seen, added] = letters.emplace(key, text);
        EXPECT_TRUE(added) << text.toStdString() << " and " << seen->second.toStdString() << " share a letter";
    };
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        note(button->text());
    // Only labels with a buddy count, since those are the ones whose letter moves focus to a list
    // or box.
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->buddy())
            note(label->text());
    EXPECT_EQ(letters.size(), 12u) << "two ways, six tasks, the duration, the step, the amplitude and the pace";

    // Builders of delayed checks. `qWaitFor` polls them, so the effect of a shortcut can arrive
    // through queued events.
    const auto checked = [](QAbstractButton* b) { return [b] { return b->isChecked(); }; };
    const auto unchecked = [](QAbstractButton* b) { return [b] { return !b->isChecked(); }; };
    const auto focused = [](QWidget* w) { return [w] { return QApplication::focusWidget() == w; }; };
    const struct {
        Qt::Key key;
        QWidget* control;
        std::function<bool()> reached;
    } cases[] = {
        {Qt::Key_L, dialog->LibreChoice(), checked(dialog->LibreChoice())},
        {Qt::Key_M, dialog->TaskBox(0), unchecked(dialog->TaskBox(0))},
        {Qt::Key_V, dialog->TaskBox(1), unchecked(dialog->TaskBox(1))},
        {Qt::Key_O, dialog->TaskBox(2), unchecked(dialog->TaskBox(2))},
        {Qt::Key_F, dialog->TaskBox(3), checked(dialog->TaskBox(3))},
        {Qt::Key_N, dialog->TaskBox(4), checked(dialog->TaskBox(4))},
        {Qt::Key_S, dialog->TaskBox(5), checked(dialog->TaskBox(5))},
        {Qt::Key_D, dialog->DurationList(), focused(dialog->DurationList())},
        {Qt::Key_T, dialog->StepList(), focused(dialog->StepList())},
        {Qt::Key_A, dialog->AmplitudeBox(), focused(dialog->AmplitudeBox())},
        {Qt::Key_R, dialog->AdaptiveBox(), checked(dialog->AdaptiveBox())},
        {Qt::Key_P, dialog->ParcoursChoice(), checked(dialog->ParcoursChoice())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        // Each key goes to whatever widget holds focus after the previous case, so every shortcut
        // is shown to work from somewhere else in the dialog.
        QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor(c.reached));
        // A shortcut also moves focus to its control, not just its value.
        EXPECT_EQ(QApplication::focusWidget(), c.control);
    }
}

// Where the desktop's theme lets Tab reach every control (as GNOME and KDE
// do; Qt's offscreen platform stops at text boxes and lists), the keyboard
// alone switches to "Libre", unticks a task and starts the run.
TEST_F(PracticeTest, TheKeyboardAloneSetsUpAFreeRun)
{
    QStyleHints* hints = QGuiApplication::styleHints();
    // The platform's behaviour is saved and put back once the keys are sent, so later tests keep
    // the default Tab behaviour.
    const Qt::TabFocusBehavior before = hints->tabFocusBehavior();
    hints->setTabFocusBehavior(Qt::TabFocusAllControls);
    PracticeForm* dialog = Open_Dialog();
    ASSERT_NE(dialog, nullptr);
    // On from the list to "Libre", below it, which Space chooses.
    for (int i = 0; i < 20 && QApplication::focusWidget() != dialog->LibreChoice(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dialog->LibreChoice());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(dialog->LibreChoice()->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // `TaskBox(0)` follows `Libre` in Tab order. It is the stick task, which Space then unticks.
    EXPECT_EQ(QApplication::focusWidget(), dialog->TaskBox(0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // Return from a task box starts the free run directly.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    hints->setTabFocusBehavior(before);

    ASSERT_TRUE(Ecran_Opened());
    RunPlan expected = Default_Free_Plan();
    expected.tasks.stick = false;
    EXPECT_EQ(ecran->Run().Plan(), expected);
}

// Level 1 on the mouse, each deflection taken back at the step's first
// sample: only indicator 1 shows, the results show its two figures and the
// practice's line, the level is remembered as passed, and the run is kept in
// the history as a practice run.
TEST_F(PracticeTest, AOneIndicatorRunGoesThroughToItsResultsAndPassesItsLevel)
{
    // Command 1 on the mouse, with sensitivity 20. The fake screen is so large that the cursor
    // never reaches an edge while it is moved below.
    divers.commands.CommandDevice[1] = DeviceMouse;
    divers.commands.CommandSensitivity[1] = 20;
    input.keys.screen = {-100'000, -100'000, 200'000, 200'000};
    input.keys.cursor = {0, 0};
    PracticeForm* dialog = Open_Dialog();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog->LevelList(), Qt::Key_Return);
    ASSERT_TRUE(Ecran_Opened());
    // The gain is computed when the run starts, from sensitivity 20, and is written back into
    // `divers`, where the candidate reads it.
    EXPECT_FLOAT_EQ(divers.commands.CommandGain[1], 25) << "the gains computed for the run";

    const EcranScene& shown = ecran->Shown();
    EXPECT_TRUE(shown.panelVisible);
    EXPECT_FALSE(shown.panelPattern) << "nothing to memorise";
    // `doneStep` holds the last step already answered, so each step is answered once.
    int16_t doneStep = 0;
    bool checkedScene = false;
    Run_Through([&] {
        // A tenth of a second after the deflection, as quick as a hand is.
        const TestRun& run = ecran->Run();
        // Waits until 100 ms of fake time have passed since the step began, and answers each step
        // number only once.
        if (run.StepNumber() == doneStep || input.clock.now - run.StepStartTick() < 100)
            return;
        doneStep = run.StepNumber();
        const IndicatorState& i = run.Indicators();
        const float g = divers.commands.CommandGain[1];
        const CursorPoint c = input.keys.cursor;
        // Moves the cursor against the current deflection. With g = 25, a tilt of 0.02 moves it
        // 0.02 × 25 × 100 = 50 pixels left, and a height of 2 moves it 50 pixels down.
        input.keys.cursor = {c.X - static_cast<int32_t>(std::lround(i.Indic1Tilt * g * 100)),
                             c.Y + static_cast<int32_t>(std::lround(i.Indic1Height * g))};
        // The scene is checked once, at step 3, while the run is well under way. `checkedScene`
        // proves it happened.
        if (!checkedScene && doneStep == 3) {
            checkedScene = true;
            EXPECT_TRUE(ecran->Shown().marksVisible);
            EXPECT_TRUE(ecran->Shown().indicator1);
            EXPECT_FALSE(ecran->Shown().indicator2);
            EXPECT_TRUE(ecran->Shown().indicator3) << "the red V under its caret: the line's aim";
            EXPECT_EQ(run.Indicators().Indic2Height, 0);
            EXPECT_EQ(run.Indicators().Indic3Offset, 0) << "held on its mark";
            // The chrono's text begins with "01:" at step 3.
            EXPECT_EQ(run.Chrono().Text().substr(0, 3), "01:");
        }
    });
    EXPECT_TRUE(checkedScene);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QCoreApplication::processEvents();
            return !results.isNull();
        },
        5000))
        << "no keypad: the results follow the run";

    EXPECT_EQ(results->windowTitle(), "Kelvo\u00a0: Résultats de l'entraînement");
    // A one-indicator level shows two figure labels, numbers 1 and 2, and hides labels 3 to 5. The
    // checkboxes follow the same split.
    EXPECT_TRUE(results->MoyenneLBL(1)->isVisibleTo(results));
    EXPECT_TRUE(results->MoyenneLBL(2)->isVisibleTo(results));
    for (int i : {3, 4, 5})
        EXPECT_FALSE(results->MoyenneLBL(i)->isVisibleTo(results)) << i;
    EXPECT_TRUE(results->CheckVar(1)->isEnabled());
    EXPECT_FALSE(results->CheckVar(3)->isEnabled());
    EXPECT_FALSE(results->CheckVar(4)->isEnabled());
    EXPECT_FALSE(results->CheckVar(5)->isVisibleTo(results));
    EXPECT_FALSE(results->MemoireLBL(1)->isVisibleTo(results));
    ASSERT_NE(results->PracticeLBL(), nullptr);
    EXPECT_EQ(results->PracticeLBL()->text().toStdString(),
              "Entraînement\u00a0: manche seul, 90\u00a0s, étapes de 2,0\u00a0s\nNiveau réussi\u00A0!")
        << results->MoyenneLBL(1)->text().toStdString() << " / " << results->MoyenneLBL(2)->text().toStdString();

    // "Exporter" writes the report and the raw record, each with the
    // practice's settings, from a dialog that names a practice run.
    ASSERT_TRUE(results->Buttons().Button(6)->isVisibleTo(results));
    // Exports through the results' seventh button. The name and filter checks run only if a file
    // dialog really appears, then the file is saved to `name` in the temporary directory under the
    // chosen type. Returns the saved path.
    const auto exported = [&](ResultatForm* window, const char* name, const QString& type) {
        QTest::mouseClick(window->Buttons().Button(6), Qt::LeftButton);
        if (const auto* saving = testing_support::Visible_Window<QFileDialog>()) {
            EXPECT_EQ(saving->windowTitle(), "Exporter l'entraînement");
            EXPECT_EQ(saving->nameFilters(),
                      QStringList({"Rapport d'entraînement en PDF (*.pdf)", "Enregistrement brut en CSV (*.csv)"}));
        }
        const QString path = QString::fromStdString((dir / name).string());
        EXPECT_TRUE(testing_support::Save_Through_Dialog(path, type));
        return path;
    };
    const QString pdf = exported(results, "n1.pdf", "Rapport d'entraînement en PDF (*.pdf)");
    EXPECT_TRUE(testing_support::ReadBytes(pdf.toStdString()).starts_with("%PDF-"));
    if (testing_support::Can_Read_Pdf()) {
        // Keeps the first page only (text up to the first form feed), turns no-break spaces into
        // plain spaces and collapses whitespace, so the text can be matched with plain spaces.
        const QString text =
            testing_support::Pdf_Text(pdf).section(QChar(0x0C), 0, 0).replace(QChar(0xA0), QChar(0x20)).simplified();
        EXPECT_TRUE(text.contains("Entraînement : manche seul, 90 s, étapes de 2,0 s")) << text.toStdString();
        // Figures for indicator 2's height do not appear in a one-indicator report.
        EXPECT_FALSE(text.contains("Position verticale de l'indicateur 2"));
    }
    const std::string csv = testing_support::ReadBytes(
        exported(results, "n1.csv", "Enregistrement brut en CSV (*.csv)").toStdString());
    // The CSV opens with the practice's line and its verdict as a first row, followed by the
    // column header, with CRLF line ends.
    EXPECT_TRUE(
        csv.starts_with("\"Entraînement\u00a0: manche seul, 90\u00a0s, étapes de 2,0\u00a0s\",Niveau réussi\u00A0!\r\n"
                        "ligne,temps_ms,"))
        << csv.substr(0, 120);

    const PracticeMemory memory = Read_Practice_Settings();
    ASSERT_TRUE(memory.passed[1]);
    EXPECT_LE(memory.passed[1]->speed, 0.3f);
    // Level 1 passed makes level 2 the next one the dialog will offer.
    EXPECT_EQ(Next_Level(memory), 2);
    // Kept in the history with its plan and cues, among the practice runs only.
    EXPECT_EQ(history.Count(EpreuveChoice::Both), 0);
    ASSERT_EQ(history.Count(EpreuveChoice::Practice), 1);
    const auto kept = history.Load(1);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->summary.epreuve, 0);
    EXPECT_EQ(kept->summary.plan, results->Finished().plan);
    EXPECT_EQ(kept->summary.plan.level, 1);
    EXPECT_EQ(kept->cues, results->Finished().cues);
    // The stored figures match a recomputation from the finished run, so reopening from history
    // can show the same numbers.
    EXPECT_EQ(kept->summary.figures, Run_Figures(results->Finished()));

    // "Progression" lists it under "Entraînement" only; "Voir" shows it as its results did.
    const QString line = results->PracticeLBL()->text();
    const QStringList figures{results->MoyenneLBL(1)->text(), results->MoyenneLBL(2)->text()};
    QTest::mouseClick(results->Buttons().Button(4), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(menu->isVisible());
    // The menu's eighth button opens "Progression". Its table starts on the tests, where this run
    // does not appear.
    QTest::mouseClick(menu->Buttons().Button(7), Qt::LeftButton);
    QCoreApplication::processEvents();
    ProgressionForm* progress = Visible_Window<ProgressionForm>();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->Table()->model()->rowCount(), 0) << "not among the tests";
    QComboBox* choice = progress->ComboEpreuve();
    ASSERT_EQ(choice->itemText(3), "Entraînement");
    // Item 3 is the practice filter. The row's test column reads "N1" for level 1.
    choice->setCurrentIndex(3);
    ASSERT_EQ(progress->Table()->model()->rowCount(), 1);
    EXPECT_EQ(progress->Table()->model()->index(0, TableEpreuve).data().toString(), "N1");
    EXPECT_EQ(progress->StatusLBL()->text(), "1 entraînement enregistré");
    ASSERT_TRUE(progress->Select_Run(1));
    // The history window's second button reopens the selected run in a new results window, which
    // is checked against the one just closed.
    QTest::mouseClick(progress->Buttons().Button(1), Qt::LeftButton);
    QCoreApplication::processEvents();
    ResultatForm* again = Visible_Window<ResultatForm>();
    ASSERT_NE(again, nullptr);
    // Its title says when it ended, as the list does.
    EXPECT_EQ(again->windowTitle(), "Kelvo\u00a0: Résultats de l'entraînement du " +
                                        QString::fromStdString(Display_Date(kept->summary.finishedLocal)));
    // Beside the exact title, this checks the date's shape, "dd/mm/yyyy hh:mm", at the end.
    EXPECT_TRUE(QRegularExpression("du \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$").match(again->windowTitle()).hasMatch())
        << again->windowTitle().toStdString();
    ASSERT_NE(again->PracticeLBL(), nullptr);
    EXPECT_EQ(again->PracticeLBL()->text(), line);
    EXPECT_EQ((QStringList{again->MoyenneLBL(1)->text(), again->MoyenneLBL(2)->text()}), figures);
    EXPECT_FALSE(again->MoyenneLBL(3)->isVisibleTo(again));
    EXPECT_EQ(again->Finished().cues, kept->cues);
    EXPECT_TRUE(again->Buttons().Button(6)->isVisibleTo(again));
    // A CSV exported from the reopened run must equal, byte for byte, the one exported right after
    // the run.
    EXPECT_EQ(
        testing_support::ReadBytes(exported(again, "voir.csv", "Enregistrement brut en CSV (*.csv)").toStdString()),
        csv);
    // These two were opened outside the wiring's signals, so `TearDown` does not find them, and
    // they are deleted here.
    delete again;
    delete progress;
}

// Without sound, a run with "Sons" asks first, as an Epreuve 2 does, in the
// practice's words: "Retour au menu" goes back, and on without the tones the
// results say they were not played. A run without "Sons" asks nothing and
// does not even try the output.
TEST_F(PracticeTest, WithoutSoundARunWithTonesAsksFirstAndItsResultsSaySo)
{
    // The fake MIDI output now fails to open.
    midi.opens = false;
    PracticeForm* dialog = Open_Dialog();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog->LevelList(), Qt::Key_Return);
    ASSERT_TRUE(Ecran_Opened());
    EXPECT_EQ(ecran->Run().Plan(), Level_Plan(1));
    // Level 1 has no tones: the output is never checked and no question is asked.
    EXPECT_EQ(midi.soundChecks, 0);
    EXPECT_EQ(Visible_Window<QuestionForm>(), nullptr);
    QPointer<EcranForm> closing = ecran;
    // The fake Escape key is read only on the next tick, which closes the screen and returns to
    // the menu.
    input.keys.Tap(VK_ESCAPE);
    ecran->Tick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, 2000));
    ASSERT_TRUE(menu->isVisible());

    // Level 5, "Commandes et sons".
    for (int level = 1; level <= 4; ++level)
        ASSERT_TRUE(Save_Level_Passed(level, LevelBest{0.2f, 3, {}}));
    // First "Retour au menu", which must leave no run and show the menu. Then "Continuer sans les
    // sons", after which the run opens.
    for (const bool goOn : {false, true}) {
        SCOPED_TRACE(goOn);
        dialog = Open_Dialog();
        ASSERT_NE(dialog, nullptr);
        QTest::keyClick(dialog->LevelList(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QPointer<QuestionForm> question = Visible_Window<QuestionForm>();
        ASSERT_NE(question, nullptr);
        // The question comes before the screen exists. The menu and the dialog are already gone
        // while it is open.
        EXPECT_TRUE(ecran.isNull()) << "asked before the run begins";
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(Visible_Window<PracticeForm>(), nullptr);
        EXPECT_EQ(question->windowTitle(), "Kelvo\u00a0: Entraînement sans les sons\u00a0?");
        EXPECT_EQ(question->TextLBL()->text(),
                  "Aucune sortie audio n'a pu démarrer\u00a0: les sons de l'entraînement ne seront pas joués, et le "
                  "temps de réaction ne mesurera pas une réponse aux sons.\n\nPour retrouver les sons, vérifiez que "
                  "le casque ou les haut-parleurs sont branchés et que le son n'est pas coupé, puis relancez "
                  "l'entraînement depuis le menu. Si la banque de sons (paquet timgm6mb-soundfont) manque, "
                  "installez-la et redémarrez Kelvo.\n\nS'entraîner sans les sons, ou revenir au menu\u00a0?");
        EXPECT_EQ(question->Buttons().Button(QuestionForm::GoOn)->Caption(), "Continuer sans les sons");
        EXPECT_EQ(question->Buttons().Button(QuestionForm::GoBack)->Caption(), "Retour au menu");
        QTest::mouseClick(question->Buttons().Button(goOn ? QuestionForm::GoOn : QuestionForm::GoBack), Qt::LeftButton);
        if (!goOn) {
            QCoreApplication::processEvents();
            EXPECT_TRUE(ecran.isNull());
            EXPECT_TRUE(menu->isVisible());
        }
    }
    ASSERT_TRUE(Ecran_Opened());
    EXPECT_EQ(ecran->Run().Plan(), Level_Plan(5));
    // Started without tones, the run records that no sound was played. The results then show the
    // notice checked at the end.
    EXPECT_FALSE(ecran->Run().Timing().soundPlayed);
    Run_Through();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QCoreApplication::processEvents();
            return !results.isNull();
        },
        5000));
    EXPECT_TRUE(results->NoticeLBL()->isVisibleTo(results));
    EXPECT_EQ(results->NoticeLBL()->text(), "Attention\u00a0: les sons n'ont pas pu être joués");
}

// Every text of the dialog, "Commencer" and "Fermer" included, stands out
// 4.5:1 from what lies behind it in both skins, "Parcours" or "Libre" chosen.
TEST_F(PracticeTest, EveryTextReadsWellInBothSkins)
{
    // Skins 1 and 2 in turn. A fresh dialog is opened for each skin, so it is styled by the skin
    // just set.
    for (const int16_t skinType : {1, 2}) {
        SCOPED_TRACE(skinType);
        divers.skin.SkinType = skinType;
        PracticeForm* dialog = Open_Dialog();
        ASSERT_NE(dialog, nullptr);
        // `Texts_Below` lists each text under 4.5:1 contrast, so an empty join means every text
        // passes.
        EXPECT_EQ(::testing_support::Texts_Below(dialog).join("; ").toStdString(), "");
        // Alt+L switches to `Libre`, so the controls enabled only in that mode are checked too.
        QTest::keyClick(dialog, Qt::Key_L, Qt::AltModifier);
        EXPECT_EQ(::testing_support::Texts_Below(dialog).join("; ").toStdString(), "");
        // Deleted here so the next skin's `Open_Dialog` finds its own dialog and not this one.
        delete dialog;
    }
}

}  // namespace
}  // namespace kelvo
