#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <set>

#include "common/Parcours.h"
#include "history/HistoryCsv.h"
#include "history/SqliteHistory.h"
#include "history/window/HistoryTableModel.h"
#include "history/window/ProgressChart.h"
#include "history/window/ProgressionForm.h"
#include "results/GraphPicture.h"
#include "results/RunNotice.h"
#include "support/MadeUpHistory.h"
#include "support/OpenWindows.h"
#include "support/PointsHistory.h"
#include "support/TempDir.h"
#include "support/TextContrast.h"
#include "ui/Appearance.h"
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
    EXPECT_EQ(w.windowTitle(), "Kelvo\u00a0: Progression");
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
    const std::vector<RunPoint> points = *history.Points();
    const ProgressSeries speed = Progress_Of(points, EpreuveChoice::Both, IndexKind::Speed, 1);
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
    const ProgressSeries precision = Progress_Of(points, EpreuveChoice::Two, IndexKind::Precision, 4);
    EXPECT_DOUBLE_EQ(w.PrecisionChart()->Runs()->at(0).y(), precision.runs[0].value);

    // The headings show the order: newest first.
    QHeaderView* header = w.Table()->horizontalHeader();
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), TableDate);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // A click on a heading sorts by it, as numbers.
    const int column = TableFirstPrecision + 3;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    EXPECT_EQ(header->sortIndicatorSection(), column);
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

// Practice runs have a list and charts of their own, the pace among them;
// the tests' lists and charts are as they were without them.
TEST_F(ProgressionFormTest, EntrainementListsAndDrawsThePracticeRunsOnly)
{
    // Two adaptive free runs and a level, after the six tests.
    const struct {
        int16_t level;
        std::optional<PaceReached> pace;
    } practised[] = {{0, PaceReached{1800, 1950}}, {3, std::nullopt}, {0, PaceReached{1400, 1620}}};
    int day = 6;
    for (const auto& p : practised) {
        StoredRun run = testing_support::Made_Up_Run(2, static_cast<uint32_t>(day), day);
        run.summary.epreuve = 0;
        run.summary.plan = p.level ? Level_Plan(p.level) : Default_Free_Plan();
        run.summary.plan.pace = p.pace ? PaceRule::Adaptive : PaceRule::Fixed;
        run.summary.pace = p.pace;
        ASSERT_TRUE(history.Save(run.summary, run.record, CueList{}));
        ++day;
    }
    ProgressionForm& w = Open(history);
    EXPECT_EQ(w.Table()->model()->rowCount(), 6) << "the tests only";
    EXPECT_EQ(w.SpeedChart()->Runs()->count(), 6);
    EXPECT_EQ(w.StatusLBL()->text(), "6 tests enregistrés");
    EXPECT_EQ(w.ComboEpreuve()->itemText(3), "Entraînement");
    auto* variables = qobject_cast<QStandardItemModel*>(w.ComboIndicateur()->model());
    ASSERT_NE(variables, nullptr);
    EXPECT_FALSE(variables->item(ProgressionForm::PaceVariable - 1)->isEnabled()) << "no pace for the tests";

    w.ComboEpreuve()->setCurrentIndex(3);
    ASSERT_EQ(w.Table()->model()->rowCount(), 3);
    EXPECT_EQ(Cell(0, TableEpreuve), "L");
    EXPECT_EQ(Cell(1, TableEpreuve), "N3");
    EXPECT_EQ(Cell(1, TablePattern), "") << "level 3 has no light pattern";
    EXPECT_EQ(w.StatusLBL()->text(), "3 entraînements enregistrés");
    EXPECT_EQ(w.SpeedChart()->Runs()->name(), "entraînements");
    EXPECT_EQ(w.SpeedChart()->Runs()->count(), 3);
    EXPECT_TRUE(variables->item(ProgressionForm::PaceVariable - 1)->isEnabled());
    // The pace reached, in seconds, of the adaptive runs only.
    w.ComboIndicateur()->setCurrentIndex(ProgressionForm::PaceVariable - 1);
    EXPECT_EQ(w.SpeedChart()->chart()->title(), ProgressionForm::FinalStepTitle);
    ASSERT_EQ(w.SpeedChart()->Runs()->count(), 2);
    EXPECT_DOUBLE_EQ(w.SpeedChart()->Runs()->at(0).y(), 1.8);
    EXPECT_DOUBLE_EQ(w.SpeedChart()->Runs()->at(1).y(), 1.4);
    ASSERT_EQ(w.PrecisionChart()->Runs()->count(), 2);
    EXPECT_DOUBLE_EQ(w.PrecisionChart()->Runs()->at(1).y(), 1.62);
    // The advice and the cost of the second test speak of the tests only.
    EXPECT_FALSE(w.AdviceLBL()->isVisible());
    EXPECT_FALSE(w.CostLBL()->isVisible());

    // Back to the tests: the pace gives way to the first indicator.
    w.ComboEpreuve()->setCurrentIndex(0);
    EXPECT_TRUE(w.AdviceLBL()->isVisible());
    EXPECT_TRUE(w.CostLBL()->isVisible());
    EXPECT_EQ(w.ComboIndicateur()->currentIndex(), 0);
    EXPECT_EQ(w.SpeedChart()->chart()->title(), ProgressionForm::SpeedTitle);
    EXPECT_EQ(w.SpeedChart()->Runs()->count(), 6);
    EXPECT_EQ(w.PrecisionChart()->Runs()->name(), "tests");
}

