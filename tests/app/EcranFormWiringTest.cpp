// The menu's test buttons open the test window through the program's wiring,
// with the program's own services, and Escape brings the menu back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include "app/MenuForm.h"
#include "app/Navigation.h"
#include "common/Divers.h"
#include "history/SqliteHistory.h"
#include "platform/PlatformServices.h"
#include "run/TestRun.h"
#include "run/window/EcranForm.h"
#include "settings/Settings.h"
#include "support/TempDir.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {
namespace {

// qobject_cast gives null for every top-level widget that is not an EcranForm, so the vector
// counts test windows only.
std::vector<EcranForm*> Test_Windows()
{
    std::vector<EcranForm*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* ecran = qobject_cast<EcranForm*>(w))
            out.push_back(ecran);
    return out;
}

TEST(EcranFormWiring, MenuTestAndBackAgainAndAgain)
{
    testing_support::TempDir dir;
    Set_Program_Path(dir / "kelvo");
    PlatformServices services;
    Divers divers;
    MenuForm menu(divers, services.Input().joysticks);
    // Every test window gets a source of its own from the factory.
    int sources = 0;
    // The wrapper handed to Wire_Windows counts each call before delegating to the clock-seeded
    // factory, which lets each round check that exactly one new source was made.
    const RandomSourceFactory clockSeeded = Clock_Seeded_Randoms();
    // An SQLite database in memory: it lasts only as long as history and puts nothing on disk.
    SqliteHistory history(":memory:");
    Wire_Windows(menu, divers,
                 {services.Input(), services.Midi(),
                  [&] {
                      ++sources;
                      return clockSeeded();
                  },
                  history});
    menu.Load();
    menu.show();

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        QTest::mouseClick(menu.Buttons().Button(1), Qt::LeftButton);
        // Right after the click no test window exists yet; it is built only once the event loop
        // runs, which processEvents does next.
        EXPECT_TRUE(Test_Windows().empty()) << "the menu vanishes before the test window is built";
        QCoreApplication::processEvents();

        const std::vector<EcranForm*> windows = Test_Windows();
        ASSERT_EQ(windows.size(), 1u);
        // sources equals round: the second window gets a fresh source instead of reusing the first
        // one's.
        EXPECT_EQ(sources, round);
        EcranForm* ecran = windows.front();
        EXPECT_FALSE(menu.isVisible());
        EXPECT_TRUE(ecran->isVisible());
        EXPECT_TRUE(ecran->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(ecran->screen(), menu.screen());
        EXPECT_EQ(ecran->geometry(), menu.screen()->geometry());
        EXPECT_EQ(ecran->Run().Phase(), RunPhase::Memorising);
        EXPECT_EQ(ecran->Run().Epreuve(), 1);

        // Escape, seen by the program's key service at the window's next tick.
        QPointer<EcranForm> closing = ecran;
        // QPointer turns null when the window is deleted, so qWaitFor polls for up to 2000 ms
        // while the program's key service picks up Escape.
        QTest::keyClick(ecran, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, 2000)) << "the test window is deleted";
        EXPECT_TRUE(menu.isVisible());
        const auto runs = history.List();
        ASSERT_TRUE(runs);
        // Checked after each round, so neither abandoned run ever reaches the history.
        EXPECT_TRUE(runs->empty()) << "an abandoned test is not kept";
    }
}

}  // namespace
}  // namespace kelvo
