// An Epreuve 2 chosen when no sound output can start asks, before the test,
// whether to go on without the tones or back to the menu; with sound, or for
// Epreuve 1, nothing is asked and the test starts as it always has.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include "app/MenuForm.h"
#include "app/Navigation.h"
#include "common/Divers.h"
#include "history/SqliteHistory.h"
#include "run/RandomSource.h"
#include "run/TestRun.h"
#include "run/window/EcranForm.h"
#include "settings/Settings.h"
#include "support/FakeInput.h"
#include "support/FakeMidi.h"
#include "support/OpenWindows.h"
#include "support/TempDir.h"
#include "support/TextContrast.h"
#include "ui/QuestionForm.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {
namespace {

using testing_support::Visible_Window;

class SilentTestQuestion : public testing::Test {
protected:
    void SetUp() override
    {
        Set_Program_Path(dir / "kelvo");
        menu = std::make_unique<MenuForm>(divers, input.joysticks);
        Wire_Windows(*menu, divers,
                     {input.services, midi, [] { return std::make_unique<MersenneRandom>(7); }, history});
        menu->Load();
        menu->show();
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != menu.get() && (qobject_cast<EcranForm*>(w) || qobject_cast<QuestionForm*>(w)))
                delete w;
        menu.reset();
    }

    // "Epreuve n" clicked, and the events it posts let through.
    void Choose(int epreuve)
    {
        QTest::mouseClick(menu->Buttons().Button(epreuve), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Escape on the test window, which brings the menu back.
    void Leave_Test(EcranForm* ecran)
    {
        QPointer<EcranForm> closing = ecran;
        input.keys.Tap(VK_ESCAPE);
        ecran->Tick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return closing.isNull(); }, 2000));
        ASSERT_TRUE(menu->isVisible());
    }

    testing_support::TempDir dir;
    Divers divers;
    FakeInput input;
    FakeMidiOutput midi;
    SqliteHistory history{":memory:"};
    std::unique_ptr<MenuForm> menu;
};

TEST_F(SilentTestQuestion, WithoutSoundEpreuveTwoAsksFirstAndEitherAnswerIsKept)
{
    midi.opens = false;
    enum class Way { GoOn, Back, Escape, CloseBox };
    for (const Way way : {Way::Back, Way::Escape, Way::CloseBox, Way::GoOn}) {
        SCOPED_TRACE(static_cast<int>(way));
        Choose(2);
        QPointer<QuestionForm> question = Visible_Window<QuestionForm>();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(Visible_Window<EcranForm>(), nullptr) << "asked before the test begins";
        EXPECT_FALSE(menu->isVisible());
        EXPECT_TRUE(midi.log.empty()) << "nothing opened nor sent to ask";
        const QString text = question->TextLBL()->text();
        EXPECT_TRUE(text.startsWith("Aucune sortie audio n'a pu démarrer\u00a0:"));
        // What to check to get the tones back, and a choice that cannot read
        // as skipping the test.
        EXPECT_TRUE(
            text.contains("vérifiez que le casque ou les haut-parleurs sont branchés et que le son n'est pas "
                          "coupé, puis relancez l'épreuve depuis le menu"));
        EXPECT_TRUE(text.contains("paquet timgm6mb-soundfont"));
        EXPECT_TRUE(text.endsWith("Faire l'épreuve sans les sons, ou revenir au menu\u00a0?"));
        EXPECT_FALSE(text.contains("Passer"));
        // The whole text in its box, above the buttons.
        QLabel* label = question->TextLBL();
        EXPECT_LE(label->heightForWidth(label->width()), label->height());
        EXPECT_LT(label->geometry().bottom(), question->Buttons().Button(QuestionForm::GoOn)->y());
        EXPECT_LE(question->Buttons().Button(QuestionForm::GoOn)->geometry().bottom(), question->height());
        EXPECT_EQ(question->Buttons().Button(QuestionForm::GoOn)->Caption(), "Continuer sans les sons");
        EXPECT_EQ(question->Buttons().Button(QuestionForm::GoBack)->Caption(), "Retour au menu");
        EXPECT_TRUE(question->isModal());
        EXPECT_EQ(question->windowTitle(), "Kelvo\u00a0: Epreuve 2 sans les sons\u00a0?");

        switch (way) {
        case Way::GoOn:
            QTest::mouseClick(question->Buttons().Button(QuestionForm::GoOn), Qt::LeftButton);
            break;
        case Way::Back:
            QTest::mouseClick(question->Buttons().Button(QuestionForm::GoBack), Qt::LeftButton);
            break;
        case Way::Escape:
            QTest::keyClick(question, Qt::Key_Escape);
            break;
        case Way::CloseBox:
            question->close();
            break;
        }
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(question.isNull());
        EcranForm* ecran = Visible_Window<EcranForm>();
        if (way != Way::GoOn) {
            EXPECT_EQ(ecran, nullptr);
            EXPECT_TRUE(menu->isVisible());
            continue;
        }
        // On without the tones: the test runs silently, and says so at its end.
        ASSERT_NE(ecran, nullptr);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(ecran->Run().Epreuve(), 2);
        EXPECT_FALSE(ecran->Run().Timing().soundPlayed);
        Leave_Test(ecran);
    }
}