// Runs saved quickly for the tests that need many: the record of one made-up
// run under `count` summaries, an hour apart, with speed 1 going up and
// down.
void Save_Many(RunHistory& history, int count)
{
    StoredRun run = testing_support::Made_Up_Run(2, 1, 0);
    for (int i = 0; i < count; ++i) {
        run.summary.finishedUtc = Utc_Time_Text(testing_support::FirstMadeUpRun + i * 3600);
        run.summary.finishedLocal = Local_Time_Text(testing_support::FirstMadeUpRun + i * 3600);
        run.summary.figures.speed[1] = static_cast<float>((i * 37) % 101) / 100;
        ASSERT_TRUE(history.Save(run.summary, run.record));
    }
}

// Scrolls the table to its last row, as Ctrl+End does, until the history has
// no more runs to give it.
void Scroll_To_The_End(QTableView* table)
{
    for (int tries = 0; tries < 10 && table->model()->canFetchMore({}); ++tries) {
        table->setFocus();
        QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
}

TEST_F(ProgressionFormTest, TheTableReadsTheHistoryAPageAtATimeInTheOrderChosen)
{
    SqliteHistory many(":memory:");
    ASSERT_NO_FATAL_FAILURE(Save_Many(many, 230));
    ProgressionForm& w = Open(many);
    const QAbstractItemModel& shown = *w.Table()->model();
    const auto id = [&shown](int row) { return shown.index(row, 0).data(HistoryTableModel::RunIdRole).toLongLong(); };
    ASSERT_EQ(shown.rowCount(), HistoryTableModel::PageRuns) << "the newest page only";
    EXPECT_EQ(w.Model().Total(), 230);
    EXPECT_EQ(w.StatusLBL()->text(), "230 tests enregistrés");
    EXPECT_EQ(id(0), 230);
    EXPECT_EQ(w.Selected_Run(), 230);
    EXPECT_EQ(w.SpeedChart()->Runs()->count(), 230) << "the charts have every run";

    w.Table()->setFocus();
    QTest::keyClick(w.Table(), Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    ASSERT_EQ(shown.rowCount(), 2 * HistoryTableModel::PageRuns) << "the next page, once scrolled to";
    for (int row = 0; row < shown.rowCount(); ++row)
        ASSERT_EQ(id(row), 230 - row) << "newest first, page after page";
    Scroll_To_The_End(w.Table());
    EXPECT_EQ(shown.rowCount(), 230);
    EXPECT_FALSE(shown.canFetchMore({}));

    // A click on V1 sorts the whole history by it: the first page again, then
    // the others, each in its place.
    QHeaderView* header = w.Table()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(TableFirstSpeed) + 5, header->height() / 2));
    EXPECT_EQ(shown.rowCount(), HistoryTableModel::PageRuns);
    Scroll_To_The_End(w.Table());
    ASSERT_EQ(shown.rowCount(), 230);
    std::set<qint64> ids;
    for (int row = 0; row < 230; ++row) {
        ids.insert(id(row));
        if (row > 0) {
            ASSERT_LE(shown.index(row - 1, TableFirstSpeed).data(HistoryTableModel::SortRole).toDouble(),
                      shown.index(row, TableFirstSpeed).data(HistoryTableModel::SortRole).toDouble())
                << row;
        }
    }
    EXPECT_EQ(ids.size(), 230u) << "each run once";
    EXPECT_EQ(header->sortIndicatorSection(), TableFirstSpeed);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);

    // Only Epreuve 1: none here.
    w.ComboEpreuve()->setCurrentIndex(1);
    EXPECT_EQ(shown.rowCount(), 0);
    EXPECT_FALSE(shown.canFetchMore({}));
}

