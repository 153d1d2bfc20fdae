#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "common/Divers.h"
#include "ui/Appearance.h"
#include "ui/SkinColors.h"
#include "ui/SkinnedButton.h"

namespace kelvo {
namespace {

constexpr int Border = 2;
constexpr int Width = 160;
constexpr int Height = 40;

// A window with two buttons in the rest look of `skinType`.
struct TwoButtons {
    QWidget window;
    SkinnedButton* first;
    SkinnedButton* second;

    explicit TwoButtons(int skinType)
    {
        Skin skin;
        Build_Skin_Colors(skin);
        const auto& colours = skin.SkinColors[skinType];
        window.resize(Width + 20, 2 * Height + 30);
        first = new SkinnedButton(&window, "Epreuve 1", QRect(10, 10, Width, Height), QFont(), Border);
        second = new SkinnedButton(&window, "Epreuve 2", QRect(10, 20 + Height, Width, Height), QFont(), Border);
        for (SkinnedButton* b : {first, second})
            b->SetColours(colours[1], colours[2], colours[3]);
        window.show();
        window.activateWindow();
    }

    // Active, with the focus on neither button (activation gives it to the
    // first).
    bool Ready()
    {
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        return QApplication::focusWidget() == nullptr;
    }
};

QImage Picture(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

QColor At(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

TEST(SkinnedButton, TabShowsAYellowFrameInsideTheBorderAndNothingElseChanges)
{
    const QColor yellow = Bgr(palette::Yellow);
    for (const int skinType : {1, 2}) {
        SCOPED_TRACE(skinType == 1 ? "Air" : "Terre");
        TwoButtons t(skinType);
        ASSERT_TRUE(t.Ready());
        const QImage unfocused = Picture(t.first);
        // The rest look has no yellow at all.
        for (int y = 0; y < unfocused.height(); ++y) {
            for (int x = 0; x < unfocused.width(); ++x) {
                ASSERT_NE(At(unfocused, x, y), yellow) << x << "," << y;
            }
        }

        QTest::keyClick(&t.window, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), t.first);
        const QImage focused = Picture(t.first);
        ASSERT_EQ(focused.size(), unfocused.size());

        // Border 2, gap 1: the frame's straight sides are pixels 3 and 4 from
        // each edge, fully yellow; pixel 2 (the gap) and 5 keep the face.
        const int midX = Width / 2, midY = Height / 2;
        const struct {
            int x, y;
            bool frame;
        } probes[] = {
            {3, midY, true},
            {4, midY, true},
            {Width - 4, midY, true},
            {Width - 5, midY, true},
            {midX, 3, true},
            {midX, 4, true},
            {midX, Height - 4, true},
            {midX, Height - 5, true},
            {2, midY, false},
            {5, midY, false},
            {Width - 3, midY, false},
            {Width - 6, midY, false},
            {midX - 40, 2, false},
            {midX - 40, 5, false},
            {midX - 40, Height - 3, false},
            {midX - 40, Height - 6, false},
        };
        for (const auto& p : probes) {
            SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
            EXPECT_EQ(At(focused, p.x, p.y) == yellow, p.frame);
            if (!p.frame) {
                EXPECT_EQ(At(focused, p.x, p.y), At(unfocused, p.x, p.y));
            }
        }
        // Outside the frame's ring the picture is untouched (the caption too).
        for (int y = 8; y < Height - 8; ++y) {
            for (int x = 8; x < Width - 8; ++x) {
                ASSERT_EQ(At(focused, x, y), At(unfocused, x, y)) << x << "," << y;
            }
        }
        for (int x = 0; x < Width; ++x) {
            for (const int y : {0, 1, Height - 2, Height - 1}) {
                ASSERT_EQ(At(focused, x, y), At(unfocused, x, y)) << x << "," << y;
            }
        }

        // Tab on: the frame moves to the second button and leaves the first
        // as it was.
        QTest::keyClick(t.first, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), t.second);
        EXPECT_EQ(Picture(t.first), unfocused);
        EXPECT_EQ(At(Picture(t.second), 3, midY), yellow);
    }
}

TEST(SkinnedButton, AMouseClickGivesNoFrame)
{
    for (const int skinType : {1, 2}) {
        SCOPED_TRACE(skinType == 1 ? "Air" : "Terre");
        TwoButtons t(skinType);
        ASSERT_TRUE(t.Ready());
        const QImage unfocused = Picture(t.second);
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            QTest::mouseClick(t.second, button);
            EXPECT_FALSE(t.second->hasFocus());
            EXPECT_EQ(Picture(t.second), unfocused);
        }
        // Clicking another button takes the frame from the focused one neither.
        QTest::keyClick(&t.window, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), t.first);
        QTest::mouseClick(t.second, Qt::LeftButton);
        EXPECT_EQ(Picture(t.second), unfocused);
        EXPECT_TRUE(t.first->hasFocus());
    }
}

}  // namespace
}  // namespace kelvo
