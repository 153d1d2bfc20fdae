// The full-screen test window: the memorisation panel, the run with its
// indicators, pattern frames, numbers and chronometer, then the answer keypad.
//
// A view over TestRun: its timers drive the run (Timer1 200 ms during the
// memorisation, a sampling ticker every 0.9 ms during the run,
// TimerChrono 1000 ms for the countdown), and after every call it repaints
// the places whose look changed, once per refresh of the screen at most.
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
    // The test is abandoned (Escape, or "Quitter" on the keypad); the record
    // is blank.
    std::function<void()> showMenu;
    // The last answer is stored in the record; how the run was measured.
    std::function<void(const RunTiming&)> showResults;
};

class EcranForm : public QWidget {
    Q_OBJECT
public:
    // The load of the window, for the test state.epreuve (the gains computed):
    // the run is set up on `state` and the memorisation begins, drawing from
    // `random`. The window covers `screen` (the primary screen when null) once
    // Open() shows it.
    EcranForm(RunState state, InputServices& input, MidiOutput& midi, std::unique_ptr<RandomSource> random,
              EcranExits exits, QScreen* screen = nullptr);
    ~EcranForm() override;

    // Shows the window over its whole screen and gives it the keyboard.
    void Open();

    // For the tests: the window's own timers stay stopped and every change is
    // painted at once; the caller calls the tick slots below itself.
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
    void Timer1_Tick();
    void TimerChrono_Tick();
    void Sample_Tick();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // On the keypad: the digits of the main row and of the numeric keypad,
    // Backspace and Enter do what its "0" to "9", "<" and "Ok" do.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Apply(unsigned events);
    void Refresh();
    void Frame();
    void Fit_Layout();
    void Start(QTimer& timer);
    void Stop_Timers();
    void Leave(const std::function<void()>& exit, bool afterPendingEvents);
    int Key_Under(const QPointF& position) const;
    void Show_Key_Pointer(bool overKey);

    InputServices& input_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<TestRun> run_;
    EcranExits exits_;

    QTimer timer1_;
    QTimer timerChrono_;
    SampleTicker* sampler_;
    RepaintPacer* pacer_;
    bool byHand_ = false;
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
