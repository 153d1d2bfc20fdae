/*
 * Drives the desktop for the end-to-end tests. Clicks and key presses go through x with a fixed
 * pause after each step, waits poll a condition while Qt keeps handling events, and Save_Screen
 * writes a screenshot.
 */
#include "Desk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

namespace kelvo::e2e {

namespace {

// Long enough for the server to deliver an event and the program to handle it.
constexpr int EventGapMs = 60;

}  // namespace

bool Desk::Wait_Until(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is checked before the clock, so one already true returns at once even with a
    // zero timeout; qWait keeps events flowing between checks.
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QTest::qWait(10);
    }
    return true;
}

void Desk::Pause(int ms)
{
    QTest::qWait(ms);
}

void Desk::Click_At(QPoint screen, unsigned button)
{
    x.MoveTo(screen);
    Pause(EventGapMs);
    x.ButtonDown(button);
    Pause(EventGapMs);
    x.ButtonUp(button);
    Pause(EventGapMs);
}

void Desk::Click(const QWidget* widget, QPoint local, unsigned button)
{
    // Passing (-1, -1) clicks the widget's centre.
    if (local == QPoint(-1, -1))
        local = widget->rect().center();
    Click_At(widget->mapToGlobal(local), button);
}

void Desk::Press_Key(unsigned long keysym, int ms)
{
    x.KeyDown(keysym);
    Pause(ms);
    x.KeyUp(keysym);
    Pause(EventGapMs);
}

QString Save_Screen(const QString& name)
{
    const QString path = QDir(KELVO_E2E_SCREEN_DIR).filePath(name + ".png");
    // The path is returned even when there is no screen or the save fails.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(path);
    return path;
}

}  // namespace kelvo::e2e