TEST_F(ProgressionFormTest, TwoRunsOnOneDayAreTwoPointsUnderDistinctLabels)
{
    SqliteHistory day(":memory:");
    for (const int hour : {9, 17}) {
        StoredRun run = testing_support::Made_Up_Run(2, static_cast<uint32_t>(hour), 0);
        run.summary.finishedUtc = Utc_Time_Text(testing_support::FirstMadeUpRun + hour * 3600);
        ASSERT_TRUE(day.Save(run.summary, run.record));
    }
    ProgressionForm& w = Open(day);
    for (ProgressChart* chart : {w.SpeedChart(), w.PrecisionChart()}) {
        ASSERT_EQ(chart->Runs()->count(), 2);
        EXPECT_EQ(chart->Runs()->at(1).x() - chart->Runs()->at(0).x(), 8 * 3600 * 1000.0);
        const QDateTimeAxis* axis = chart->Time();
        std::set<QString> labels;
        const qint64 from = axis->min().toMSecsSinceEpoch(), to = axis->max().toMSecsSinceEpoch();
        for (int k = 0; k < axis->tickCount(); ++k)
            labels.insert(QDateTime::fromMSecsSinceEpoch(from + (to - from) * k / (axis->tickCount() - 1))
                              .toString(axis->format()));
        EXPECT_EQ(static_cast<int>(labels.size()), axis->tickCount()) << axis->format().toStdString();
    }
}

// Two tests six minutes apart: the time axis spans minutes, not a day, and
// puts them apart; the values read with a decimal comma on round labels, the
// best with the places of its index.
TEST_F(ProgressionFormTest, TwoTestsMinutesApartStayApartOnAnAxisOfMinutes)
{
    SqliteHistory minutes(":memory:");
    const std::time_t at[] = {testing_support::FirstMadeUpRun + 190, testing_support::FirstMadeUpRun + 580};
    const float speeds[] = {0.5f, 0.312f};
    const double precisions[] = {12, 23.5};
    for (size_t i = 0; i < 2; ++i) {
        StoredRun run = testing_support::Made_Up_Run(2, static_cast<uint32_t>(i + 1), 0);
        run.summary.finishedUtc = Utc_Time_Text(at[i]);
        run.summary.figures.speed[1] = speeds[i];
        run.summary.figures.precision[1] = precisions[i];
        ASSERT_TRUE(minutes.Save(run.summary, run.record));
    }
    ProgressionForm& w = Open(minutes);
    const struct {
        ProgressChart* chart;
        const char* best;
        const char* labelFormat;  // the places of its step
        double top;
    } cases[] = {{w.SpeedChart(), "0,312", "%.1f", 0.6}, {w.PrecisionChart(), "12,0", "%.0f", 30}};
    for (const auto& c : cases) {
        const QDateTimeAxis* axis = c.chart->Time();
        const qint64 from = axis->min().toSecsSinceEpoch(), to = axis->max().toSecsSinceEpoch();
        EXPECT_LE(to - from, 15 * 60) << "minutes, not a day";
        EXPECT_LT(from, at[0]);
        EXPECT_GT(to, at[1]);
        ASSERT_EQ(c.chart->Runs()->count(), 2);
        // The two points a third of the axis apart at least.
        EXPECT_GT((c.chart->Runs()->at(1).x() - c.chart->Runs()->at(0).x()) / 1000.0, (to - from) / 3.0);
        std::set<QString> labels;
        for (int k = 0; k < axis->tickCount(); ++k)
            labels.insert(QDateTime::fromSecsSinceEpoch(from + (to - from) * k / (axis->tickCount() - 1))
                              .toString(axis->format()));
        EXPECT_EQ(static_cast<int>(labels.size()), axis->tickCount());

        EXPECT_EQ(c.chart->chart()->locale().decimalPoint(), ",");
        EXPECT_TRUE(c.chart->chart()->localizeNumbers());
        EXPECT_EQ(c.chart->Values()->labelFormat(), c.labelFormat);
        EXPECT_DOUBLE_EQ(c.chart->Values()->min(), 0);
        EXPECT_DOUBLE_EQ(c.chart->Values()->max(), c.top);
        ASSERT_EQ(c.chart->Best()->count(), 1);
        EXPECT_EQ(c.chart->Best()->pointLabelsFormat(), c.best);
    }
}

