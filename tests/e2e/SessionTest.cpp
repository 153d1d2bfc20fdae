// A candidate's session with the real program on an X server: the menu, a
// whole Epreuve 2 and a whole Epreuve 1 on the real clock, their keypads and
// results, both runs found in "Progression" and the first seen again, then a
// device changed in the options and found again after the program starts
// anew. Every input is a real X event (XTEST); the windows are the ones main()
// builds, hosted in this process so that their state can be read.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <cstdio>
#include <memory>
#include <vector>

#include "Desk.h"
#include "RunWatch.h"
#include "app/MenuForm.h"
#include "app/Navigation.h"
#include "commands/window/OptionForm.h"
#include "common/Divers.h"
#include "history/HistoryFile.h"
#include "history/Progression.h"
#include "history/window/ProgressionForm.h"
#include "platform/PlatformServices.h"
#include "results/ResultFigures.h"
#include "results/window/ResultatForm.h"
#include "run/TestRun.h"
#include "run/window/EcranForm.h"
#include "settings/Settings.h"
#include "support/TempDir.h"
#include "ui/QuestionForm.h"
#include "ui/SkinnedButton.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo::e2e {
namespace {

using testing_support::ReadBytes;
using testing_support::TempDir;

// Generous bounds: the program may share a slow machine with a sanitizer.
constexpr int WindowMs = 10'000;
// The memorisation is timed from the click until the run leaves Memorising.
constexpr int MemorisationMs = 15'000;
// This bounds a whole run, from the start of RunWatch until the keypad opens.
constexpr int RunMs = 240'000;

// The figures a results window shows, as it shows them.
QStringList Figures_Of(ResultatForm* results)
{
    // Five MoyenneLBL texts, then two MemoireLBL texts, always in this order, so that two lists
    // can be compared entry by entry.
    QStringList figures;
    for (int i = 1; i <= 5; ++i)
        figures << results->MoyenneLBL(i)->text();
    for (int i = 1; i <= 2; ++i)
        figures << results->MemoireLBL(i)->text();
    return figures;
}

// The first capture group is read as an integer. When the pattern does not match, the result is
// -1, so a missing phrase fails any comparison with a count.
int Number_In(const QString& text, const QString& pattern)
{
    const QRegularExpressionMatch m = QRegularExpression(pattern).match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

class SessionTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Without XTEST no input can be sent, so the whole test stops here.
        ASSERT_TRUE(desk.x.Ready()) << "no X server with the XTEST extension at $DISPLAY";
        // This is set before the first start so that the settings and history of this test go to a
        // fresh temporary folder.
        Set_Program_Path(dir / "kelvo");
        ASSERT_NO_FATAL_FAILURE(Start_Program());
    }

    void TearDown() override
    {
        // Releasing first means that a key left down by a failed step does not reach the windows
        // being torn down.
        desk.x.ReleaseAll();
        Stop_Program();
    }

