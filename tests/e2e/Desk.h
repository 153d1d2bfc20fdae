// The candidate's desk for the end-to-end tests: real X input aimed at the
// program's widgets, patient waits that keep the event loop running, and the
// windows waited for by their kind.
#pragma once

#include <QApplication>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QWidget>
#include <functional>

#include "support/OpenWindows.h"
#include "support/XTestInput.h"

namespace kelvo::e2e {

class Desk {
public:
    XTestInput x;

    // Runs the event loop until `done` holds or `timeoutMs` have passed;
    // whether it holds.
    static bool Wait_Until(const std::function<bool()>& done, int timeoutMs);
    // Runs the event loop for `ms`.
    static void Pause(int ms);

    // A click of `button` (1 left, 3 right) at a point of the screen: the
    // pointer goes there, then the button goes down and up.
    void Click_At(QPoint screen, unsigned button = 1);
    // A click at `local` in `widget` (its centre by default).
    void Click(const QWidget* widget, QPoint local = QPoint(-1, -1), unsigned button = 1);
    // `keysym` held for `ms`.
    void Press_Key(unsigned long keysym, int ms);
};

// The first window of kind W on screen, once it is there; null when none came
// within `timeoutMs`.
template <class W>
W* Wait_For_Window(int timeoutMs)
{
    W* window = nullptr;
    Desk::Wait_Until(
        [&] {
            window = testing_support::Visible_Window<W>();
            return window && QTest::qWaitForWindowExposed(window, 0);
        },
        timeoutMs);
    return window && window->isVisible() ? window : nullptr;
}

// The whole screen saved as <build folder of the test>/<name>.png; the path.
QString Save_Screen(const QString& name);

}  // namespace kelvo::e2e