TEST_F(ProgressionFormTest, RunsWithoutTonesOrMeasuredBadlyAreMarkedInTheList)
{
    SqliteHistory marked(":memory:");
    StoredRun silent = testing_support::Made_Up_Run(2, 1, 0);
    silent.summary.timing->soundPlayed = false;
    StoredRun disturbed = testing_support::Made_Up_Run(1, 2, 1);
    disturbed.summary.timing->worstStepErrorMs = 40;
    const StoredRun plain = testing_support::Made_Up_Run(2, 3, 2);
    for (const StoredRun* run : std::initializer_list<const StoredRun*>{&silent, &disturbed, &plain})
        ASSERT_TRUE(marked.Save(run->summary, run->record));
    ProgressionForm& w = Open(marked);
    const QAbstractItemModel& shown = *w.Table()->model();
    ASSERT_EQ(shown.rowCount(), 3);
    const auto cell = [&shown](int row, int column, int role) { return shown.index(row, column).data(role); };

    // Newest first: the plain run, the disturbed one, the one without tones.
    EXPECT_FALSE(cell(0, TableDate, Qt::DecorationRole).isValid());
    EXPECT_FALSE(cell(0, TableReaction, Qt::ToolTipRole).isValid());
    EXPECT_TRUE(cell(1, TableDate, Qt::DecorationRole).isValid());
    EXPECT_EQ(cell(1, TableDate, Qt::ToolTipRole).toString().toStdString(),
              Run_Notice(*disturbed.summary.timing, 1).details);
    EXPECT_EQ(cell(1, TableFirstSpeed, Qt::DisplayRole).toString().toStdString(),
              History_Cell(disturbed.summary, TableFirstSpeed).text)
        << "its figures are kept";
    EXPECT_TRUE(cell(2, TableDate, Qt::DecorationRole).isValid());
    EXPECT_EQ(cell(2, TableReaction, Qt::DisplayRole).toString(), "\u2014");
    EXPECT_EQ(cell(2, TableReaction, Qt::ToolTipRole).toString().toStdString(),
              Run_Notice(*silent.summary.timing, 2).details);
    EXPECT_EQ(w.SpeedChart()->Runs()->count(), 3) << "the indices of both stay on the charts";

    // The tones' charts have only the run whose tones were played.
    w.ComboIndicateur()->setCurrentIndex(4);
    EXPECT_EQ(w.ComboIndicateur()->currentText(), "Interprétation des sons");
    EXPECT_EQ(w.SpeedChart()->chart()->title(), ProgressionForm::ReactionTitle);
    EXPECT_EQ(w.PrecisionChart()->chart()->title(), ProgressionForm::ToneErrorsTitle);
    for (ProgressChart* chart : {w.SpeedChart(), w.PrecisionChart()}) {
        ASSERT_EQ(chart->Runs()->count(), 1);
        ASSERT_EQ(chart->Best()->count(), 1);
    }
    EXPECT_EQ(w.SpeedChart()->Best()->at(0).y(), *plain.summary.figures.tones->meanReactionMs);
    EXPECT_EQ(w.PrecisionChart()->Best()->at(0).y(), plain.summary.figures.tones->toneErrors);
    w.ComboIndicateur()->setCurrentIndex(0);
    EXPECT_EQ(w.SpeedChart()->chart()->title(), ProgressionForm::SpeedTitle);
}

using testing_support::PointsHistory;

