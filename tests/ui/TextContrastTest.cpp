// The contrast check itself, and the colours of Kelvo's own buttons read by it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include "common/Divers.h"
#include "support/TextContrast.h"
#include "ui/Appearance.h"
#include "ui/ButtonBoard.h"
#include "ui/SkinColors.h"
#include "ui/SkinnedButton.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {
namespace {

using testing_support::Contrast_Ratio;
using testing_support::Text_Contrast;
using testing_support::Widget_Text_Contrast;

TEST(TextContrast, RatiosOfTheWcag)
{
    const struct {
        QRgb a, b;
        double ratio;
    } cases[] = {
        {0x000000, 0xFFFFFF, 21.0},
        {0xFFFFFF, 0x000000, 21.0},
        {0x123456, 0x123456, 1.0},
        {0x808080, 0xFFFFFF, 3.949},
        {0x767676, 0xFFFFFF, 4.542},
        {0x777777, 0xFFFFFF, 4.478},
        // The "Air" skin's rest look: light blue on blue.
        {0x8CCCFB, 0x44A5E6, 1.563},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Contrast_Ratio(QColor(c.a), QColor(c.b)), c.ratio, 0.001) << std::hex << c.a << " " << c.b;
}

// Black ink over a background half white, half dark grey: the worst pixel
// behind it, and the ratio nine in ten of them reach.
TEST(TextContrast, ThePixelsBehindTheTextCount)
{
    QImage behind(40, 10, QImage::Format_RGB32);
    behind.fill(Qt::white);
    QPainter(&behind).fillRect(20, 0, 20, 10, QColor(0x595959));

    QImage left = behind;
    QPainter(&left).fillRect(2, 2, 10, 6, Qt::black);
    const auto onWhite = Text_Contrast(left, behind, Qt::black);
    EXPECT_EQ(onWhite.pixels, 60);
    EXPECT_DOUBLE_EQ(onWhite.worst, 21.0);
    EXPECT_DOUBLE_EQ(onWhite.low, 21.0);

    QImage across = behind;
    QPainter(&across).fillRect(10, 2, 20, 6, Qt::black);
    const auto onBoth = Text_Contrast(across, behind, Qt::black);
    EXPECT_EQ(onBoth.pixels, 120);
    EXPECT_NEAR(onBoth.worst, 2.998, 0.001);
    EXPECT_NEAR(onBoth.low, 2.998, 0.001);

    // A line of dark grey two pixels wide across a text on white: under a
    // tenth of its pixels, it leaves the text readable.
    QImage lined = behind;
    QPainter(&lined).fillRect(0, 0, 20, 10, Qt::white);
    QPainter(&lined).fillRect(0, 4, 40, 1, QColor(0x595959));
    QImage text = lined;
    QPainter(&text).fillRect(2, 0, 16, 10, Qt::black);
    const auto crossed = Text_Contrast(text, lined, Qt::black);
    EXPECT_EQ(crossed.pixels, 160);
    EXPECT_NEAR(crossed.worst, 2.998, 0.001);
    EXPECT_DOUBLE_EQ(crossed.low, 21.0);

    const auto nothing = Text_Contrast(behind, behind, Qt::black);
    EXPECT_EQ(nothing.pixels, 0);
}

// A button's caption on its face, each look, on a white window and a black
// one: Kelvo's readable colours reach 4.5:1 in both skins; the skins' own
// table, kept for the layouts' buttons, does not.
TEST(TextContrast, ReadableButtonsStandOutInEveryLook)
{
    Skin skin;
    Build_Skin_Colors(skin);
    for (const QColor window : {QColor(Qt::white), QColor(Qt::black)}) {
        QWidget w;
        w.setAutoFillBackground(true);
        QPalette p = w.palette();
        p.setColor(QPalette::Window, window);
        w.setPalette(p);
        w.resize(220, 60);
        auto* button = new SkinnedButton(&w, "Commencer", QRect(10, 20, 120, 20), Layout_Font("Tahoma", 9.75, true), 1);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        for (const int picture : {1, 2})
            for (const ButtonLook look : {ButtonLook::Rest, ButtonLook::Hover, ButtonLook::Pressed}) {
                const int s = First_Slot(look);
                SCOPED_TRACE(testing::Message() << "skin " << picture << ", slot " << s);
                button->SetColours(Readable_Button_Colour(picture, s), Readable_Button_Colour(picture, s + 1),
                                   Readable_Button_Colour(picture, s + 2));
                const auto readable = Widget_Text_Contrast(button);
                EXPECT_GT(readable.pixels, 50);
                EXPECT_GE(readable.worst, look == ButtonLook::Rest ? 7.0 : 4.5);
                EXPECT_GE(readable.low, readable.worst);

                const uint32_t* table = skin.SkinColors[picture];
                button->SetColours(table[s], table[s + 1], table[s + 2]);
                EXPECT_LT(Widget_Text_Contrast(button).worst, 4.5);
            }
    }
}

// Kelvo's own windows take the readable colours; the layouts' windows ask for
// the skin's, and may give one button the other colours.
TEST(TextContrast, ButtonSetsTakeTheColoursTheyAreGiven)
{
    Skin skin;
    Build_Skin_Colors(skin);
    skin.SkinType = 1;
    QWidget w;
    SkinnedButtonSet own(&w, skin, 1, 1);
    SkinnedButtonSet layout(&w, skin, 1, 2, ButtonBoard::Kind::Tracked, ButtonColours::Skin);
    auto* a = new SkinnedButton(&w, "Fermer", QRect(0, 0, 80, 18), QFont(), 1);
    auto* b = new SkinnedButton(&w, "Retour", QRect(0, 20, 80, 18), QFont(), 1);
    auto* c = new SkinnedButton(&w, "Détails", QRect(0, 40, 80, 18), QFont(), 1);
    own.Add(1, a);
    layout.Add(1, b);
    layout.Add(2, c);
    layout.Set_Colours(2, ButtonColours::Readable);
    own.Reset_Buttons();
    layout.Reset_Buttons();
    EXPECT_EQ(a->TextColour(), Readable_Button_Colour(1, 1));
    EXPECT_EQ(b->TextColour(), skin.SkinColors[1][1]);
    EXPECT_EQ(c->TextColour(), Readable_Button_Colour(1, 1));
}

}  // namespace
}  // namespace kelvo
