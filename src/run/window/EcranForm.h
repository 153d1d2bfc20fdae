// The full-screen test window: the memorisation panel, the run with its
// indicators, pattern frames, numbers and chronometer, then the answer keypad.
//
// A view over TestRun: from its load to the end of the run a ticker calls
// Tick() every 0.9 ms, which hands the run the clock's reading, and after
// every call it repaints the places whose look changed, once per refresh of
// the screen at most. The run alone decides when the memorisation ends, when
// the steps come and what the chronometer reads.
// During the run the window holds the pointer, so that the sampling takes its
// position from the pointer's events (Follow_Pointer_In).
// The layout is drawn for 1024 x 768; on another screen it is scaled
// uniformly and centred between black margins.
//
// The window knows neither the menu nor the results window: it leaves through
// the two exits it is given, then closes and deletes itself. Any other request
// to close it (the window manager's, the application's quit) is refused while
// the test is on: Escape and the keypad are the candidate's ways out.
#pragma once

#include <QTimer>
#include <QTransform>
#include <QWidget>
#include <functional>
#include <memory>

#include "run/TestRun.h"
#include "run/window/EcranScene.h"

class QScreen;

namespace kelvo {

class RepaintPacer;
class SampleTicker;

struct EcranExits {
    // The test is abandoned (Escape, or "Quitter" on the keypad); nothing of
    // it is kept.
    std::function<void()> showMenu;
    // The last answer is stored: the test, its record and how it was measured.
    std::function<void(FinishedRun)> showResults;
};

class EcranForm : public QWidget {
    Q_OBJECT
public:
    // The load of the window, for the test `epreuve` on `commands` (the gains
    // computed): the run is set up and the memorisation begins, drawing from
    // `random`. The window covers `screen` (the primary screen when null) once
    // Open() shows it.
    EcranForm(int16_t epreuve, const CommandConfig& commands, InputServices& input, MidiOutput& midi,
              std::unique_ptr<RandomSource> random, EcranExits exits, QScreen* screen = nullptr);
    // The same for a practice run's `plan`: only its tasks are shown.
    EcranForm(const RunPlan& plan, const CommandConfig& commands, InputServices& input, MidiOutput& midi,
              std::unique_ptr<RandomSource> random, EcranExits exits, QScreen* screen = nullptr);
    ~EcranForm() override;

    // Shows the window over its whole screen and gives it the keyboard.
    void Open();

    // For the tests: the window's own ticker stays stopped and every change is
    // painted at once; the caller calls Tick() itself.
    void Drive_Timers_By_Hand();

    TestRun& Run() { return *run_; }
    // What the window shows now (or will show at the coming frame).
    const EcranScene& Shown() const { return shown_; }
    // Layout pixels to window pixels.
    const QTransform& LayoutTransform() const { return transform_; }
    // Key 0..12 of the keypad in window pixels.
    QRect KeyRect(int key) const;

    // Work done so far, for the benchmark.
    long long Samples() const { return samples_; }
    long long Paints() const { return paints_; }

public slots:
    // The run brought to the clock's reading, and what changed repainted.
    void Tick();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // On the keypad: the digits of the main row and of the numeric keypad,
    // Backspace and Enter do what its "0" to "9", "<" and "Ok" do, when
    // pressed anew a moment after it opened (Keypad::KeyDown).
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void Apply(unsigned events);
    void Refresh();
    void Frame();
    void Fit_Layout();
    void Stop_Timers();
    void Leave(const std::function<void()>& exit, bool afterPendingEvents);
    int Key_Under(const QPointF& position) const;
    void Show_Key_Pointer(bool overKey);

    InputServices& input_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<TestRun> run_;
    EcranExits exits_;

    SampleTicker* sampler_;
    RepaintPacer* pacer_;
    bool leaving_ = false;

    EcranScene current_;  // the run as it stands
    EcranScene shown_;    // what the last frame painted
    QTransform transform_;

    int pressedKey_ = -1;  // the key a left button went down on
    bool pointerOnKey_ = false;

    long long samples_ = 0;
    long long paints_ = 0;
};

}  // namespace kelvo
