#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "history/HistoryCsv.h"
#include "history/SqliteHistory.h"
#include "history/window/HistoryTableModel.h"
#include "history/window/ProgressChart.h"
#include "history/window/ProgressionForm.h"
#include "support/MadeUpHistory.h"
#include "support/OpenWindows.h"
#include "support/TempDir.h"
#include "ui/Artwork.h"
#include "ui/SkinColors.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {
namespace {

using testing_support::TempDir;

enum Button { Voir = 1, Supprimer = 2, Exporter = 3, Retour = 4 };

class ProgressionFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        Build_Skin_Colors(skin);
        skin.SkinType = 1;
        testing_support::Fill_History(history, 6);  // Epreuve 2 on days 0, 2, 4; Epreuve 1 on days 1, 3, 5
    }
    void TearDown() override
    {
        delete form.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ProgressionForm& Open(RunHistory& h)
    {
        form = new ProgressionForm(h, skin, pictures, [this] { ++menuShown; });
        form->show();
        return *form;
    }
    void Click(int button) { QTest::mouseClick(form->Buttons().Button(button), Qt::LeftButton); }
    QString Cell(int row, int column) const { return form->Table()->model()->index(row, column).data().toString(); }

    Skin skin;
    SkinPictures pictures;
    SqliteHistory history{":memory:"};
    QPointer<ProgressionForm> form;
    int menuShown = 0;
};

TEST_F(ProgressionFormTest, TheRunsNewestFirstAndTheChosenIndexOverTime)
{
    ProgressionForm& w = Open(history);
    const std::vector<RunSummary> runs = *history.List();
    EXPECT_EQ(w.windowTitle(), "Kelvo : Progression");
    EXPECT_EQ(w.size(), QSize(760, 534));
    ASSERT_EQ(w.Table()->model()->rowCount(), 6);
    EXPECT_EQ(Cell(0, TableDate).toStdString(), Display_Date(runs[0].finishedLocal));
    EXPECT_EQ(Cell(0, TableEpreuve), "1");
    EXPECT_EQ(Cell(1, TableFirstSpeed).toStdString(), History_Cell(runs[1], TableFirstSpeed).text);
    EXPECT_EQ(w.Selected_Run(), runs[0].id) << "the newest is chosen";
    EXPECT_EQ(w.StatusLBL()->text(), "6 tests enregistrés");
    EXPECT_EQ(w.Buttons().Button(Voir)->Caption(), "Voir");
    EXPECT_EQ(w.Buttons().Button(Retour)->Caption(), "Retour");

    // Both tests, the tilt: every run a point, its average, one best.
    const ProgressSeries speed = Progress_Of(runs, EpreuveChoice::Both, IndexKind::Speed, 1);
    EXPECT_EQ(w.SpeedChart()->Runs()->count(), 6);
    EXPECT_EQ(w.SpeedChart()->Average()->count(), 6);
    ASSERT_EQ(w.SpeedChart()->Best()->count(), 1);
    EXPECT_DOUBLE_EQ(w.SpeedChart()->Best()->at(0).y(), speed.runs[*speed.best].value);
    EXPECT_EQ(w.SpeedChart()->Best()->name(), "meilleur");
    EXPECT_EQ(w.PrecisionChart()->Runs()->count(), 6);
    EXPECT_FALSE(w.SpeedChart()->Empty()->isVisible());

    // Epreuve 2 only, the position of indicator 3, in the colour of its curve.
    w.ComboEpreuve()->setCurrentIndex(2);
    w.ComboIndicateur()->setCurrentIndex(3);
    ASSERT_EQ(w.Table()->model()->rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(Cell(row, TableEpreuve), "2") << row;
    EXPECT_EQ(w.Selected_Run(), runs[1].id);
    EXPECT_EQ(w.SpeedChart()->Runs()->count(), 3);
    EXPECT_EQ(w.SpeedChart()->Runs()->pen().color(), QColor(255, 0, 0));
    const ProgressSeries precision = Progress_Of(runs, EpreuveChoice::Two, IndexKind::Precision, 4);
    EXPECT_DOUBLE_EQ(w.PrecisionChart()->Runs()->at(0).y(), precision.runs[0].value);

    // A click on a heading sorts by it, as numbers.
    QHeaderView* header = w.Table()->horizontalHeader();
    const int column = TableFirstPrecision + 3;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    double previous = -1;
    for (int row = 0; row < 3; ++row) {
        const double key = w.Table()->model()->index(row, column).data(HistoryTableModel::SortRole).toDouble();
        EXPECT_LE(previous, key) << row;
        previous = key;
    }
    // A click on the date's heading, sorted newest first, puts the oldest first.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(TableDate) + 5, header->height() / 2));
    if (header->sortIndicatorOrder() == Qt::DescendingOrder)
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(TableDate) + 5, header->height() / 2));
    // The runs were saved a day apart, in order: their ids go with time.
    const QAbstractItemModel& shown = *w.Table()->model();
    ASSERT_GE(shown.rowCount(), 2);
    for (int row = 1; row < shown.rowCount(); ++row)
        EXPECT_LT(shown.index(row - 1, 0).data(HistoryTableModel::RunIdRole).toLongLong(),
                  shown.index(row, 0).data(HistoryTableModel::RunIdRole).toLongLong())
            << row;
}

