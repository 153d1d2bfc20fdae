// Whole tests through the real windows, kept in the history: each finished
// run is saved before its results open, "Progression" lists the runs, and
// "Voir" shows a past run's results exactly as they were shown at its end.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "FastSession.h"
#include "app/MenuForm.h"
#include "history/RecordCodec.h"
#include "history/SqliteHistory.h"
#include "history/window/ProgressionForm.h"
#include "results/window/DetailsForm.h"
#include "results/window/GraphBox.h"
#include "results/window/ResultatForm.h"
#include "run/TestRun.h"
#include "run/window/EcranForm.h"
#include "settings/Settings.h"
#include "support/FakeMidi.h"
#include "support/MadeUpHistory.h"
#include "support/OpenWindows.h"
#include "support/TempDir.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {
namespace {

using testing_support::TempDir;
using testing_support::Visible_Window;

// What the results window showed: every figure and the graph as drawn.
struct Shown {
    QStringList texts;  // the figures, then the line on how the run was measured
    QImage graph;
    QString zoom, xmax;
};

Shown What_Is_Shown(ResultatForm& w)
{
    Shown s;
    for (int i = 1; i <= 5; ++i)
        s.texts << (w.MoyenneLBL(i)->isVisible() ? w.MoyenneLBL(i)->text() : QString());
    for (int i = 1; i <= 2; ++i)
        s.texts << (w.MemoireLBL(i)->isVisible() ? w.MemoireLBL(i)->text() : QString());
    s.texts << (w.NoticeLBL()->isVisible() ? w.NoticeLBL()->text() : QString());
    s.graph = w.Graphe()->Image();
    s.zoom = w.ZoomLBL()->text();
    s.xmax = w.XmaxLBL()->text();
    return s;
}

void Let_Events_Run()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(HistoryThroughTheWindows, EachRunIsKeptAndSeenAgainAsItWasShown)
{
    TempDir dir;
    Set_Program_Path(dir / "kelvo");
    FakeMidiOutput midi;
    SqliteHistory history(dir / "h.sqlite");
    FastSession session(midi, &history);

    std::map<int16_t, Shown> shown;
    std::map<int16_t, int64_t> ids;
    std::map<int16_t, CueList> cues;
    // The cues counted in the details, a figure only a cue list gives.
    const QString SignalsTitle = "CE QUE COÛTE CHAQUE SIGNAL", SignalsCount = "Signaux pendant l'épreuve";
    std::map<int16_t, QString> cueCounts;
    for (const int16_t epreuve : {int16_t{2}, int16_t{1}}) {
        SCOPED_TRACE("Epreuve " + std::to_string(epreuve));
        // The machine holds the Epreuve 2 up once: its results say so.
        session.stallAtMs = 61'000;
        session.stallMs = epreuve == 2 ? 70 : 0;
        ASSERT_TRUE(session.Run_To_Keypad(epreuve));
        const RunTiming timing = session.Ecran()->Run().Timing();
        ResultatForm* results = session.Answer_Keypad();
        ASSERT_NE(results, nullptr);
        shown[epreuve] = What_Is_Shown(*results);
        EXPECT_EQ(results->NoticeLBL()->isVisible(), epreuve == 2);
        EXPECT_FALSE(results->AvisLBL()->isVisible());
        // The run's cues come with it, for its details.
        ASSERT_TRUE(results->Finished().cues);
        EXPECT_EQ(results->Finished().cues->tones.empty(), epreuve == 1);
        cues[epreuve] = *results->Finished().cues;
        results->Open_Details();
        ASSERT_NE(results->Details(), nullptr);
        cueCounts[epreuve] = results->Details()->Figure(SignalsTitle, SignalsCount)->text();
        EXPECT_NE(cueCounts[epreuve], "—");
        results->Details()->close();

        // Kept before the results opened, bit for bit, with the figures they show.
        const auto runs = history.List();
        ASSERT_TRUE(runs);
        ASSERT_FALSE(runs->empty());
        const RunSummary& newest = runs->front();
        EXPECT_EQ(newest.epreuve, epreuve);
        EXPECT_EQ(newest.devices, session.divers.commands.CommandDevice);
        ids[epreuve] = newest.id;
        const auto stored = history.Load(newest.id);
        ASSERT_TRUE(stored);
        EXPECT_TRUE(Same_Record(stored->record, results->Finished().Record));
        EXPECT_EQ(stored->summary.figures, Compute_Figures(results->Finished().Record, epreuve));
        ASSERT_TRUE(stored->summary.timing);
        EXPECT_TRUE(*stored->summary.timing == timing);
        // A fresh run's results do not close on Escape.
        QTest::keyClick(results, Qt::Key_Escape);
        Let_Events_Run();
        ASSERT_EQ(Visible_Window<ResultatForm>(), results);
        ASSERT_TRUE(session.Back_To_Menu(results));
    }
    ASSERT_EQ(history.List()->size(), 2u);

    // "Progression": the menu gives way to the list of runs.
    MenuForm& menu = session.Menu();
    QTest::mouseClick(menu.Buttons().Button(7), Qt::LeftButton);
    Let_Events_Run();
    EXPECT_FALSE(menu.isVisible());
    ProgressionForm* progress = Visible_Window<ProgressionForm>();
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->Table()->model()->rowCount(), 2);