    // What main() builds, reading the settings file of `dir`.
    void Start_Program()
    {
        // The objects are built in dependency order. The windows take references to divers, the
        // services' input and midi, and the history, so all of these must exist before
        // Wire_Windows.
        services = std::make_unique<PlatformServices>();
        divers = std::make_unique<Divers>();
        history = Open_History_File(History_File_Path()).history;
        menu = std::make_unique<MenuForm>(*divers, services->Input().joysticks);
        Wire_Windows(*menu, *divers, {services->Input(), services->Midi(), Clock_Seeded_Randoms(), *history});
        menu->Load();
        menu->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get(), WindowMs)) << "the menu never came on screen";
        // A short pause lets the menu settle before the first X click reaches it.
        Desk::Pause(200);
    }

    // The windows go first, then the services they use.
    void Stop_Program()
    {
        // The top-level windows are listed first and held by QPointer. Deleting one window may
        // delete another, and its pointer then turns null, so the later delete does nothing.
        std::vector<QPointer<QWidget>> others;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parent() && w != menu.get())
                others.emplace_back(w);
        for (QPointer<QWidget>& w : others)
            delete w.data();
        menu.reset();
        divers.reset();
        history.reset();
        services.reset();
        // The event loop runs briefly so that events posted during the teardown are handled before
        // a restart.
        Desk::Pause(100);
    }

    SkinnedButton* Menu_Button(int i) { return menu->Buttons().Button(i); }

    // "Epreuve n" clicked; the test window once it is on screen.
    EcranForm* Start_Test(int16_t epreuve)
    {
        // The click lands on the menu button's centre, through real X input.
        desk.Click(Menu_Button(epreuve));
        // Without a sound output, Epreuve 2 asks first: the candidate goes on
        // without the tones.
        Desk::Wait_Until(
            [] {
                // Either window is accepted here; which one comes depends on whether a sound
                // output exists.
                return testing_support::Visible_Window<EcranForm>() || testing_support::Visible_Window<QuestionForm>();
            },
            WindowMs);
        // A zero timeout only looks at what is already on screen after the wait above.
        if (auto* question = Wait_For_Window<QuestionForm>(0)) {
            EXPECT_EQ(epreuve, 2) << "Epreuve 1 has no tones to ask about";
            desk.Click(question->Buttons().Button(QuestionForm::GoOn));
        }
        EcranForm* ecran = Wait_For_Window<EcranForm>(WindowMs);
        EXPECT_NE(ecran, nullptr) << "no test window after \"Epreuve " << epreuve << "\"";
        EXPECT_FALSE(menu->isVisible()) << "the menu stays on screen during the test";
        // The shared Divers state must now name the test that was picked.
        EXPECT_EQ(divers->NumEpreuve, epreuve);
        return ecran;
    }

    // The memorisation, watched until the run starts.
    void Memorise(EcranForm* ecran)
    {
        EXPECT_TRUE(ecran->Shown().panelVisible) << "no memorisation panel";
        EXPECT_TRUE(ecran->Shown().label1Visible);
        QElapsedTimer watch;
        watch.start();
        // Leaving Memorising is not enough: the next line also requires that the run reached
        // Running rather than some other phase.
        ASSERT_TRUE(Desk::Wait_Until([&] { return ecran->Run().Phase() != RunPhase::Memorising; }, MemorisationMs))
            << "the run never started";
        ASSERT_EQ(ecran->Run().Phase(), RunPhase::Running);
        // 25 ticks of 200 ms from the window's load, a little before it is
        // on screen.
        EXPECT_GE(watch.elapsed(), 4'000) << "the memorisation was cut short";
    }

    // The digits of `text` clicked on the keypad, checked on its display, then "Ok".
    void Answer(EcranForm* ecran, const std::string& text, const std::string& prompt)
    {
        SCOPED_TRACE("answer " + text + " to \"" + prompt + "\"");
        ASSERT_TRUE(ecran->Shown().keypadVisible);
        EXPECT_EQ(ecran->Shown().prompt, prompt);
        for (char digit : text)
            desk.Click(ecran, ecran->KeyRect(digit - '0').center());
        // Waiting for the display to echo the whole text proves that every digit click was taken
        // before "Ok" is pressed.
        EXPECT_TRUE(Desk::Wait_Until([&] { return ecran->Shown().entered == text; }, WindowMs))
            << "the keypad shows \"" << ecran->Shown().entered << "\"";
        desk.Click(ecran, ecran->KeyRect(KeyOk).center());
    }

    ResultatForm* Wait_For_Results()
    {
        ResultatForm* results = Wait_For_Window<ResultatForm>(WindowMs);
        EXPECT_NE(results, nullptr) << "no results window";
        // The results must replace the test window, not open over it.
        EXPECT_EQ(testing_support::Visible_Window<EcranForm>(), nullptr)
            << "the test window stays open under the results";
        return results;
    }

    // "Retour": the menu again.
    void Back_To_Menu(ResultatForm* results)
    {
        // The results window may be deleted rather than hidden, so the wait accepts either a null
        // pointer or a hidden window.
        QPointer<ResultatForm> window(results);
        desk.Click(results->Buttons().Button(4));
        ASSERT_TRUE(Desk::Wait_Until([&] { return !window || !window->isVisible(); }, WindowMs))
            << "\"Retour\" left the results open";
        ASSERT_TRUE(Desk::Wait_Until([&] { return menu->isVisible(); }, WindowMs)) << "no menu after \"Retour\"";
        Desk::Pause(300);
    }

    // The members are destroyed in reverse order, menu first; Stop_Program in TearDown has already
    // reset the pointers in its own order.
    TempDir dir;
    Desk desk;
    std::unique_ptr<PlatformServices> services;
    std::unique_ptr<Divers> divers;
    std::unique_ptr<HistoryFile> history;
    std::unique_ptr<MenuForm> menu;
};