TEST_F(ProgressionFormTest, AnEmptyOrUnreadableHistorySaysSo)
{
    SqliteHistory empty(":memory:");
    ProgressionForm& w = Open(empty);
    EXPECT_EQ(w.StatusLBL()->text(), "Aucun test enregistré pour le moment.");
    EXPECT_TRUE(w.SpeedChart()->Empty()->isVisible());
    EXPECT_EQ(w.SpeedChart()->Runs()->count(), 0);
    QSignalSpy view(&w, &ProgressionForm::ViewRequested);
    Click(Voir);
    Click(Supprimer);
    EXPECT_EQ(view.count(), 0);
    EXPECT_EQ(w.Question(), nullptr);
    EXPECT_EQ(w.StatusLBL()->text(), "Choisissez d'abord un test dans la liste.");
    delete form.data();

    TempDir dir;
    testing_support::WriteBytes(dir / "file", "x");
    SqliteHistory unreadable(dir / "file" / "h.sqlite");
    Open(unreadable);
    EXPECT_EQ(form->StatusLBL()->text(), "L'historique ne peut pas être lu.");
    // Nothing to export: no file offered, no empty list written.
    Click(Exporter);
    EXPECT_EQ(testing_support::Visible_Window<QFileDialog>(), nullptr);
    EXPECT_EQ(form->StatusLBL()->text(), "L'historique ne peut pas être lu. Il n'a pas été exporté.");
}

TEST_F(ProgressionFormTest, SupprimerAsksFirstThenRemovesTheChosenRun)
{
    ProgressionForm& w = Open(history);
    const RunSummary chosen = history.List()->at(2);
    ASSERT_TRUE(w.Select_Run(chosen.id));

    Click(Supprimer);
    ASSERT_NE(w.Question(), nullptr);
    EXPECT_TRUE(w.Question()->isVisible());
    EXPECT_EQ(w.Question()->windowModality(), Qt::WindowModal);
    const std::string run = "test du " + Display_Date(chosen.finishedLocal) + " (Epreuve " +
                            std::to_string(chosen.epreuve) + ")";
    EXPECT_EQ(w.Question()->text().toStdString(), "Supprimer de l'historique le " + run + " ?");
    EXPECT_EQ(w.Question()->button(QMessageBox::Yes)->text().remove('&'), "Oui");
    QTest::mouseClick(w.Question()->button(QMessageBox::No), Qt::LeftButton);
    EXPECT_EQ(history.List()->size(), 6u);

    Click(Supprimer);
    ASSERT_NE(w.Question(), nullptr);
    QTest::mouseClick(w.Question()->button(QMessageBox::Yes), Qt::LeftButton);
    EXPECT_EQ(history.List()->size(), 5u);
    EXPECT_FALSE(history.Load(chosen.id));
    EXPECT_EQ(w.Table()->model()->rowCount(), 5);
    EXPECT_FALSE(w.Select_Run(chosen.id));
    EXPECT_EQ(w.SpeedChart()->Runs()->count(), 5);
    EXPECT_EQ(w.StatusLBL()->text().toStdString(), "Le " + run + " a été supprimé.");
}

TEST_F(ProgressionFormTest, ExporterWritesTheWholeHistoryAsCsv)
{
    TempDir dir;
    ProgressionForm& w = Open(history);
    w.ComboEpreuve()->setCurrentIndex(1);  // what is shown does not narrow the export
    Click(Exporter);
    auto* dialog = testing_support::Visible_Window<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->selectedFiles().value(0).section('/', -1),
              "kelvo-historique-" + QDate::currentDate().toString("yyyy-MM-dd") + ".csv");

    // A file of the user's where a fixed temporary name would be.
    testing_support::WriteBytes(dir / "tout.csv.tmp", "the user's own file");
    const QString path = QString::fromStdString((dir / "tout.csv").string());
    ASSERT_TRUE(testing_support::Save_Through_Dialog(path));
    EXPECT_EQ(testing_support::ReadBytes(dir / "tout.csv"), History_Csv(*history.List()));
    EXPECT_EQ(testing_support::ReadBytes(dir / "tout.csv.tmp"), "the user's own file");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
    EXPECT_EQ(w.StatusLBL()->text(), "Historique exporté dans « tout.csv ».");
}

TEST_F(ProgressionFormTest, VoirAsksForTheChosenRunAndRetourBringsTheMenuBack)
{
    ProgressionForm& w = Open(history);
    QSignalSpy view(&w, &ProgressionForm::ViewRequested);
    const int64_t third = history.List()->at(3).id;
    ASSERT_TRUE(w.Select_Run(third));
    Click(Voir);
    ASSERT_EQ(view.count(), 1);
    EXPECT_EQ(view[0][0].toLongLong(), third);

    QTableView* table = w.Table();
    const QRect row1 = table->visualRect(table->model()->index(1, TableDate));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row1.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, row1.center());
    ASSERT_EQ(view.count(), 2);
    EXPECT_EQ(view[1][0].toLongLong(), history.List()->at(1).id);

    Click(Retour);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(menuShown, 1);
}

TEST_F(ProgressionFormTest, EscapeClosesItAsItsCloseBoxDoes)
{
    ProgressionForm& w = Open(history);
    QTest::keyClick(w.Table(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(menuShown, 1);
}

}  // namespace
}  // namespace kelvo