    for (const int16_t epreuve : {int16_t{2}, int16_t{1}}) {
        SCOPED_TRACE("Voir, Epreuve " + std::to_string(epreuve));
        ASSERT_TRUE(progress->Select_Run(ids[epreuve]));
        QTest::mouseClick(progress->Buttons().Button(1), Qt::LeftButton);
        Let_Events_Run();
        ResultatForm* again = Visible_Window<ResultatForm>();
        ASSERT_NE(again, nullptr);
        EXPECT_FALSE(progress->isVisible());
        // Its title says when it ended, as the list does.
        EXPECT_TRUE(QRegularExpression("^Kelvo : Résultats du test du \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$")
                        .match(again->windowTitle())
                        .hasMatch())
            << again->windowTitle().toStdString();
        const Shown now = What_Is_Shown(*again);
        EXPECT_EQ(now.texts, shown[epreuve].texts);
        EXPECT_EQ(now.zoom, shown[epreuve].zoom);
        EXPECT_EQ(now.xmax, shown[epreuve].xmax);
        EXPECT_EQ(now.graph, shown[epreuve].graph) << "the graph is drawn as it was";
        // Its cue list comes back with it: the details that need one have their figures.
        EXPECT_EQ(again->Finished().cues, cues[epreuve]);
        again->Open_Details();
        ASSERT_NE(again->Details(), nullptr);
        EXPECT_EQ(again->Details()->Figure(SignalsTitle, SignalsCount)->text(), cueCounts[epreuve]);
        again->Details()->close();

        // "Retour", or Escape as its close box would, leads back to the list,
        // not to the menu.
        if (epreuve == 2)
            QTest::mouseClick(again->Buttons().Button(4), Qt::LeftButton);
        else
            QTest::keyClick(again, Qt::Key_Escape);
        Let_Events_Run();
        EXPECT_EQ(Visible_Window<ResultatForm>(), nullptr);
        EXPECT_TRUE(progress->isVisible());
        EXPECT_FALSE(menu.isVisible());
    }
    EXPECT_EQ(history.List()->size(), 2u) << "seeing a run again stores nothing";