TEST_F(SessionTest, TwoTestsToTheirResultsThenADeviceThatSurvivesARestart)
{
    // This key exists only if the first start wrote its settings into the temporary folder.
    ASSERT_EQ(Read_Ini("Kelvo", "Stats"), "ok") << "the first start wrote no settings";
    // The run checks assume these default devices: RunWatch moves the mouse for command 1 and
    // presses keys for command 2.
    ASSERT_EQ(divers->commands.CommandDevice[1], DeviceMouse);
    ASSERT_EQ(divers->commands.CommandDevice[2], DeviceKeyboard);

    // What the results of Epreuve 2 showed, to be seen again from the history.
    QStringList epreuve2Figures;

    // ---- Epreuve 2 ----
    {
        SCOPED_TRACE("Epreuve 2");
        EcranForm* ecran = Start_Test(2);
        ASSERT_NE(ecran, nullptr);
        ASSERT_NO_FATAL_FAILURE(Memorise(ecran));

        RunWatch watch(desk, *ecran, 2);
        ASSERT_NO_FATAL_FAILURE(watch.Run_To_The_End(RunMs));
        watch.Check_Commands_Moved();

        ASSERT_EQ(ecran->Run().Phase(), RunPhase::Answering);
        // The keypad display reads "0" before any digit is typed.
        EXPECT_EQ(ecran->Shown().entered, "0");
        ASSERT_EQ(watch.numbers.size(), 4u) << "the four numbers were not all shown";
        // Each number noted on screen must equal its cell in the record, rows FirstNumberRow to
        // FirstNumberRow + 3.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(std::stoi(watch.numbers[k]), ecran->Run().Record().Get(MemoryColumn, FirstNumberRow + k))
                << "number " << k + 1;
        EXPECT_EQ(watch.targetsSeen, ecran->Run().Record().Get(MemoryColumn, AppearanceRow))
            << "the appearances shown differ from those counted";

        const char* prompts[] = {"Entrez le 1er numéro", "Entrez le 2eme numéro", "Entrez le 3eme numéro",
                                 "Entrez le nombre"};
        for (int k = 0; k < 4; ++k)
            ASSERT_NO_FATAL_FAILURE(Answer(ecran, watch.numbers[k], prompts[k]));
        // Typing one more than was seen makes "reconnu" differ from "apparue", so the two figures
        // are checked apart.
        const int typedCount = watch.targetsSeen + 1;  // the candidate counts one too many
        ASSERT_NO_FATAL_FAILURE(Answer(ecran, std::to_string(typedCount), "Entrez le nombre de symboles"));

        ResultatForm* results = Wait_For_Results();
        ASSERT_NE(results, nullptr);
        // The typed answers are stored in their own rows of the finished record, starting at
        // FirstTypedNumberRow.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(results->Finished().Record.Get(MemoryColumn, FirstTypedNumberRow + k),
                      std::stoi(watch.numbers[k]))
                << "typed number " << k + 1;

        const QString memory = results->MemoireLBL(2)->text();
        EXPECT_TRUE(results->MemoireLBL(2)->isVisible());
        // This builds the exact text the results show, for example "vous avez entré: 12 , 7 ,"
        // when the numbers were 12 and 7.
        QString typed = "vous avez entré:";
        for (const std::string& n : watch.numbers)
            typed += QString::fromStdString(" " + n + " ,");
        EXPECT_TRUE(memory.contains(typed)) << memory.toStdString();
        // The four numbers were typed exactly as shown, so the error count is 0.
        EXPECT_TRUE(memory.contains("nombre d'erreurs: 0")) << memory.toStdString();

        const QString pattern = results->MemoireLBL(1)->text();
        EXPECT_EQ(Number_In(pattern, "apparue (\\d+) fois"), watch.targetsSeen) << pattern.toStdString();
        EXPECT_EQ(Number_In(pattern, "reconnu (\\d+) fois"), typedCount) << pattern.toStdString();

        // mid(16) drops the 16 characters of "vous avez entré:" and keeps only the list of
        // numbers.
        std::printf("Epreuve 2: numbers%s, target seen %d times, %d tones answered, %d wrong presses\n",
                    typed.mid(16).toStdString().c_str(), watch.targetsSeen, watch.tonesAnswered, watch.wrongPresses);
        const QString tones = results->MoyenneLBL(5)->text();
        EXPECT_TRUE(results->MoyenneLBL(5)->isVisible());
        ASSERT_GE(watch.tonesAnswered, 2) << "too few tones came to judge the answers";
        // Which figure appears depends on whether the tones could be played, as the finished
        // record tells.
        if (Tones_Not_Played(results->Finished())) {
            // Without a sound output the answers are kept in the record, but
            // no figure is made of presses that answered nothing heard.
            EXPECT_TRUE(tones.startsWith("Les sons n'ont pas pu être joués")) << tones.toStdString();
            EXPECT_FALSE(tones.contains("Taux d'erreurs")) << tones.toStdString();
        } else {
            const int reaction = Number_In(tones, "sons: (\\d+)ms");
            // Each press came at least AnswerDelayMs after the tone was seen, so the mean reaction
            // time cannot be lower.
            EXPECT_GE(reaction, RunWatch::AnswerDelayMs) << tones.toStdString();
            EXPECT_LT(reaction, 3'000) << tones.toStdString();
            // wrongPresses counts the first wrong button plus the stray press. For example, 2
            // wrong presses out of 6 tones answered gives "Taux d'erreurs: 2/ 6".
            EXPECT_TRUE(
                tones.contains(QString("Taux d'erreurs: %1/ %2").arg(watch.wrongPresses).arg(watch.tonesAnswered)))
                << tones.toStdString();
        }

        // Indices 1 to 4 follow MoyenneLBL's numbering.
        double speed[5] = {};
        for (int v = 1; v <= 4; ++v) {
            const QString line = results->MoyenneLBL(v)->text();
            const QRegularExpressionMatch m =
                QRegularExpression("^Commande \\d: vitesse= (\\d*\\.?\\d+), précision= (\\d*\\.?\\d+)$").match(line);
            EXPECT_TRUE(m.hasMatch()) << line.toStdString();
            // The candidate moved an indicator back towards its mark at times:
            // the speed index lies between 0 and a little over 1.
            EXPECT_GT(m.captured(1).toDouble(), 0) << line.toStdString();
            EXPECT_LT(m.captured(1).toDouble(), 1.5) << line.toStdString();
            speed[v] = m.captured(1).toDouble();
        }
        // Indicators 2 and 3 were brought back to their marks at every third
        // step; the tilt of indicator 1 was never touched.
        EXPECT_LT(speed[3], 1.0);
        EXPECT_LT(speed[4], 1.0);
        EXPECT_GT(speed[1], 0.8);
        // These are kept to be compared with the same run when it is reopened from Progression.
        epreuve2Figures = Figures_Of(results);
        ASSERT_NO_FATAL_FAILURE(Back_To_Menu(results));
    }

    // ---- Epreuve 1 ----
    {
        SCOPED_TRACE("Epreuve 1");
        EcranForm* ecran = Start_Test(1);
        ASSERT_NE(ecran, nullptr);
        ASSERT_NO_FATAL_FAILURE(Memorise(ecran));

        RunWatch watch(desk, *ecran, 1);
        ASSERT_NO_FATAL_FAILURE(watch.Run_To_The_End(RunMs));
        watch.Check_Commands_Moved();
        // Epreuve 1 shows no numbers and plays no tones, so the watch must record neither.
        EXPECT_TRUE(watch.numbers.empty()) << "Epreuve 1 showed a number";
        EXPECT_EQ(watch.tonesAnswered, 0);
        EXPECT_EQ(watch.targetsSeen, ecran->Run().Record().Get(MemoryColumn, AppearanceRow));

        // This time the exact count is typed, so "reconnu" must equal "apparue".
        ASSERT_NO_FATAL_FAILURE(Answer(ecran, std::to_string(watch.targetsSeen), "Entrez le nombre de symboles"));
        ResultatForm* results = Wait_For_Results();
        ASSERT_NE(results, nullptr);
        const QString pattern = results->MemoireLBL(1)->text();
        EXPECT_EQ(Number_In(pattern, "apparue (\\d+) fois"), watch.targetsSeen) << pattern.toStdString();
        EXPECT_EQ(Number_In(pattern, "reconnu (\\d+) fois"), watch.targetsSeen) << pattern.toStdString();
        EXPECT_FALSE(results->MoyenneLBL(5)->isVisible()) << "Epreuve 1 shows tone figures";
        EXPECT_FALSE(results->MemoireLBL(2)->isVisible()) << "Epreuve 1 shows number figures";
        // Columns 5 to 7 are checked blank: Epreuve 1 writes no cell there.
        for (int c = 5; c <= 7; ++c)
            EXPECT_TRUE(Column_Blank(results->Finished().Record, c)) << "Epreuve 1 wrote column " << c;
        ASSERT_NO_FATAL_FAILURE(Back_To_Menu(results));
    }

    // ---- Progression: both runs listed, the Epreuve 2 seen again ----
    {
        SCOPED_TRACE("progression");
        desk.Click(Menu_Button(7));
        ProgressionForm* progress = Wait_For_Window<ProgressionForm>(WindowMs);
        ASSERT_NE(progress, nullptr) << "no progress window after \"Progression\"";
        EXPECT_FALSE(menu->isVisible());
        QTableView* table = progress->Table();
        // Both runs are in the history, newest first, so Epreuve 1 comes before Epreuve 2.
        ASSERT_EQ(table->model()->rowCount(), 2) << "the two runs are not both listed";
        EXPECT_EQ(table->model()->index(0, TableEpreuve).data().toString(), "1") << "newest first";
        EXPECT_EQ(table->model()->index(1, TableEpreuve).data().toString(), "2");

        // visualRect is in viewport coordinates, so the click is aimed at the viewport, on row 1,
        // the Epreuve 2 run.
        desk.Click(table->viewport(), table->visualRect(table->model()->index(1, TableDate)).center());
        ASSERT_TRUE(Desk::Wait_Until([&] { return table->currentIndex().row() == 1; }, WindowMs));
        desk.Click(progress->Buttons().Button(1));  // "Voir"
        ResultatForm* again = Wait_For_Results();
        ASSERT_NE(again, nullptr);
        // The reopened results must show exactly the texts captured when that run ended.
        EXPECT_EQ(Figures_Of(again), epreuve2Figures) << "the figures seen again differ from those shown";
        EXPECT_FALSE(progress->isVisible());

        QPointer<ResultatForm> window(again);
        desk.Click(again->Buttons().Button(4));  // "Retour": back to the list
        // The results window must be gone entirely, its pointer null, and the list shown again.
        ASSERT_TRUE(Desk::Wait_Until([&] { return !window && progress->isVisible(); }, WindowMs))
            << "\"Retour\" did not lead back to the progress window";
        EXPECT_FALSE(menu->isVisible());
        desk.Click(progress->Buttons().Button(4));  // "Retour": the menu
        ASSERT_TRUE(Desk::Wait_Until([&] { return menu->isVisible(); }, WindowMs)) << "no menu after \"Retour\"";
        Desk::Pause(300);
    }

    // ---- Options: command 3 on nothing, saved ----
    {
        SCOPED_TRACE("options");
        desk.Click(Menu_Button(3));
        OptionForm* options = Wait_For_Window<OptionForm>(WindowMs);
        ASSERT_NE(options, nullptr) << "no options dialog";
        QPointer<OptionForm> guard(options);
        // This is command 3's device list; with the defaults it starts on the keyboard.
        QComboBox* materiel = options->Materiel(3);
        ASSERT_EQ(materiel->currentText(), "Clavier");

        desk.Click(materiel);
        ASSERT_TRUE(Desk::Wait_Until([&] { return materiel->view()->isVisible(); }, WindowMs))
            << "the device list did not open";
        // A click during the opening animation could miss the entry.
        Desk::Pause(300);  // the list's opening animation
        // The first entry is expected to be "Aucun"; its centre is clicked in the list viewport's
        // coordinates.
        const QRect entry = materiel->view()->visualRect(materiel->model()->index(0, 0));
        desk.Click(materiel->view()->viewport(), entry.center());
        ASSERT_TRUE(Desk::Wait_Until([&] { return !materiel->view()->isVisible(); }, WindowMs));
        ASSERT_EQ(materiel->currentText(), "Aucun") << "picking the first entry chose something else";
        // The key summary must end with command 3 set to none.
        EXPECT_TRUE(options->Touches()->toPlainText().endsWith("Commande 3 :\n   - aucune"))
            << options->Touches()->toPlainText().toStdString();

        desk.Click(options->Buttons().Button(2));  // "Ok"
        // guard is checked because the dialog could be deleted before its question appears.
        ASSERT_TRUE(
            Desk::Wait_Until([&] { return guard && guard->Question() && guard->Question()->isVisible(); }, WindowMs))
            << "\"Ok\" asked nothing";
        QAbstractButton* yes = options->Question()->button(QMessageBox::Yes);
        ASSERT_NE(yes, nullptr);
        // The '&' mnemonic marker is removed before the label is compared.
        EXPECT_EQ(yes->text().remove('&'), "Oui");
        desk.Click(yes);
        ASSERT_TRUE(Desk::Wait_Until([&] { return !guard || !guard->isVisible(); }, WindowMs))
            << "\"Oui\" left the dialog open";
        EXPECT_EQ(divers->commands.CommandDevice[3], DeviceNone);
        // The saved file is read as raw bytes, so the CRLF line end is part of the match.
        EXPECT_NE(ReadBytes(Settings_File_Path()).find("Commande 3= 0\r\n"), std::string::npos)
            << ReadBytes(Settings_File_Path());
    }

    // ---- The program starts anew on the same settings file ----
    {
        SCOPED_TRACE("restart");
        // The same temporary folder is kept, so the restart reads the settings file written above.
        Stop_Program();
        ASSERT_NO_FATAL_FAILURE(Start_Program());
        EXPECT_EQ(divers->commands.CommandDevice[1], DeviceMouse);
        EXPECT_EQ(divers->commands.CommandDevice[2], DeviceKeyboard);
        // Commands 1 and 2 keep their defaults; only command 3 was changed and saved.
        EXPECT_EQ(divers->commands.CommandDevice[3], DeviceNone) << "the saved device was lost";

        desk.Click(Menu_Button(3));
        OptionForm* options = Wait_For_Window<OptionForm>(WindowMs);
        ASSERT_NE(options, nullptr);
        QPointer<OptionForm> guard(options);
        EXPECT_EQ(options->Materiel(3)->currentText(), "Aucun");
        EXPECT_EQ(options->Materiel(1)->currentText(), "Souris");
        // "Annuler" closes the dialog without a question, leaving the saved devices as they are.
        desk.Click(options->Buttons().Button(3));  // "Annuler"
        EXPECT_TRUE(Desk::Wait_Until([&] { return !guard || !guard->isVisible(); }, WindowMs));
    }
}

}  // namespace
}  // namespace kelvo::e2e
