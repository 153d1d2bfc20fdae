#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include "help/HelpText.h"
#include "help/window/HelpForm.h"
#include "help/window/PresentationForm.h"
#include "support/TextContrast.h"
#include "ui/Artwork.h"
#include "ui/SkinColors.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {
namespace {

class HelpFormTest : public testing::Test {
protected:
    void SetUp() override
    {
        Build_Skin_Colors(skin);
        skin.SkinType = 2;
        const auto blocks = Read_Help_File(KELVO_HELP_DOCUMENT);
        ASSERT_TRUE(blocks.has_value());
        form = new HelpForm(nullptr, skin, pictures, *blocks);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void TearDown() override { delete form.data(); }

    QString Selected() const { return form->Page()->textCursor().selectedText(); }
    void Click(int button) { QTest::mouseClick(form->Buttons().Button(button), Qt::LeftButton); }

    Skin skin;
    SkinPictures pictures = SkinPictures::Load();
    QPointer<HelpForm> form;
};

TEST_F(HelpFormTest, ShowsTheDocumentsTextAndListsItsHeadings)
{
    EXPECT_EQ(form->windowTitle(), "Kelvo\u00a0: Aide");
    const QString text = form->Page()->toPlainText();
    EXPECT_TRUE(text.startsWith("Kelvo\n")) << text.left(80).toStdString();
    EXPECT_TRUE(text.contains("Ce guide vous explique ce que mesure le test de coordination psychomotrice"));
    EXPECT_TRUE(text.contains("Mémorisation"));
    EXPECT_FALSE(text.contains("\\")) << "a control word left in the text";

    QStringList headings;
    for (int i = 0; i < form->Headings()->count(); ++i)
        headings << form->Headings()->item(i)->text().trimmed();
    ASSERT_GE(headings.size(), 8);
    EXPECT_EQ(headings.first(), "1. Le test en quelques mots");
    EXPECT_TRUE(headings.contains("Au clavier"));
    EXPECT_TRUE(headings.contains("7. L'entraînement"));
    EXPECT_TRUE(headings.contains("8. La progression"));
    EXPECT_TRUE(headings.contains("Sur un portable sans pavé numérique"));
    EXPECT_TRUE(headings.contains("10. Conseils de préparation"));
}

TEST_F(HelpFormTest, AHeadingLeadsToItsChapter)
{
    QListWidget* list = form->Headings();
    const QList<QListWidgetItem*> found = list->findItems("6. Lire vos résultats", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
    QTextCursor at = form->Page()->textCursor();
    EXPECT_EQ(at.block().text(), "6. Lire vos résultats");
    EXPECT_GT(form->Page()->verticalScrollBar()->value(), 0);
}

TEST_F(HelpFormTest, SearchFindsWhateverTheAccentsAndGoesRound)
{
    QTest::keyClicks(form->SearchField(), "EPREUVE");
    // From the top of the page: the introduction's "épreuve".
    EXPECT_EQ(Selected(), "épreuve");
    const int first = form->Page()->textCursor().position();

    Click(HelpForm::Next);
    const int second = form->Page()->textCursor().position();
    EXPECT_GT(second, first);
    EXPECT_TRUE(
        QRegularExpression("^[eé]preuve$", QRegularExpression::CaseInsensitiveOption).match(Selected()).hasMatch())
        << Selected().toStdString();
    Click(HelpForm::Previous);
    EXPECT_EQ(form->Page()->textCursor().position(), first);
    // Back before the first: round the end to the last.
    Click(HelpForm::Previous);
    EXPECT_GT(form->Page()->textCursor().position(), second);
    EXPECT_EQ(form->Buttons().Look(HelpForm::Previous), ButtonLook::Rest);

    form->SearchField()->clear();
    QTest::keyClicks(form->SearchField(), "zzqx");
    EXPECT_EQ(form->SearchStatus()->text(), "Introuvable");
    form->SearchField()->selectAll();
    QTest::keyClicks(form->SearchField(), "palonnier");
    EXPECT_EQ(form->SearchStatus()->text(), "");
    EXPECT_EQ(Selected(), "palonnier");
}

// The guide calls a joystick "manette" (and the options "Controleur"): a
// reader who types "joystick" or "click" finds those.
TEST_F(HelpFormTest, SearchFindsAThingByAnyOfItsNames)
{
    const QRegularExpression joystick("^(manette|contr[oô]leur)s?$", QRegularExpression::CaseInsensitiveOption);
    QTest::keyClicks(form->SearchField(), "Joysticks");
    EXPECT_EQ(form->SearchStatus()->text(), "");
    EXPECT_TRUE(joystick.match(Selected()).hasMatch()) << Selected().toStdString();
    const int first = form->Page()->textCursor().position();
    Click(HelpForm::Next);
    EXPECT_GT(form->Page()->textCursor().position(), first);
    EXPECT_TRUE(joystick.match(Selected()).hasMatch()) << Selected().toStdString();

    form->SearchField()->selectAll();
    QTest::keyClicks(form->SearchField(), "click");
    QStringList found{Selected()};
    for (int i = 0; i < 10 && !found.contains("clic"); ++i) {
        Click(HelpForm::Next);
        found << Selected();
    }
    EXPECT_TRUE(found.contains("clic")) << found.join(", ").toStdString();
    form->SearchField()->selectAll();
    QTest::keyClicks(form->SearchField(), "ESCAPE");
    EXPECT_EQ(Selected(), "Échap");
}

TEST_F(HelpFormTest, AccentBlindPatterns)
{
    const struct {
        const char* typed;
        const char* pattern;
    } cases[] = {
        {"e", "[eéèêë]"}, {"É", "[eéèêë]"}, {"ca", "[cç][aàâäáã]"}, {"1.", "1\\."}, {"x?", "x\\?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Accent_Blind_Pattern(QString::fromUtf8(c.typed)), QString::fromUtf8(c.pattern)) << c.typed;
}

TEST_F(HelpFormTest, PresentationOpensThePresentationAgain)
{
    Click(HelpForm::Presentation);
    const auto shown = form->findChildren<PresentationForm*>();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0]->isVisible());
    EXPECT_EQ(shown[0]->Page(), 0);
}

TEST_F(HelpFormTest, EscapeAndFermerClose)
{
    QTest::keyClick(form->Page(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([this] { return form.isNull(); }));

    SetUp();
    Click(HelpForm::Close);
    EXPECT_TRUE(QTest::qWaitFor([this] { return form.isNull(); }));
}

// Every text of the window ("Rechercher", what the search says, the buttons)
// stands out 4.5:1 from what lies behind it in both skins.
TEST_F(HelpFormTest, EveryTextReadsWellInBothSkins)
{
    for (const int16_t skinType : {1, 2}) {
        SCOPED_TRACE(skinType);
        TearDown();
        skin.SkinType = skinType;
        const auto blocks = Read_Help_File(KELVO_HELP_DOCUMENT);
        ASSERT_TRUE(blocks.has_value());
        form = new HelpForm(nullptr, skin, pictures, *blocks);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        QTest::keyClicks(form->SearchField(), "zzqx");
        ASSERT_EQ(form->SearchStatus()->text(), "Introuvable");
        EXPECT_EQ(::testing_support::Texts_Below(form).join("; ").toStdString(), "");
    }
}

}  // namespace
}  // namespace kelvo
