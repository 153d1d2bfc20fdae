/*
 * Drives the window that Open_Presentation returns. The tests walk it page by page against
 * Presentation_Pages, use the buttons and keys that move, skip and close it, and measure text
 * contrast in both skins. The fixture keeps the window in a QPointer, so tests can wait for it to
 * delete itself on closing.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QTest>

#include "help/Presentation.h"
#include "help/window/PresentationForm.h"
#include "support/TextContrast.h"
#include "ui/Artwork.h"
#include "ui/SkinColors.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {
namespace {

class PresentationFormTest : public testing::Test {
protected:
    // The window comes out of Open_Presentation already opened, so only its activation is awaited
    // here.
    void SetUp() override
    {
        Build_Skin_Colors(skin);
        skin.SkinType = 1;
        form = Open_Presentation(nullptr, skin, pictures);
        // The window's keys work once it is the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void TearDown() override { delete form.data(); }
    void Click(int button) { QTest::mouseClick(form->Buttons().Button(button), Qt::LeftButton); }
    // Returns true once the window has been destroyed within qWaitFor's default wait, and false if
    // it is still alive when the wait ends.
    bool Closed()
    {
        return QTest::qWaitFor([this] { return form.isNull(); });
    }

    Skin skin;
    SkinPictures pictures = SkinPictures::Load();
    QPointer<PresentationForm> form;
};

TEST_F(PresentationFormTest, GoesThroughThePagesAndEndsWithTerminer)
{
    const auto pages = Presentation_Pages();
    const int count = static_cast<int>(pages.size());
    EXPECT_EQ(form->windowTitle(), "Kelvo\u00a0: Présentation");
    // Previous is disabled on the first page.
    EXPECT_FALSE(form->Buttons().Button(PresentationForm::Previous)->isEnabled());
    for (int page = 0; page < count; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(form->Page(), page);
        EXPECT_EQ(form->TitleLBL()->text(), QString::fromUtf8(pages[static_cast<size_t>(page)].title));
        EXPECT_EQ(form->TextLBL()->text(), QString::fromUtf8(pages[static_cast<size_t>(page)].text));
        EXPECT_EQ(form->PageLBL()->text(), QString("Page %1 sur %2").arg(page + 1).arg(count));
        const bool last = page == count - 1;
        // On the last page, Next reads « Terminer » and Skip is hidden.
        EXPECT_EQ(form->Buttons().Button(PresentationForm::Next)->Caption(), last ? "Terminer" : "Suivant");
        EXPECT_EQ(form->Buttons().Button(PresentationForm::Skip)->isVisible(), !last);
        if (!last)
            Click(PresentationForm::Next);
    }
    // From the last page, Previous goes back one page.
    Click(PresentationForm::Previous);
    EXPECT_EQ(form->Page(), count - 2);
    // Enter as "Suivant", its default button.
    QTest::keyClick(form, Qt::Key_Return);
    EXPECT_EQ(form->Page(), count - 1);
    QTest::keyClick(form, Qt::Key_Return);
    // On the last page, Return triggers « Terminer », which closes the window.
    EXPECT_TRUE(Closed());
}

TEST_F(PresentationFormTest, PasserOrEscapeSkipsIt)
{
    Click(PresentationForm::Skip);
    EXPECT_TRUE(Closed());
    // A fresh window is opened, since the first one has closed.
    SetUp();
    Click(PresentationForm::Next);
    // Escape closes the window even after a page has been turned.
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_TRUE(Closed());
}

// Every text of the pages, "Page 1 sur 6" and the buttons included, stands out
// 4.5:1 from what lies behind it in both skins.
TEST_F(PresentationFormTest, EveryTextReadsWellInBothSkins)
{
    for (const int16_t skinType : {1, 2}) {
        SCOPED_TRACE(skinType);
        // The current window is deleted so that a new one opens in this skin.
        delete form.data();
        skin.SkinType = skinType;
        form = Open_Presentation(nullptr, skin, pictures);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        EXPECT_EQ(::testing_support::Texts_Below(form).join("; ").toStdString(), "");
        // The second page is checked as well.
        Click(PresentationForm::Next);
        EXPECT_EQ(::testing_support::Texts_Below(form).join("; ").toStdString(), "");
    }
}

}  // namespace
}  // namespace kelvo