TEST_F(ProgressionFormTest, TheAdviceAndTheCostOfTheSecondTestUnderTheTable)
{
    // Ten runs, Epreuve 1 then 2 in turn: indicator 1's speed 0.2 in
    // Epreuve 1 and 0.3 in Epreuve 2; its precision 2, 4, 6, 8, 10 in
    // Epreuve 1 and 3 in Epreuve 2.
    std::vector<RunPoint> points;
    for (int i = 0; i < 10; ++i) {
        RunPoint p;
        p.id = i + 1;
        p.epreuve = static_cast<int16_t>(i % 2 + 1);
        p.when = testing_support::FirstMadeUpRun + i * 86400;
        p.speed[1] = p.epreuve == 1 ? 0.25F : 0.375F;
        p.precision[1] = p.epreuve == 1 ? 2.0 * (i / 2 + 1) : 3.0;
        points.push_back(p);
    }
    PointsHistory made(history, points);
    ProgressionForm& w = Open(made);
    // Both tests: the last five precisions 3, 8, 3, 10, 3 (mean 5.4) against
    // a best of 2, +170 %; the speeds' mean 0.325 against 0.25 is only +30 %.
    EXPECT_EQ(w.AdviceLBL()->text(),
              "Conseil\u00a0: précision de l'inclinaison de l'indicateur 1, en moyenne à +170\u00a0% de votre "
              "meilleur\u00a0; entraînez-vous au niveau 1 «\u00a0Manche seul\u00a0».");
    // Speed 0.375 against 0.25; precision 3 against a mean of 6.
    EXPECT_EQ(w.CostLBL()->text(), "Coût de la double tâche\u00a0: vitesse +50\u00a0%, précision \u221250\u00a0%");
    EXPECT_TRUE(w.AdviceLBL()->isVisible());
    EXPECT_TRUE(w.CostLBL()->isVisible());
    EXPECT_FALSE(w.AdviceLBL()->toolTip().isEmpty());
    EXPECT_TRUE(w.CostLBL()->toolTip().contains("Plus il est bas, mieux c'est"));

    // Epreuve 2 alone: every run at its best.
    w.ComboEpreuve()->setFocus();
    QTest::keyClick(w.ComboEpreuve(), Qt::Key_End);
    QTest::keyClick(w.ComboEpreuve(), Qt::Key_Up);
    EXPECT_EQ(w.ComboEpreuve()->currentText(), "Epreuve 2");
    EXPECT_EQ(w.AdviceLBL()->text(),
              "Conseil\u00a0: vos 5 derniers tests égalent votre meilleur résultat sur chaque indice.");
    // Indicator 2 has no figures.
    w.ComboIndicateur()->setFocus();
    QTest::keyClick(w.ComboIndicateur(), Qt::Key_Down);
    EXPECT_EQ(w.CostLBL()->text(), "Coût de la double tâche\u00a0: vitesse —, précision —");
}

// Five hand-made runs a day apart, with the trends of indicator 1 (and one
// catch-up time of indicator 2): an Epreuve 1, an Epreuve 2, an Epreuve 1
// saved before the trends were kept, a practice run, an Epreuve 2.
std::vector<RunPoint> Trend_Points()
{
    using F = std::optional<float>;
    const struct {
        int16_t epreuve;
        F catchUp1, catchUp2, tone, flash, number;
    } runs[] = {
        {1, 900, 1500, 30, 12, {}}, {2, 800, {}, -8, {}, 15},  {1, {}, {}, {}, {}, {}},
        {0, 400, {}, 5, {}, {}},    {2, 700, {}, 20, -25, {}},
    };
    std::vector<RunPoint> points;
    for (const auto& r : runs) {
        RunPoint p;
        p.id = static_cast<int64_t>(points.size()) + 1;
        p.epreuve = r.epreuve;
        p.when = testing_support::FirstMadeUpRun + static_cast<std::time_t>(points.size()) * 86400;
        p.speed[1] = 0.5F - 0.05F * static_cast<float>(points.size());
        p.precision[1] = 2.0 + static_cast<double>(points.size() % 2);
        p.trend.catchUpMs[1] = r.catchUp1;
        p.trend.catchUpMs[2] = r.catchUp2;
        p.trend.cueCost[static_cast<size_t>(CueKind::Tone)][1] = r.tone;
        p.trend.cueCost[static_cast<size_t>(CueKind::Flash)][1] = r.flash;
        p.trend.cueCost[static_cast<size_t>(CueKind::Number)][1] = r.number;
        points.push_back(p);
    }
    return points;
}

std::vector<double> Values(const QXYSeries* series)
{
    std::vector<double> values;
    for (const QPointF& p : series->points())
        values.push_back(p.y());
    return values;
}

// What the charts show, to compare a view before and after another.
std::vector<std::vector<QPointF>> Drawn(const ProgressionForm& w)
{
    std::vector<std::vector<QPointF>> drawn;
    for (const ProgressChart* chart : {w.SpeedChart(), w.PrecisionChart()})
        for (const QXYSeries* s :
             {static_cast<const QXYSeries*>(chart->Runs()), static_cast<const QXYSeries*>(chart->Average()),
              static_cast<const QXYSeries*>(chart->Best())}) {
            const QList<QPointF> points = s->points();
            drawn.emplace_back(points.begin(), points.end());
        }
    return drawn;
}

