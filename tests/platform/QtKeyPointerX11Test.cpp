// The real key and pointer service on a real X server, the pointer moved with
// XTEST as a hand would move it: while a full-screen window holds the pointer,
// the position comes from the server's motion events, not from a query.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <utility>
#include <vector>

#include "platform/QtKeyPointer.h"
#include "support/XTestInput.h"

namespace kelvo {
namespace {

using Point = std::pair<int, int>;

Point At(CursorPoint p)
{
    return {p.X, p.Y};
}

// Notes the position the service gives after each pointer event it has seen:
// installed before the service, it sees each event after the service's filter.
class PositionProbe final : public QObject {
public:
    PositionProbe() { qApp->installEventFilter(this); }
    ~PositionProbe() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (keys && (type == QEvent::MouseMove || type == QEvent::MouseButtonPress))
            seen.push_back(At(keys->GetCursorPos()));
        pressSeen = pressSeen || type == QEvent::MouseButtonPress;
        return false;
    }

    KeyPointer* keys = nullptr;
    std::vector<Point> seen;
    bool pressSeen = false;
};

class QtKeyPointerX11Test : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs the xcb platform on an X server";
        ASSERT_TRUE(x.Ready()) << "no XTEST at $DISPLAY";
        window.setGeometry(QGuiApplication::primaryScreen()->geometry());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        x.MoveTo({512, 384});
        keys.FollowPointerIn(window.windowHandle());
        ASSERT_TRUE(keys.FollowingPointer()) << "the pointer grab was refused";
        ASSERT_TRUE(Reached({512, 384}));
    }

    void TearDown() override { keys.FollowPointerIn(nullptr); }

    // Handles the server's events until the service gives `p`.
    bool Reached(Point p)
    {
        return QTest::qWaitFor([&] { return At(keys.GetCursorPos()) == p; }, 5000);
    }

    // The hand moves the pointer to `p` and its events are handled.
    void MoveTo(Point p)
    {
        x.MoveTo({p.first, p.second});
        ASSERT_TRUE(Reached(p));
    }

    QWidget window;
    PositionProbe probe;
    QtKeyPointer keys;
    e2e::XTestInput x;
};

TEST_F(QtKeyPointerX11Test, PositionFollowsTheMotionEvents)
{
    const Point path[] = {{600, 400}, {601, 400}, {1023, 767}, {0, 0}, {300, 700}};
    for (Point p : path) {
        x.MoveTo({p.first, p.second});
        // Made at the server, not yet seen: the position is the events', not a query's.
        EXPECT_NE(At(keys.GetCursorPos()), p) << "before the events of the move";
        EXPECT_TRUE(Reached(p));
        EXPECT_EQ(At(keys.GetCursorPos()), p) << "read twice";
    }
}

TEST_F(QtKeyPointerX11Test, EventsMadeBeforeAWarpDoNotCountAfterIt)
{
    MoveTo({1000, 500});
    // The pointer reaches the edge, a button is pressed there (an event Qt
    // never merges away), and the sampling warps the pointer back before the
    // events of either are handled.
    x.MoveTo({1023, 510});
    x.ButtonDown(1);
    keys.SetCursorPos(512, 384);
    probe.keys = &keys;
    EXPECT_EQ(At(keys.GetCursorPos()), Point(512, 384));
    // The press comes after the motion: once it is handled, both are.
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe.pressSeen; }, 5000));
    x.ButtonUp(1);
    EXPECT_EQ(At(keys.GetCursorPos()), Point(512, 384));
    EXPECT_EQ(QCursor::pos(), QPoint(512, 384));
    EXPECT_FALSE(probe.seen.empty());
    for (Point p : probe.seen)
        EXPECT_EQ(p, Point(512, 384)) << "an event of before the warp counted after it";

    MoveTo({530, 380});
    EXPECT_EQ(At(keys.GetCursorPos()), Point(530, 380));
}

TEST_F(QtKeyPointerX11Test, LettingGoGoesBackToReadingThePointer)
{
    MoveTo({700, 200});
    keys.FollowPointerIn(nullptr);
    EXPECT_FALSE(keys.FollowingPointer());
    x.MoveTo({710, 210});
    EXPECT_EQ(At(keys.GetCursorPos()), Point(710, 210)) << "read at once, events or not";

    keys.FollowPointerIn(window.windowHandle());
    ASSERT_TRUE(keys.FollowingPointer());
    window.hide();
    EXPECT_FALSE(keys.FollowingPointer()) << "a hidden window gets no motion";
    x.MoveTo({720, 220});
    EXPECT_EQ(At(keys.GetCursorPos()), Point(720, 220));
}

// A key taken as held whose release reached no window of the program (the
// window that had its press went away first): asked of the server, it is let
// go, while a key really down stays held.
TEST(QtKeyPointerX11Keys, TheServerSaysWhichKeysAreStillDown)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs the xcb platform on an X server";
    e2e::XTestInput x;
    ASSERT_TRUE(x.Ready()) << "no XTEST at $DISPLAY";
    QtKeyPointer keys;
    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    constexpr int16_t HeldNow = static_cast<int16_t>(0x8001);
    x.KeyDown(XK_Left);
    ASSERT_TRUE(QTest::qWaitFor([&] { return keys.GetAsyncKeyState(VK_LEFT) == HeldNow; }, 5000));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, x.KeyCode(XK_Escape), 0, 0);
    QCoreApplication::sendEvent(&window, &escape);
    ASSERT_EQ(keys.GetAsyncKeyState(VK_ESCAPE), HeldNow);

    keys.ReadHeldKeys();
    EXPECT_EQ(keys.GetAsyncKeyState(VK_ESCAPE), 0);
    EXPECT_EQ(keys.GetAsyncKeyState(VK_LEFT), HeldNow);
    x.KeyUp(XK_Left);
    ASSERT_TRUE(QTest::qWaitFor([&] { return keys.GetAsyncKeyState(VK_LEFT) == 0; }, 5000));
}

}  // namespace
}  // namespace kelvo
