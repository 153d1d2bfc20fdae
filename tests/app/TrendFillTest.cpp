// The trends of the runs an older history stored are computed while the menu
// is on screen, and never while a test runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include "app/MenuForm.h"
#include "app/Navigation.h"
#include "common/Divers.h"
#include "history/HistorySchema.h"
#include "history/SqliteHistory.h"
#include "platform/PlatformServices.h"
#include "run/window/EcranForm.h"
#include "settings/Settings.h"
#include "support/MadeUpHistory.h"
#include "support/TempDir.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {
namespace {

// The history, that notes when its trends are filled: how many runs are left
// after the last batch, and how many batches ran while the menu was hidden.
class WatchedHistory final : public RunHistory {
public:
    WatchedHistory(RunHistory& history, const QWidget& menu) : history_(history), menu_(menu) {}

    using RunHistory::Save;
    std::optional<int64_t> Save(const RunSummary& summary, const TestRecord& record,
                                const std::optional<CueList>& cues) override
    {
        return history_.Save(summary, record, cues);
    }
    std::optional<std::vector<RunSummary>> List() override { return history_.List(); }
    std::optional<int64_t> Count(EpreuveChoice choice) override { return history_.Count(choice); }
    std::optional<std::vector<RunSummary>> Page(const RunPage& page) override { return history_.Page(page); }
    using RunHistory::Points;
    std::optional<std::vector<RunPoint>> Points(PointFigures figures) override { return history_.Points(figures); }
    std::optional<StoredRun> Load(int64_t id) override { return history_.Load(id); }
    bool Remove(int64_t id) override { return history_.Remove(id); }
    std::optional<int64_t> Fill_Trends(int runs) override
    {
        ++batches;
        if (!menu_.isVisible())
            ++batchesWhileHidden;
        left = history_.Fill_Trends(runs);
        return left;
    }

    int batches = 0;
    int batchesWhileHidden = 0;
    std::optional<int64_t> left;

private:
    RunHistory& history_;
    const QWidget& menu_;
};

EcranForm* Test_Window()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* ecran = qobject_cast<EcranForm*>(w))
            return ecran;
    return nullptr;
}

TEST(TrendFill, TheMenuOnScreenFillsEveryTrendAndATestWindowStopsIt)
{
    testing_support::TempDir dir;
    Set_Program_Path(dir / "kelvo");
    const auto file = dir / "h.sqlite";
    // Runs of a candidate trained long enough for their trends not to be empty.
    constexpr int runs = 60;
    testing_support::Write_Older_History_File(file, runs, CuesVersion, 30);
    SqliteHistory stored(file);
    ASSERT_EQ(stored.Opened(), SqliteHistory::State::Ready);
    PlatformServices services;
    Divers divers;
    MenuForm menu(divers, services.Input().joysticks);
    WatchedHistory history(stored, menu);
    Wire_Windows(menu, divers, {services.Input(), services.Midi(), Clock_Seeded_Randoms(), history});
    menu.Load();
    EXPECT_EQ(history.batches, 0) << "nothing before the menu shows";
    menu.show();

    ASSERT_TRUE(QTest::qWaitFor([&] { return history.batches > 0; }, 5000));
    ASSERT_GT(history.left.value_or(0), 0) << "the fill has to be under way for what follows";

    // A test started from the menu: the fill stops with the menu.
    QTest::mouseClick(menu.Buttons().Button(1), Qt::LeftButton);
    QCoreApplication::processEvents();
    QPointer<EcranForm> ecran = Test_Window();
    ASSERT_TRUE(ecran);
    const int batches = history.batches;
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(history.batches, batches);
    EXPECT_EQ(history.batchesWhileHidden, 0);

    // Back at the menu, it goes on to the end, then stops.
    QTest::keyClick(ecran, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ecran.isNull(); }, 2000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return history.left == 0; }, 20000));
    EXPECT_EQ(history.batchesWhileHidden, 0);
    const int done = history.batches;
    QCoreApplication::processEvents();
    EXPECT_EQ(history.batches, done) << "no batch once none is left";

    const auto points = history.Points();
    ASSERT_TRUE(points);
    ASSERT_EQ(points->size(), static_cast<size_t>(runs));
    for (const RunPoint& point : *points) {
        const auto run = history.Load(point.id);
        ASSERT_TRUE(run);
        EXPECT_EQ(point.trend, Run_Trend(run->record, std::nullopt)) << point.id;
    }
    EXPECT_TRUE(points->back().trend.catchUpMs[1]);
}

}  // namespace
}  // namespace kelvo
