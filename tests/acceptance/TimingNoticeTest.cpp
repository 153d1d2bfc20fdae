// A run that the machine held up says so under its figures; a run that kept
// time says nothing. Through the program's own windows and wiring.
#include <gtest/gtest.h>

#include <QLabel>

#include "FastSession.h"
#include "results/window/ResultatForm.h"
#include "settings/Settings.h"
#include "support/FakeMidi.h"
#include "support/TempDir.h"

namespace kelvo {
namespace {

TEST(TimingNotice, AStalledRunIsFlaggedUnderItsFiguresAndASteadyOneIsNot)
{
    testing_support::TempDir dir;
    Set_Program_Path(dir / "kelvo");
    FakeMidiOutput midi;
    FastSession session(midi);

    const struct {
        uint32_t stallMs;
        const char* notice;
    } cases[] = {
        {0, ""},
        {70, "Attention\u00a0: mesure perturbée (pause de 80 ms)"},  // the stall and the 10-ms sample before it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stallMs);
        session.stallAtMs = 61'000;
        session.stallMs = c.stallMs;
        ASSERT_TRUE(session.Run_To_Keypad(1));
        ResultatForm* results = session.Answer_Keypad();
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(results->NoticeLBL()->text().toStdString(), c.notice);
        EXPECT_EQ(results->NoticeLBL()->isVisible(), *c.notice != '\0');
        if (*c.notice) {
            const QString details = results->NoticeLBL()->toolTip();
            EXPECT_TRUE(details.contains("pause 80 ms")) << details.toStdString();
        }
        ASSERT_TRUE(session.Back_To_Menu(results));
    }
}

}  // namespace
}  // namespace kelvo
