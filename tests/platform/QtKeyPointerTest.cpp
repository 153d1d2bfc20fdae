/*
 * Drives the real QtKeyPointer with synthetic key and mouse events sent to a shown window and
 * checks what GetAsyncKeyState answers. The top bit is set while a key is down, and the low bit
 * once for a press not yet queried, so each query clears that report. The cases cover auto-repeat,
 * the two Shift keys told apart by scan code, and Num Lock changing a keypad key between press and
 * release. They also cover losing or moving keyboard focus, mouse buttons, cursor warping and the
 * screen the cursor is kept on. One case starts a TestRun to show that a stale held Escape does
 * not end a new run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <initializer_list>

#include "platform/QtKeyPointer.h"
#include "run/TestRun.h"
#include "support/FakeInput.h"
#include "support/FakeMidi.h"
#include "support/RunDriver.h"

namespace kelvo {
namespace {

// The top bit says the key is down now, and the low bit that it was pressed since the previous
// query.
constexpr int16_t HeldNow = static_cast<int16_t>(0x8001);

// The real key service watching a shown window, fed with key events the way the
// application delivers them.
class QtKeyPointerTest : public testing::Test {
protected:
    void SetUp() override
    {
        window.resize(200, 100);
        window.show();
        // Key events need a window that is really exposed, so the test stops here if exposure
        // never comes.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // sendEvent delivers synchronously, so each event has been handled by the time Send returns.
    void Send(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, quint32 scanCode = 0,
              bool autoRepeat = false)
    {
        QKeyEvent event(type, key, modifiers, scanCode, 0, 0, QString(), autoRepeat);
        QCoreApplication::sendEvent(&window, &event);
    }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, quint32 scanCode = 0)
    {
        Send(QEvent::KeyPress, key, modifiers, scanCode);
    }
    void Release(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, quint32 scanCode = 0)
    {
        Send(QEvent::KeyRelease, key, modifiers, scanCode);
    }

    // Every polled code that answers non-zero now (which clears the reports).
    std::vector<int> Answering()
    {
        std::vector<int> codes;
        // The mouse buttons are left out so that only keyboard codes are compared.
        for (int vk = 0; vk < 256; ++vk)
            if (vk != VK_LBUTTON && vk != VK_RBUTTON && keys.GetAsyncKeyState(vk) != 0)
                codes.push_back(vk);
        return codes;
    }

    QWidget window;
    QtKeyPointer keys;
};

TEST_F(QtKeyPointerTest, HeldKeyAnswersWithTheTopBitUntilReleased)
{
    Press(Qt::Key_A);
    EXPECT_EQ(keys.GetAsyncKeyState('A'), HeldNow);
    EXPECT_EQ(keys.GetAsyncKeyState('A'), HeldNow);
    Release(Qt::Key_A);
    EXPECT_EQ(keys.GetAsyncKeyState('A'), 0);  // its press was reported already
}

TEST_F(QtKeyPointerTest, PressAndReleaseBetweenTwoQueriesCountOnce)
{
    Press(Qt::Key_Shift, Qt::ShiftModifier);
    Release(Qt::Key_Shift);
    // The key is no longer down, so its press is reported once with the low bit alone.
    EXPECT_EQ(keys.GetAsyncKeyState(VK_SHIFT), 1);
    EXPECT_EQ(keys.GetAsyncKeyState(VK_SHIFT), 0);
}

TEST_F(QtKeyPointerTest, EachKeyAnswersUnderItsOwnCode)
{
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::initializer_list<int> codes;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, {VK_RETURN}},
        {Qt::Key_Enter, Qt::KeypadModifier, {VK_RETURN}},
        {Qt::Key_7, Qt::KeypadModifier, {VK_NUMPAD0 + 7}},  // Num Lock on
        {Qt::Key_Period, Qt::KeypadModifier, {VK_DECIMAL}},
        {Qt::Key_Home, Qt::KeypadModifier, {}},  // the same key, Num Lock off
        {Qt::Key_7, Qt::NoModifier, {}},         // the digit row
        {Qt::Key_Space, Qt::NoModifier, {VK_SPACE}},
        {Qt::Key_Escape, Qt::NoModifier, {VK_ESCAPE}},
        {Qt::Key_Up, Qt::NoModifier, {VK_UP}},
        {Qt::Key_R, Qt::NoModifier, {'R'}},
    };
    for (const auto& c : cases) {
        Press(c.key, c.modifiers);
        // Each press must make exactly its listed codes answer, and no others.
        EXPECT_EQ(Answering(), std::vector<int>(c.codes)) << "Qt key 0x" << std::hex << c.key;
        Release(c.key, c.modifiers);
        // After the release nothing answers, since the query above already reported the press.
        EXPECT_EQ(Answering(), std::vector<int>()) << "Qt key 0x" << std::hex << c.key;
    }
}

TEST_F(QtKeyPointerTest, AutoRepeatKeepsTheKeyHeldAndTheRealReleaseEndsIt)
{
    Press(Qt::Key_Q);
    EXPECT_EQ(keys.GetAsyncKeyState('Q'), HeldNow);
    // A repeat's release-and-press pair must not end the hold.
    Send(QEvent::KeyRelease, Qt::Key_Q, Qt::NoModifier, 0, true);
    Send(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, 0, true);
    EXPECT_EQ(keys.GetAsyncKeyState('Q'), HeldNow);
    Release(Qt::Key_Q);
    EXPECT_EQ(keys.GetAsyncKeyState('Q'), 0);
}

TEST_F(QtKeyPointerTest, AutoRepeatAloneCountsAsPressed)
{
    // Held since before the window had the keyboard: only repeats arrive.
    Send(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, 0, true);
    // A repeat with no earlier press counts as one press, reported once and not held afterwards.
    EXPECT_EQ(keys.GetAsyncKeyState('D'), 1);
    EXPECT_EQ(keys.GetAsyncKeyState('D'), 0);
}

TEST_F(QtKeyPointerTest, BothShiftKeysMustBeLetGo)
{
    // The scan codes are what tell the two Shift keys apart, so Shift stays down until both are
    // released.
    constexpr quint32 LeftShift = 50, RightShift = 62;
    Press(Qt::Key_Shift, Qt::ShiftModifier, LeftShift);
    Press(Qt::Key_Shift, Qt::ShiftModifier, RightShift);
    Release(Qt::Key_Shift, Qt::ShiftModifier, LeftShift);
    EXPECT_EQ(keys.GetAsyncKeyState(VK_SHIFT), HeldNow);
    Release(Qt::Key_Shift, Qt::NoModifier, RightShift);
    EXPECT_EQ(keys.GetAsyncKeyState(VK_SHIFT), 0);
}

TEST_F(QtKeyPointerTest, KeypadDigitIsLetGoAfterNumLockChanged)
{
    constexpr quint32 Keypad5 = 84;
    Press(Qt::Key_5, Qt::KeypadModifier, Keypad5);
    EXPECT_EQ(keys.GetAsyncKeyState(VK_NUMPAD0 + 5), HeldNow);
    // The release carries another Qt key but the same scan code, and it must still let go of the
    // numeric-pad 5.
    Release(Qt::Key_Clear, Qt::KeypadModifier, Keypad5);  // Num Lock went off meanwhile
    EXPECT_EQ(keys.GetAsyncKeyState(VK_NUMPAD0 + 5), 0);
}

TEST_F(QtKeyPointerTest, KeysAreLetGoWhenTheProgramLosesTheKeyboard)
{
    Press(Qt::Key_Up);
    Press(Qt::Key_A);
    EXPECT_EQ(keys.GetAsyncKeyState(VK_UP), HeldNow);
    // Deactivating the application drops every held key, but a press not yet queried is still
    // reported once.
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(qApp, &inactive);
    EXPECT_EQ(keys.GetAsyncKeyState(VK_UP), 0);
    EXPECT_EQ(keys.GetAsyncKeyState('A'), 1);  // its press was not queried yet
    EXPECT_EQ(keys.GetAsyncKeyState('A'), 0);
}

TEST_F(QtKeyPointerTest, MouseClickBetweenTwoQueriesCounts)
{
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    // A button that is down answers with the held bit, while the other button stays silent.
    EXPECT_NE(keys.GetAsyncKeyState(VK_LBUTTON) & KeyHeldBit, 0);
    EXPECT_EQ(keys.GetAsyncKeyState(VK_RBUTTON), 0);
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(keys.GetAsyncKeyState(VK_LBUTTON), 0);

    // A click presses and releases before the query, so it answers 1 once.
    QTest::mouseClick(&window, Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(keys.GetAsyncKeyState(VK_RBUTTON), 1);
    EXPECT_EQ(keys.GetAsyncKeyState(VK_RBUTTON), 0);
}

TEST_F(QtKeyPointerTest, CursorMovesWhereItIsSent)
{
    keys.SetCursorPos(123, 45);
    const CursorPoint p = keys.GetCursorPos();
    EXPECT_EQ(p.X, 123);
    EXPECT_EQ(p.Y, 45);
}

TEST_F(QtKeyPointerTest, ScreenIsTheWindowsOrThePrimaryOne)
{
    const QRect primary = QGuiApplication::primaryScreen()->geometry();
    // Compares the area the service reports with a Qt screen's geometry, field by field.
    auto expectScreen = [&](const QRect& r, const char* where) {
        const ScreenArea a = keys.Screen();
        EXPECT_EQ(a.Left, r.x()) << where;
        EXPECT_EQ(a.Top, r.y()) << where;
        EXPECT_EQ(a.Width, r.width()) << where;
        EXPECT_EQ(a.Height, r.height()) << where;
    };
    expectScreen(primary, "by default");

    auto other = std::make_unique<QWidget>();
    other->show();
    // Ties the service to another window's screen; once that window is destroyed, the primary
    // screen is used again.
    Keep_Cursor_On_Screen_Of(keys, other->windowHandle());
    expectScreen(other->windowHandle()->screen()->geometry(), "the window's screen");
    other.reset();
    expectScreen(primary, "once the window is gone");

    // Keep_Cursor_On_Screen_Of leaves any service other than QtKeyPointer unchanged, so the fake's
    // screen stays 1024 wide.
    FakeKeyPointer fake;  // not the program's service: left alone
    Keep_Cursor_On_Screen_Of(fake, window.windowHandle());
    EXPECT_EQ(fake.Screen().Width, 1024);
}

// The Escape that closed a window: its release reached no window, so the
// service still takes it as held. The start of a run asks the system which
// keys are down; here (no X server) it cannot tell and lets every key go.
TEST_F(QtKeyPointerTest, AKeyLeftDownByAClosedWindowDoesNotEndTheNextRun)
{
    Press(Qt::Key_Escape);  // and no release
    ASSERT_EQ(keys.GetAsyncKeyState(VK_ESCAPE), HeldNow);

    FakeJoysticks joysticks;
    FakeClock clock(1000);
    InputServices services{keys, joysticks, clock};
    CommandConfig commands;
    FakeMidiOutput midi;
    ScriptedRandom random(KnownMaterial(1));
    // The run starts while Escape is still taken as held, and its first tick must neither abandon
    // it nor leave memorising.
    TestRun run(1, commands, services, midi, random, clock.now);
    clock.Advance(1);
    EXPECT_EQ(run.Tick(clock.now), NoRunEvent);
    EXPECT_EQ(run.Phase(), RunPhase::Memorising);
    // A fresh press made after the start does end the run.
    Press(Qt::Key_Escape);
    clock.Advance(1);
    EXPECT_EQ(run.Tick(clock.now), TestAbandoned) << "a new Escape still ends it";
}

TEST_F(QtKeyPointerTest, AWindowGainingTheKeyboardAsksWhichKeysAreDown)
{
    Press(Qt::Key_Escape);
    ASSERT_EQ(keys.GetAsyncKeyState(VK_ESCAPE), HeldNow);
    QWidget other;
    other.show();
    // Activating another window makes the service ask which keys are down, and that answer lets
    // the held Escape go.
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(keys.GetAsyncKeyState(VK_ESCAPE), 0);
}

}  // namespace
}  // namespace kelvo