TEST_F(ProgressionFormTest, RattrapageEtSignauxDrawTheChosenIndicatorsCatchUpAndCueCosts)
{
    PointsHistory made(history, Trend_Points());
    ProgressionForm& w = Open(made);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(w.ComboCourbes()->currentText(), "Indices") << "the indices unless asked";
    EXPECT_FALSE(w.CueChart()->isVisible());
    const QString speedTitle = w.SpeedChart()->chart()->title();
    const auto indices = Drawn(w);

    // The keyboard alone: Tab from "Indicateur" to "Courbes", then Down.
    w.ComboIndicateur()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w.ComboCourbes());
    QTest::keyClick(w.ComboCourbes(), Qt::Key_Down);
    EXPECT_EQ(w.ComboCourbes()->currentText(), "Rattrapage et signaux");

    // Left, the catch-up times of indicator 1's tests, the one saved before
    // they were kept and the practice run left out.
    EXPECT_EQ(w.SpeedChart()->chart()->title(), ProgressionForm::CatchUpTitle);
    EXPECT_EQ(Values(w.SpeedChart()->Runs()), (std::vector<double>{900, 800, 700}));
    EXPECT_EQ(Values(w.SpeedChart()->Average()), (std::vector<double>{900, 850, 800}));
    EXPECT_EQ(Values(w.SpeedChart()->Best()), std::vector<double>{700});
    EXPECT_EQ(w.SpeedChart()->Runs()->pen().color(), Bgr(CheckVarColours[1]));
    EXPECT_TRUE(w.SpeedChart()->toolTip().contains("Plus il est court, mieux c'est"));
    // Right, in the precision chart's place, a line per kind of cue.
    EXPECT_FALSE(w.PrecisionChart()->isVisible());
    ASSERT_TRUE(w.CueChart()->isVisible());
    EXPECT_EQ(w.CueChart()->chart()->title(), ProgressionForm::CueCostTitle);
    EXPECT_TRUE(w.CueChart()->toolTip().contains("Plus il est bas, mieux c'est"));
    EXPECT_FALSE(w.CueChart()->Empty()->isVisible());
    const std::vector<double> costs[] = {{30, -8, 20}, {12, -25}, {15}};
    std::set<QRgb> colours;
    for (size_t k = 0; k < 3; ++k) {
        const QLineSeries* cue = w.CueChart()->Cue(k);
        EXPECT_EQ(Values(cue), costs[k]) << k;
        EXPECT_EQ(cue->name(), CueCostChart::CueNames[k]);
        colours.insert(cue->pen().color().rgb());
        const auto markers = w.CueChart()->chart()->legend()->markers(const_cast<QLineSeries*>(cue));
        ASSERT_EQ(markers.size(), 1);
        EXPECT_TRUE(markers[0]->isVisible()) << k;
    }
    EXPECT_EQ(colours.size(), 3u) << "a colour of its own for each";
    // The axis from -40 to 40 takes in -25 and 0, whose line is drawn.
    EXPECT_DOUBLE_EQ(w.CueChart()->Values()->min(), -40);
    EXPECT_DOUBLE_EQ(w.CueChart()->Values()->max(), 40);
    ASSERT_EQ(w.CueChart()->Zero()->count(), 2);
    EXPECT_EQ(w.CueChart()->Zero()->at(0).y(), 0);
    EXPECT_LE(w.CueChart()->Zero()->at(0).x(), w.CueChart()->Cue(0)->at(0).x());
    EXPECT_GE(w.CueChart()->Zero()->at(1).x(), w.CueChart()->Cue(0)->at(2).x());

    // Back to "Indices": exactly what was shown before; then the trends again.
    QTest::keyClick(w.ComboCourbes(), Qt::Key_Up);
    EXPECT_EQ(w.SpeedChart()->chart()->title(), speedTitle);
    EXPECT_TRUE(w.PrecisionChart()->isVisible());
    EXPECT_FALSE(w.CueChart()->isVisible());
    EXPECT_EQ(Drawn(w), indices);
    QTest::keyClick(w.ComboCourbes(), Qt::Key_Down);

    // Indicator 2 has a catch-up time and no cue cost: the right chart says why.
    w.ComboIndicateur()->setCurrentIndex(1);
    EXPECT_EQ(w.ComboCourbes()->currentIndex(), ProgressionForm::TrendCurves) << "kept for another indicator";
    EXPECT_EQ(Values(w.SpeedChart()->Runs()), std::vector<double>{1500});
    EXPECT_TRUE(w.CueChart()->Empty()->isVisible());
    EXPECT_EQ(w.CueChart()->Empty()->text(), ProgressionForm::NoTrend);
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(w.CueChart()->Cue(k)->count(), 0) << k;
    // Indicator 3 has nothing: both say so.
    w.ComboIndicateur()->setCurrentIndex(2);
    EXPECT_TRUE(w.SpeedChart()->Empty()->isVisible());
    EXPECT_EQ(w.SpeedChart()->Empty()->text(), ProgressionForm::NoTrend);

    // The tones have no trend: the choice is given up for the indices, and
    // cannot be made again until an indicator is chosen.
    w.ComboIndicateur()->setCurrentIndex(ProgressionForm::ToneVariable - 1);
    EXPECT_EQ(w.ComboCourbes()->currentIndex(), 0);
    EXPECT_FALSE(w.ComboCourbes()->isEnabled());
    EXPECT_EQ(w.SpeedChart()->chart()->title(), ProgressionForm::ReactionTitle);
    EXPECT_TRUE(w.PrecisionChart()->isVisible());
    EXPECT_FALSE(w.CueChart()->isVisible());
    EXPECT_EQ(w.SpeedChart()->Empty()->text(), TimeChart::NoRun);
    EXPECT_TRUE(w.SpeedChart()->toolTip().isEmpty());

    // Back to indicator 1 and its indices: what was shown at first.
    w.ComboIndicateur()->setCurrentIndex(0);
    EXPECT_TRUE(w.ComboCourbes()->isEnabled());
    EXPECT_EQ(w.SpeedChart()->chart()->title(), speedTitle);
    EXPECT_EQ(Drawn(w), indices);
}

