/*
 * Drives the program's real windows through whole tests on fake input and a fake clock. The
 * constructor wires the menu to the test's services and listens for two signals that store the
 * test window and the results window in `ecran_` and `results_`; these are QPointers, so they
 * become null once their window is deleted. Call Run_To_Keypad first, then either Answer_Keypad
 * (whose results window goes to Back_To_Menu) or Quit_At_Keypad. Run_To_Keypad leaves the window's
 * timers idle and moves the run only by advancing the clock and calling Tick itself.
 */
#include "FastSession.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <array>
#include <string>
#include <vector>

#include "app/MenuForm.h"
#include "app/Navigation.h"
#include "history/SqliteHistory.h"
#include "results/window/ResultatForm.h"
#include "run/TestRun.h"
#include "run/window/EcranForm.h"
#include "support/KeyboardCommands.h"
#include "support/OpenWindows.h"
#include "ui/QuestionForm.h"
#include "ui/SkinnedButton.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {

namespace {

// The pace of the run: a sample every 10 ms of the fake clock fills every
// 30-ms row; the pending events run every 100 samples.
constexpr uint32_t SampleMs = 10;
// 100 samples per second, so MostSamples is 20000 samples, or 200 s of fake clock, before a run
// counts as stuck.
constexpr int SamplesPerSecond = 1000 / SampleMs;
constexpr int MostSamples = 200 * SamplesPerSecond;
// A raises indicator 2 and F moves indicator 3 left; Q and Enter the reverse.
constexpr std::array<int, 2> OneWay = {'A', 'F'};
constexpr std::array<int, 2> OtherWay = {'Q', VK_RETURN};

void Let_Events_Run()
{
    // Deferred deletes go first, so windows closed with deleteLater are gone and their QPointers
    // read null before the checks that follow.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Runs the events until `done` holds; whether it did within 5 s.
template <class Done>
bool Events_Until(Done done)
{
    // qWaitFor polls the lambda and gives true as soon as it holds, or false after 5000 ms.
    return QTest::qWaitFor(
        [&] {
            Let_Events_Run();
            return done();
        },
        5000);
}

}  // namespace

// `ownHistory_` is declared before `history_`, so it already exists when `history_` binds to it;
// it is made only when no history is passed.
FastSession::FastSession(MidiOutput& midi, RunHistory* history)
    : midi_(midi),
      ownHistory_(history ? nullptr : std::make_unique<SqliteHistory>(":memory:")),
      history_(history ? *history : *ownHistory_)
{
    menu_ = std::make_unique<MenuForm>(divers, input.joysticks);
    WindowWiring& wiring = Wire_Windows(
        *menu_, divers,
        {input.services, midi_, [this] { return std::make_unique<MersenneRandom>(++testsOpened_); }, history_});
    // The run's timers are left idle here, so only the Tick calls below move it.
    QObject::connect(&wiring, &WindowWiring::TestWindowOpened, &wiring, [this](EcranForm* ecran) {
        ecran_ = ecran;
        ecran->Drive_Timers_By_Hand();
    });
    QObject::connect(&wiring, &WindowWiring::ResultsOpened, &wiring,
                     [this](ResultatForm* results) { results_ = results; });
    menu_->Load();
    testing_support::Every_Command_On_Keyboard(divers.commands);
    menu_->show();
}

FastSession::~FastSession()
{
    // Deleting a QPointer that is already null deletes nothing; the menu goes next, then pending
    // deletes are flushed.
    delete ecran_.data();
    delete results_.data();
    menu_.reset();
    Let_Events_Run();
}

bool FastSession::Run_To_Keypad(int16_t epreuve, uint32_t reactionMs)
{
    tonesAnswered_ = 0;
    QTest::mouseClick(menu_->Buttons().Button(epreuve), Qt::LeftButton);
    // Asked whether to go on without the tones: the candidate goes on.
    if (auto* question = testing_support::Visible_Window<QuestionForm>()) {
        ++silentQuestions_;
        QTest::mouseClick(question->Buttons().Button(QuestionForm::GoOn), Qt::LeftButton);
    }
    if (!Events_Until([this] { return !ecran_.isNull(); })) {
        ADD_FAILURE() << "\"Epreuve " << epreuve << "\" opened no test window";
        return false;
    }
    EXPECT_FALSE(menu_->isVisible()) << "the menu stays on screen during the test";

    const TestRun& run = ecran_->Run();
    // One Tick after the memorisation time must put the run in Running.
    input.clock.Advance(TestRun::MemorisationMs);
    ecran_->Tick();
    if (run.Phase() != RunPhase::Running) {
        ADD_FAILURE() << "the run did not start after the memorisation";
        return false;
    }

    FakeKeyPointer& keys = input.keys;
    // With no stall set, the stall counts as already spent, so the clock never jumps.
    bool stalled = stallMs == 0;
    uint32_t toneSeen = 0;
    int16_t tone = 0;
    for (int samples = 0; run.Phase() == RunPhase::Running; ++samples) {
        if (samples > MostSamples) {
            ADD_FAILURE() << "the run is still going at step " << run.StepNumber();
            return false;
        }
        input.clock.Advance(SampleMs);
        // For example, with stallAtMs 61000 and stallMs 70, the first sample past 61 s moves the
        // clock 80 ms at once.
        if (!stalled && input.clock.now - run.RunStartTick() > stallAtMs) {
            input.clock.Advance(stallMs);
            stalled = true;
        }
        // Indicators 2 and 3 swing one way, then the other, every second.
        const bool firstHalf = samples % (2 * SamplesPerSecond) < SamplesPerSecond;
        for (int vk : firstHalf ? OtherWay : OneWay)
            keys.Release(vk);
        for (int vk : firstHalf ? OneWay : OtherWay)
            keys.Hold(vk);

        if (run.PendingTone() != 0 && toneSeen == 0) {
            // The tone is taken to have begun one sample back. A `toneSeen` of 0 means no tone is
            // waiting.
            toneSeen = input.clock.now - SampleMs;
            tone = run.PendingTone();
        }
        // With reactionMs 400, a tone seen at N gives toneSeen N-10, so the tap comes at N+390, 39
        // samples later.
        const bool answering = toneSeen != 0 && input.clock.now - toneSeen >= reactionMs;
        if (answering) {
            // A high tone (1) takes command 2's button, a low one command 1's.
            keys.Tap(tone == 1 ? int{'W'} : int{VK_SHIFT});
            toneSeen = 0;
        }
        ecran_->Tick();
        // A tap counts only if the tick clears the pending tone.
        if (answering && run.PendingTone() == 0)
            ++tonesAnswered_;
        if (samples % SamplesPerSecond == 0)
            Let_Events_Run();
    }
    keys.ReleaseAll();
    Let_Events_Run();
    EXPECT_EQ(run.Phase(), RunPhase::Answering);
    return run.Phase() == RunPhase::Answering;
}

EcranForm* FastSession::Ecran() const
{
    return ecran_;
}

void FastSession::Click_Key(int key)
{
    QTest::mouseClick(ecran_, Qt::LeftButton, Qt::NoModifier, ecran_->KeyRect(key).center());
}

ResultatForm* FastSession::Answer_Keypad()
{
    if (!ecran_ || ecran_->Run().Phase() != RunPhase::Answering) {
        ADD_FAILURE() << "no keypad to answer";
        return nullptr;
    }
    // The numbers shown and the true count, read before the last answer
    // hands the record on.
    const bool numbers = ecran_->Run().Epreuve() == 2;
    std::vector<int> answers;
    for (int row = numbers ? FirstNumberRow : AppearanceRow; row <= AppearanceRow; ++row)
        answers.push_back(static_cast<int>(ecran_->Run().Record().Get(MemoryColumn, row)));
    for (const int answer : answers) {
        // Each answer is typed digit by digit and closed with OK: 42 gives keys 4, 2, then KeyOk.
        for (char digit : std::to_string(answer))
            Click_Key(digit - '0');
        Click_Key(KeyOk);
    }
    Let_Events_Run();
    EXPECT_TRUE(ecran_.isNull()) << "the test window outlives its last answer";
    EXPECT_FALSE(results_.isNull()) << "no results window after the last answer";
    return results_;
}

bool FastSession::Quit_At_Keypad()
{
    if (!ecran_ || ecran_->Run().Phase() != RunPhase::Answering) {
        ADD_FAILURE() << "no keypad to leave";
        return false;
    }
    Click_Key(KeyQuit);
    EXPECT_TRUE(Events_Until([this] { return ecran_.isNull(); })) << "the test window outlives \"Quitter\"";
    EXPECT_TRUE(results_.isNull()) << "results after \"Quitter\"";
    EXPECT_TRUE(menu_->isVisible()) << "no menu after \"Quitter\"";
    return ecran_.isNull() && menu_->isVisible();
}

bool FastSession::Back_To_Menu(ResultatForm* results)
{
    QTest::mouseClick(results->Buttons().Button(4), Qt::LeftButton);
    Let_Events_Run();
    EXPECT_TRUE(results_.isNull()) << "the results window outlives \"Retour\"";
    EXPECT_TRUE(menu_->isVisible()) << "no menu after \"Retour\"";
    return menu_->isVisible();
}

}  // namespace kelvo
