// The menu's test buttons open the test window through the program's wiring,
// with the program's own services, and Escape brings the menu back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include "app/MenuForm.h"
#include "app/Navigation.h"
#include "ui/SkinnedButtonSet.h"
#include "common/Divers.h"
#include "platform/PlatformServices.h"
#include "settings/Settings.h"
#include "support/TempDir.h"
#include "run/window/EcranForm.h"
#include "run/TestRun.h"

namespace kelvo {
namespace {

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
    Reset_Shared_State();
    testing_support::TempDir dir;
    Set_Program_Path(dir / "kelvo");
    PlatformServices services;
    MenuForm menu(services.Input());
    Wire_Windows(menu, services);
    menu.Load();
    menu.show();

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        QTest::mouseClick(menu.Buttons().Button(1), Qt::LeftButton);
        EXPECT_TRUE(Test_Windows().empty()) << "the menu vanishes before the test window is built";
        QCoreApplication::processEvents();

        const std::vector<EcranForm*> windows = Test_Windows();
        ASSERT_EQ(windows.size(), 1u);
        EcranForm* ecran = windows.front();
        EXPECT_FALSE(menu.isVisible());
        EXPECT_TRUE(ecran->isVisible());
        EXPECT_TRUE(ecran->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(ecran->screen(), menu.screen());
        EXPECT_EQ(ecran->geometry(), menu.screen()->geometry());
        EXPECT_EQ(ecran->Run().Phase(), RunPhase::Memorising);
        EXPECT_EQ(ecran->Run().Epreuve(), 1);

        // Escape, seen by the program's key service at the next tick of Timer1.
        QPointer<EcranForm> closing = ecran;
        QTest::keyClick(ecran, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, 2000)) << "the test window is deleted";
        EXPECT_TRUE(menu.isVisible());
        EXPECT_TRUE(Record.IsBlank());
    }
    Reset_Shared_State();
}

}  // namespace
}  // namespace kelvo