// The mouse, then "Entraînement": the practice runs' trends alone; the pace
// gives the indices back.
TEST_F(ProgressionFormTest, RattrapageEtSignauxOfThePracticeRuns)
{
    PointsHistory made(history, Trend_Points());
    ProgressionForm& w = Open(made);
    // The trends are read once they are to be drawn, and only then.
    EXPECT_EQ(made.asked, std::vector{PointFigures::Indices});
    QComboBox* courbes = w.ComboCourbes();
    // A list opened by a click takes no click within the double-click
    // interval: none here, so that the second click needs no waiting.
    const int doubleClick = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(0);
    QTest::mouseClick(courbes, Qt::LeftButton);
    QCoreApplication::processEvents();
    QApplication::setDoubleClickInterval(doubleClick);
    QAbstractItemView* items = courbes->view();
    ASSERT_TRUE(items->isVisible()) << "the list opened";
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {},
                      items->visualRect(items->model()->index(ProgressionForm::TrendCurves, 0)).center());
    EXPECT_EQ(courbes->currentIndex(), ProgressionForm::TrendCurves);
    EXPECT_TRUE(w.CueChart()->isVisible());
    EXPECT_EQ(made.asked, (std::vector{PointFigures::Indices, PointFigures::WithTrends}));

    w.ComboEpreuve()->setCurrentIndex(static_cast<int>(EpreuveChoice::Practice));
    EXPECT_EQ(courbes->currentIndex(), ProgressionForm::TrendCurves);
    EXPECT_EQ(w.SpeedChart()->Runs()->name(), "entraînements");
    EXPECT_EQ(Values(w.SpeedChart()->Runs()), std::vector<double>{400});
    EXPECT_EQ(Values(w.CueChart()->Cue(static_cast<size_t>(CueKind::Tone))), std::vector<double>{5});
    EXPECT_EQ(w.CueChart()->Cue(static_cast<size_t>(CueKind::Flash))->count(), 0);
    // All above 0: 0 stays inside, below the lowest.
    EXPECT_LT(w.CueChart()->Values()->min(), 0);
    EXPECT_GT(w.CueChart()->Values()->max(), 5);
    EXPECT_EQ(made.asked.size(), 2u) << "the trends read again";

    w.ComboIndicateur()->setCurrentIndex(ProgressionForm::PaceVariable - 1);
    EXPECT_FALSE(courbes->isEnabled());
    EXPECT_EQ(courbes->currentIndex(), 0);
    EXPECT_EQ(w.SpeedChart()->chart()->title(), ProgressionForm::FinalStepTitle);
    EXPECT_FALSE(w.CueChart()->isVisible());
    EXPECT_TRUE(w.PrecisionChart()->isVisible());
}

