/*
 * Drives a live test run from outside while it plays. Run_To_The_End polls the run every 5 ms.
 * Observe notes each new step, shown number, target frame and pending tone. Planned inputs wait in
 * a multimap keyed by their due time on clock_, and the loop fires each one once that time has
 * passed. Plan_Step, Hold_And_Check and Answer_Tone only schedule X input and readings through At;
 * the recorded before/after pairs are judged later by Check_Commands_Moved, after the run has left
 * the Running phase.
 */
#include "RunWatch.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "Desk.h"
#include "common/Divers.h"
#include "run/TestRun.h"
#include "run/window/EcranForm.h"

namespace kelvo::e2e {

namespace {

// Pointer positions, well inside the screen so the cursor is never sent back
// to the centre.
constexpr int PointerX = 512;
// PointerLow has the larger y, so a move from it to PointerHigh pushes the mouse 120 pixels up the
// screen.
constexpr int PointerLow = 440;
constexpr int PointerHigh = 320;
// Command 1 on the mouse at sensitivity 10: 275 pixels a unit of height.
constexpr float MouseGain = 275;
// A key held moves its indicator 0.04 a millisecond at sensitivity 10.
constexpr float KeyRatePerMs = 0.04f;
// How long a thumb button stays down: each press schedules its own release this many milliseconds
// later.
constexpr int PressMs = 120;
// Tones answered no later than this step: a later answer might miss the run.
constexpr int LastAnsweredStep = 88;

// Only leading spaces are removed; a string made only of spaces gives an empty string, which
// Observe then does not record as a number.
std::string Trimmed(const std::string& s)
{
    const size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

}  // namespace

RunWatch::RunWatch(Desk& desk, EcranForm& ecran, int16_t epreuve)
    : desk_(desk), ecran_(ecran), indicators_(ecran.Run().Indicators()), epreuve_(epreuve)
{
    // The pointer starts at the low point so that the step-5 push always begins from a known
    // place.
    desk_.x.MoveTo({PointerX, PointerLow});
}

bool Column_Blank(const TestRecord& record, int column)
{
    // Rows run from 1 to Rows inclusive; the first cell that is not Blank ends the scan with
    // false.
    for (int r = 1; r <= TestRecord::Rows; ++r)
        if (record.Type(column, r) != CellType::Blank)
            return false;
    return true;
}

void RunWatch::At(qint64 dueMs, std::function<void()> action)
{
    // A multimap keeps two actions due at the same millisecond; they come out in the order they
    // were added.
    due_.emplace(dueMs, std::move(action));
}

void RunWatch::Run_To_The_End(int timeoutMs)
{
    // Every due time passed to At is measured on this clock, so no action can be scheduled before
    // this start.
    clock_.start();
    while (ecran_.Run().Phase() == RunPhase::Running) {
        if (clock_.elapsed() > timeoutMs) {
            desk_.x.ReleaseAll();
            // FAIL() returns from this method at once, so the held keys and buttons are released
            // first and none stays down for later steps of the test.
            FAIL() << "the run did not end within " << timeoutMs / 1000 << " s; step " << ecran_.Run().StepNumber();
        }
        // The pause lets the run's own timers and the X events work before the state is read.
        Desk::Pause(5);
        Observe();
        // Each action is moved out and erased before it runs because actions call At themselves. A
        // newly added action that is already due runs in this same pass.
        while (!due_.empty() && due_.begin()->first <= clock_.elapsed()) {
            auto action = std::move(due_.begin()->second);
            due_.erase(due_.begin());
            action();
        }
    }
    desk_.x.ReleaseAll();
    EXPECT_EQ(ecran_.Run().Phase(), RunPhase::Answering) << "the run ended without opening the keypad";
    // Observe sees every step from 1 on, so the last step it saw must be the run's final one.
    EXPECT_EQ(lastStep_, TestRun::StepCount) << "steps were skipped by the watch or the run";
}

void RunWatch::Observe()
{
    const TestRun& run = ecran_.Run();
    if (run.Phase() != RunPhase::Running)
        return;

    if (run.StepNumber() != lastStep_) {
        // Each step's inputs are planned only when the step is first seen, so a jump of more than
        // one would lose a plan.
        EXPECT_EQ(run.StepNumber(), lastStep_ + 1) << "a step went by unseen";
        lastStep_ = run.StepNumber();
        Plan_Step(lastStep_);
    }

    const std::string& number = ecran_.Shown().number;
    // A number is kept only when the text changes and is not blank. A number shown over many polls
    // is recorded once, but shown again after a blank it is recorded again.
    if (number != lastNumber_ && !Trimmed(number).empty())
        numbers.push_back(Trimmed(number));
    lastNumber_ = number;

    const int16_t frame = ecran_.Shown().frame;
    // Only the change into frame 1 counts, so a target that stays up across polls counts once.
    if (frame == 1 && lastFrame_ != 1)
        ++targetsSeen;
    lastFrame_ = frame;

    const int16_t tone = run.PendingTone();
    // The run took the answer when the pending tone drops to 0 after the press was made.
    if (answerInFlight_ && awaitingTake_ && tone == 0) {
        ++tonesAnswered;
        answerInFlight_ = awaitingTake_ = false;
    }
    // answerInFlight_ stops the same pending tone from being answered again on later polls; tones
    // after LastAnsweredStep are left unanswered.
    if (tone != 0 && !answerInFlight_ && lastStep_ <= LastAnsweredStep) {
        answerInFlight_ = true;
        At(clock_.elapsed() + AnswerDelayMs, [this, tone] { Answer_Tone(tone); });
    }
}

void RunWatch::Answer_Tone(int16_t tone)
{
    // A high tone (1) is answered with command 2's button (1), a low tone (2)
    // with command 1's (2); the first tone gets the other one.
    const bool wrong = tonesHandled_++ == 0;
    const int button = wrong ? 3 - tone : tone;
    if (wrong)
        ++wrongPresses;
    Thumb(button, true);
    awaitingTake_ = true;
    const qint64 now = clock_.elapsed();
    At(now + PressMs, [this, button] { Thumb(button, false); });
    // By 1.5 s after the press, Observe must have cleared awaitingTake_ on seeing the tone gone.
    At(now + 1'500,
       [this] { EXPECT_FALSE(awaitingTake_) << "a thumb press at step " << lastStep_ << " did not answer the tone"; });
}

void RunWatch::Thumb(int button, bool pressed)
{
    // Button 1 is W (command 2 on the keyboard), button 2 the left mouse
    // button (command 1 on the mouse).
    if (button == 1)
        pressed ? desk_.x.KeyDown(XK_w) : desk_.x.KeyUp(XK_w);
    else
        pressed ? desk_.x.ButtonDown(1) : desk_.x.ButtonUp(1);
}

void RunWatch::Hold_And_Check(unsigned long keysym, const std::string& what, const float* indicator,
                              std::function<bool(float, float)> good)
{
    const qint64 now = clock_.elapsed();
    // The reading is shared so it outlives this call: it is filled at +200 and read at +700 by
    // lambdas that run later in the loop.
    auto before = std::make_shared<float>();
    At(now + 100, [this, keysym] { desk_.x.KeyDown(keysym); });
    // The baseline is taken 100 ms into the hold, after the key has started to act, so both
    // readings come from the same steady movement.
    At(now + 200, [indicator, before] { *before = *indicator; });
    At(now + 700, [this, keysym, what, indicator, before, good] {
        checks_.push_back({what, *before, *indicator, good});
        desk_.x.KeyUp(keysym);
    });
}

void RunWatch::Plan_Step(int step)
{
    const qint64 now = clock_.elapsed();
    switch (step) {
    case 3:
        // The check also passes when the indicator ends at 70, whatever the before value.
        Hold_And_Check(XK_a, "A raises indicator 2", &indicators_.Indic2Height,
                       [](float b, float a) { return a > b || a == 70; });
        return;
    case 5: {
        // The mouse pushed up 120 pixels: command 1's height rises 120 / 275.
        auto before = std::make_shared<float>();
        // Worked value: the push is (440 - 320) / 275 ≈ 0.436 units of height, with a tolerance of
        // 0.1.
        At(now + 150, [this] { desk_.x.MoveTo({PointerX, PointerLow}); });
        At(now + 300, [this, before] { *before = indicators_.Indic1Height; });
        for (int i = 1; i <= 3; ++i)
            At(now + 300 + 50 * i, [this, i] {
                // Three steps of 40 pixels at +350, +400 and +450 ms: y = 400, 360, then 320.
                desk_.x.MoveTo({PointerX, PointerLow + (PointerHigh - PointerLow) * i / 3});
            });
        At(now + 700, [this, before] {
            checks_.push_back(
                {"the mouse pushed up raises indicator 1", *before, indicators_.Indic1Height, [](float b, float a) {
                     const float expected = (PointerLow - PointerHigh) / MouseGain;
                     return std::fabs(a - b - expected) < 0.1f || a == 70;
                 }});
        });
        return;
    }
    case 7:
        Hold_And_Check(XK_f, "F moves indicator 3 left", &indicators_.Indic3Offset,
                       [](float b, float a) { return a < b || a == -70; });
        return;
    case 9:
        Hold_And_Check(XK_Up, "the up arrow leaves command 1 alone: it is on the mouse", &indicators_.Indic1Height,
                       [](float b, float a) { return a == b; });
        return;
    default:
        break;
    }

    // This happens only in Epreuve 2, from step 11 on, and at most once. The lambda checks again
    // when it fires because a tone may have come, or the stray press may already have happened,
    // since it was planned.
    if (epreuve_ == 2 && step >= 11 && !strayDone_) {
        // A press with no tone: an error of its own.
        At(now + 900, [this] {
            if (strayDone_ || answerInFlight_ || ecran_.Run().PendingTone() != 0)
                return;
            strayDone_ = true;
            ++wrongPresses;
            Thumb(1, true);
            At(clock_.elapsed() + PressMs, [this] { Thumb(1, false); });
        });
    }

    // This runs on steps 15, 18 and so on up to 84. The key is picked by sign: A raises indicator
    // 2 and F moves 3 left, as the step-3 and step-7 checks expect.
    if (step >= 15 && step <= 85 && step % 3 == 0) {
        // Indicators 2 and 3 brought back to their marks.
        At(now + 100, [this] {
            const float h2 = indicators_.Indic2Height, o3 = indicators_.Indic3Offset;
            const unsigned long key2 = h2 > 0 ? XK_q : XK_a;
            const unsigned long key3 = o3 > 0 ? XK_f : XK_Return;
            desk_.x.KeyDown(key2);
            desk_.x.KeyDown(key3);
            const qint64 start = clock_.elapsed();
            // The hold lasts |value| / 0.04 ms, capped at 1.5 s. For example, h2 = 20 gives a hold
            // of 500 ms.
            At(start + static_cast<qint64>(std::min(std::fabs(h2) / KeyRatePerMs, 1500.0f)),
               [this, key2] { desk_.x.KeyUp(key2); });
            At(start + static_cast<qint64>(std::min(std::fabs(o3) / KeyRatePerMs, 1500.0f)),
               [this, key3] { desk_.x.KeyUp(key3); });
        });
    }
}

void RunWatch::Check_Commands_Moved() const
{
    // There is one check each from steps 3, 5, 7 and 9; a run that skipped one of them leaves
    // fewer than four.
    EXPECT_EQ(checks_.size(), 4u) << "some command checks were never made";
    for (const Check& c : checks_)
        EXPECT_TRUE(c.good(c.before, c.after)) << c.what << ": from " << c.before << " to " << c.after;
}

}  // namespace kelvo::e2e