    // A past run's report, from its results.
    ASSERT_TRUE(progress->Select_Run(ids[2]));
    QTest::mouseClick(progress->Buttons().Button(1), Qt::LeftButton);
    Let_Events_Run();
    ResultatForm* again = Visible_Window<ResultatForm>();
    ASSERT_NE(again, nullptr);
    QTest::mouseClick(again->Buttons().Button(6), Qt::LeftButton);
    const QString pdf = QString::fromStdString((dir / "rapport.pdf").string());
    ASSERT_TRUE(testing_support::Save_Through_Dialog(pdf));
    EXPECT_TRUE(testing_support::ReadBytes(dir / "rapport.pdf").starts_with("%PDF-"));
    // The results say what was written, as the progress window does for its export.
    EXPECT_TRUE(again->AvisLBL()->isVisible());
    EXPECT_EQ(again->AvisLBL()->text(), "Rapport exporté dans\n«\u00a0rapport.pdf\u00a0».");
    QTest::mouseClick(again->Buttons().Button(4), Qt::LeftButton);
    Let_Events_Run();

    QPointer<ProgressionForm> closing(progress);
    QTest::mouseClick(progress->Buttons().Button(4), Qt::LeftButton);
    Let_Events_Run();
    EXPECT_TRUE(closing.isNull()) << "the progress window outlives its \"Retour\"";
    EXPECT_TRUE(menu.isVisible());
}

// A run left at its keypad with "Quitter" is abandoned: nothing is kept.
TEST(HistoryThroughTheWindows, ARunLeftAtItsKeypadIsNotKept)
{
    TempDir dir;
    Set_Program_Path(dir / "kelvo");
    FakeMidiOutput midi;
    SqliteHistory history(":memory:");
    FastSession session(midi, &history);
    ASSERT_TRUE(session.Run_To_Keypad(2));
    ASSERT_TRUE(session.Quit_At_Keypad());
    const auto runs = history.List();
    ASSERT_TRUE(runs);
    EXPECT_TRUE(runs->empty());
}

// Another program holds the history's lock when the run ends: the results
// open all the same and say the run was not kept; the runs kept before stay.
TEST(HistoryThroughTheWindows, ARunThatCannotBeKeptStillShowsItsResults)
{
    TempDir dir;
    Set_Program_Path(dir / "kelvo");
    FakeMidiOutput midi;
    const auto file = dir / "h.sqlite";
    SqliteHistory history(file);
    FastSession session(midi, &history);
    ASSERT_TRUE(session.Run_To_Keypad(1));
    ASSERT_TRUE(session.Back_To_Menu(session.Answer_Keypad()));
    const std::vector<RunSummary> before = *history.List();
    ASSERT_EQ(before.size(), 1u);

    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(session.Run_To_Keypad(2));
    ResultatForm* results = session.Answer_Keypad();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->isVisible());
    EXPECT_TRUE(results->AvisLBL()->isVisible());
    EXPECT_EQ(results->AvisLBL()->text(), "Test non conservé dans l'historique.");
    EXPECT_TRUE(results->MoyenneLBL(5)->text().startsWith("Temps moyen de réaction aux sons:"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(*history.List(), before);
    ASSERT_TRUE(session.Back_To_Menu(results));
}

// A run whose stored record has been damaged since: "Voir" says it cannot be
// seen again, and the list stays.
TEST(HistoryThroughTheWindows, ARunWhoseRecordIsDamagedIsNotShown)
{
    TempDir dir;
    Set_Program_Path(dir / "kelvo");
    FakeMidiOutput midi;
    const auto file = dir / "h.sqlite";
    SqliteHistory history(file);
    testing_support::Fill_History(history, 2);
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "UPDATE records SET data = x'00112233' WHERE run_id = 2", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    FastSession session(midi, &history);

    QTest::mouseClick(session.Menu().Buttons().Button(7), Qt::LeftButton);
    Let_Events_Run();
    ProgressionForm* progress = Visible_Window<ProgressionForm>();
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(progress->Select_Run(2));
    QTest::mouseClick(progress->Buttons().Button(1), Qt::LeftButton);
    Let_Events_Run();
    EXPECT_EQ(Visible_Window<ResultatForm>(), nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->StatusLBL()->text(), "Ce test ne peut pas être relu.");
    EXPECT_EQ(progress->Table()->model()->rowCount(), 2);
    progress->close();
    Let_Events_Run();
}

}  // namespace
}  // namespace kelvo