TEST_F(ProgressionFormTest, AnEmptyOrUnreadableHistorySaysSo)
{
    SqliteHistory empty(":memory:");
    ProgressionForm& w = Open(empty);
    EXPECT_EQ(w.StatusLBL()->text(), "Aucun test enregistré pour le moment.");
    EXPECT_TRUE(w.SpeedChart()->Empty()->isVisible());
    EXPECT_EQ(w.SpeedChart()->Runs()->count(), 0);
    // Round labels on the empty chart too: 0, 0,5 and 1.
    EXPECT_EQ(w.SpeedChart()->Values()->labelFormat(), "%.1f");
    EXPECT_DOUBLE_EQ(w.SpeedChart()->Values()->tickInterval(), 0.5);
    // Under "Entraînement" the empty charts speak of practice.
    w.ComboEpreuve()->setCurrentIndex(static_cast<int>(EpreuveChoice::Practice));
    EXPECT_EQ(w.SpeedChart()->Empty()->text(), ProgressionForm::NoPracticeRun);
    EXPECT_EQ(w.PrecisionChart()->Empty()->text(), ProgressionForm::NoPracticeRun);
    w.ComboCourbes()->setCurrentIndex(ProgressionForm::TrendCurves);
    EXPECT_EQ(w.SpeedChart()->Empty()->text(), ProgressionForm::NoPracticeTrend);
    EXPECT_EQ(w.CueChart()->Empty()->text(), ProgressionForm::NoPracticeTrend);
    w.ComboEpreuve()->setCurrentIndex(static_cast<int>(EpreuveChoice::Both));
    EXPECT_EQ(w.SpeedChart()->Empty()->text(), ProgressionForm::NoTrend);
    w.ComboCourbes()->setCurrentIndex(0);
    EXPECT_EQ(w.SpeedChart()->Empty()->text(), TimeChart::NoRun);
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
    EXPECT_EQ(w.Question()->text().toStdString(), "Supprimer de l'historique le " + run + "\u00a0?");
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

// After a removal the run that took the removed one's place is selected,
// however far down the table it was; the one before it when the last run was
// removed. Runs are numbered 1 (oldest) to 230, listed newest first, and
// removed one after the other.
TEST_F(ProgressionFormTest, SupprimerSelectsTheRunThatTakesTheRemovedOnesPlace)
{
    SqliteHistory many(":memory:");
    ASSERT_NO_FATAL_FAILURE(Save_Many(many, 230));
    ProgressionForm& w = Open(many);
    const struct {
        qint64 removed;
        qint64 selected;
        int row;
    } cases[] = {
        {81, 80, 149},   // the 150th, on the second page
        {131, 130, 99},  // the last of the first page: the second page is read for its follower
        {1, 2, 226},     // the oldest, last of all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed);
        Scroll_To_The_End(w.Table());
        ASSERT_TRUE(w.Select_Run(c.removed));
        Click(Supprimer);
        ASSERT_NE(w.Question(), nullptr);
        QTest::mouseClick(w.Question()->button(QMessageBox::Yes), Qt::LeftButton);
        ASSERT_FALSE(many.Load(c.removed));
        EXPECT_EQ(w.Selected_Run(), c.selected);
        const QModelIndexList rows = w.Table()->selectionModel()->selectedRows();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first().row(), c.row);
        EXPECT_EQ(w.Table()->currentIndex().row(), c.row) << "the keyboard goes on from there";
        EXPECT_TRUE(w.StatusLBL()->text().endsWith(" a été supprimé."));
    }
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
    EXPECT_EQ(w.StatusLBL()->text(), "Historique exporté dans «\u00a0tout.csv\u00a0».");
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

// Every text of the window, its buttons and the count at its foot included,
// stands out 4.5:1 from what lies behind it, on the light foot of "Air" as on
// the camouflage of "Terre".
TEST_F(ProgressionFormTest, EveryTextReadsWellInBothSkins)
{
    pictures = SkinPictures::Load();
    for (const int16_t skinType : {1, 2}) {
        SCOPED_TRACE(skinType);
        skin.SkinType = skinType;
        ProgressionForm& w = Open(history);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(::testing_support::Texts_Below(&w).join("; ").toStdString(), "");
        delete form.data();
    }
}

}  // namespace
}  // namespace kelvo
