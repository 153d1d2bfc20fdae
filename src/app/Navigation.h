// How the windows hand over to one another: the one wiring of the program,
// which main() and the whole-program tests build alike.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

#include "common/Divers.h"
#include "common/FinishedRun.h"
#include "common/RunPlan.h"
#include "history/RunHistory.h"
#include "platform/InputServices.h"
#include "platform/MidiOutput.h"
#include "run/RandomSource.h"

namespace kelvo {

class EcranForm;
class MenuForm;
class ProgressionForm;
class QuestionForm;
class ResultatForm;
struct SkinPictures;

// What the windows work with: the program's services, or a test's fakes.
struct WindowServices {
    InputServices& input;
    MidiOutput& midi;
    // Called once for every test window: the source it draws its material from.
    RandomSourceFactory newRandom;
    // Where every finished run is kept, and read back from.
    RunHistory& history;
};

// The menu's requests connected to the windows they open: a test window of
// its own for every test, on the screen the menu was on; the run kept in the
// history, then its results, after the last answer; the options dialog modal
// over the menu; the progress window, and a past run's results from there;
// and the menu again when a test is abandoned or its results are left. An
// Epreuve 2, or a practice run with "Sons", that no sound output could play
// asks first whether to go on without the tones. The practice dialog, its run
// in a test window and its
// results, not kept in the history, a level passed remembered in the
// settings. A child of the menu.
//
// While the menu is on screen, and so no test or practice run is going, the
// trends of the runs stored before the history kept them are computed a
// small batch at a time, between the menu's own events, until none is left.
class WindowWiring : public QObject {
    Q_OBJECT
public:
    WindowWiring(MenuForm& menu, Divers& divers, WindowServices services);

signals:
    // A test window is built and about to show: whoever drives time by hand
    // takes its ticks in hand here.
    void TestWindowOpened(EcranForm* window);
    // The results window of a finished test, or of a past one, is shown.
    void ResultsOpened(ResultatForm* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill_Trends();
    void Open_Test_Window();
    void Start_Run(const RunPlan& plan, std::function<void()> open);
    void Ask_Without_Sound(const RunPlan& plan, std::function<void()> open);
    void Open_Practice();
    void Open_Practice_Window(const RunPlan& plan);
    void Show_Practice_Results(FinishedRun run);
    void Show_Results(FinishedRun run);
    std::shared_ptr<RunSummary> Keep_Run(const FinishedRun& run);
    void Show_Menu();
    void Open_Progress();
    void View_Run(qint64 id);
    void Back_To_Progress();
    void Wire_Export(ResultatForm* results, std::shared_ptr<const RunSummary> summary);

    MenuForm& menu_;
    Divers& divers_;
    WindowServices services_;
    QPointer<ProgressionForm> progress_;
    QTimer trendFill_;
};

// The question asked before a run of `plan`, an Epreuve 2 or a practice run
// with tones, that no sound output could play; over `owner`, not yet shown.
QuestionForm* Silent_Test_Question(QWidget* owner, const Skin& skin, const SkinPictures& pictures, const RunPlan& plan);

WindowWiring& Wire_Windows(MenuForm& menu, Divers& divers, WindowServices services);

// The program's random sources: each test's generator seeded from the finest
// clock there is, so that two tests started within the same millisecond still
// draw different material.
RandomSourceFactory Clock_Seeded_Randoms();

}  // namespace kelvo
