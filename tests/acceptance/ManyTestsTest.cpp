// Twenty tests in a row through the real windows, menu to test to results to
// menu: nothing piles up (windows, sound, record), and under the sanitizers
// nothing leaks or goes astray.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "FastSession.h"
#include "app/MenuForm.h"
#include "common/Divers.h"
#include "results/window/ResultatForm.h"
#include "run/TestRun.h"
#include "run/window/EcranForm.h"
#include "settings/Settings.h"
#include "support/FakeMidi.h"
#include "support/TempDir.h"

namespace kelvo {
namespace {

using testing_support::TempDir;

int Opened(const FakeMidiOutput& midi, FakeMidiOutput::Call call)
{
    int n = 0;
    for (const FakeMidiOutput::Entry& e : midi.log)
        n += e.call == call;
    return n;
}

TEST(ManyTests, TwentyTestsInARowEachComeBackToTheSameMenu)
{
    TempDir dir;
    Set_Program_Path(dir / "kelvo");
    FakeMidiOutput midi;
    FastSession session(midi);
    const qsizetype windowsAtMenu = QApplication::topLevelWidgets().size();

    int epreuve2 = 0;
    for (int i = 1; i <= 20; ++i) {
        const int16_t epreuve = i % 2 ? 2 : 1;
        epreuve2 += epreuve == 2;
        SCOPED_TRACE("test " + std::to_string(i) + ", Epreuve " + std::to_string(epreuve));
        ASSERT_TRUE(session.Run_To_Keypad(epreuve));
        const int count = static_cast<int>(session.Ecran()->Run().Record().Get(MemoryColumn, AppearanceRow));
        const int tones = session.TonesAnswered();
        ResultatForm* results = session.Answer_Keypad();
        ASSERT_NE(results, nullptr);

        const QString pattern = results->MemoireLBL(1)->text();
        EXPECT_TRUE(pattern.contains(QString("apparue %1 fois").arg(count))) << pattern.toStdString();
        if (epreuve == 2) {
            EXPECT_GT(tones, 0);
            const QString answers = results->MoyenneLBL(5)->text();
            EXPECT_TRUE(answers.contains(QString("Taux d'erreurs: 0/ %1").arg(tones))) << answers.toStdString();
            EXPECT_TRUE(results->MemoireLBL(2)->text().contains("nombre d'erreurs: 0"));
        }
        ASSERT_TRUE(session.Back_To_Menu(results));
        EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsAtMenu) << "windows pile up";
    }
    // Each Epreuve 2 opened the output once and let it go at its end.
    EXPECT_EQ(Opened(midi, FakeMidiOutput::Call::Open), epreuve2);
    EXPECT_GE(Opened(midi, FakeMidiOutput::Call::Close), epreuve2);
    EXPECT_FALSE(midi.open) << "the sound stays on after the last test";
}

}  // namespace
}  // namespace kelvo