TEST_F(SilentTestQuestion, TheKeyboardAnswersToo)
{
    midi.opens = false;
    // "Retour au menu" has the keyboard: Enter goes back.
    Choose(2);
    QuestionForm* question = Visible_Window<QuestionForm>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), question->Buttons().Button(QuestionForm::GoBack));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Visible_Window<EcranForm>(), nullptr);
    EXPECT_TRUE(menu->isVisible());

    // Tab to "Continuer sans les sons", Space presses it.
    Choose(2);
    question = Visible_Window<QuestionForm>();
    ASSERT_NE(question, nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), question->Buttons().Button(QuestionForm::GoOn));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCoreApplication::processEvents();
    EcranForm* ecran = Visible_Window<EcranForm>();
    ASSERT_NE(ecran, nullptr);
    Leave_Test(ecran);
}

// With sound, or for Epreuve 1 which has no tones, nothing is asked and the
// output is opened as before: closed first, then opened by the test's set-up.
TEST_F(SilentTestQuestion, WithSoundOrForEpreuveOneNothingIsAsked)
{
    const struct {
        bool opens;
        int epreuve;
        int checks;
    } cases[] = {{true, 2, 1}, {false, 1, 0}, {true, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.epreuve) + (c.opens ? " with sound" : " without sound"));
        midi.opens = c.opens;
        midi.log.clear();
        midi.soundChecks = 0;
        Choose(c.epreuve);
        EXPECT_EQ(Visible_Window<QuestionForm>(), nullptr);
        EcranForm* ecran = Visible_Window<EcranForm>();
        ASSERT_NE(ecran, nullptr);
        EXPECT_EQ(midi.soundChecks, c.checks);
        if (c.epreuve == 2) {
            ASSERT_GE(midi.log.size(), 2u);
            EXPECT_EQ(midi.log[0].call, FakeMidiOutput::Call::Close);
            EXPECT_EQ(midi.log[1].call, FakeMidiOutput::Call::Open);
            EXPECT_TRUE(ecran->Run().Timing().soundPlayed);
        } else {
            EXPECT_TRUE(midi.log.empty());
        }
        Leave_Test(ecran);
    }
}

// The question's text and its two buttons stand out 4.5:1 from what lies
// behind them in both skins.
TEST_F(SilentTestQuestion, EveryTextReadsWellInBothSkins)
{
    midi.opens = false;
    for (const int16_t skinType : {1, 2}) {
        SCOPED_TRACE(skinType);
        divers.skin.SkinType = skinType;
        Choose(2);
        QPointer<QuestionForm> question = Visible_Window<QuestionForm>();
        ASSERT_NE(question, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(question));
        EXPECT_EQ(::testing_support::Texts_Below(question).join("; ").toStdString(), "");
        QTest::mouseClick(question->Buttons().Button(QuestionForm::GoBack), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return question.isNull(); }));
    }
}

}  // namespace
}  // namespace kelvo
