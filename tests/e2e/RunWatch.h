// The candidate during a run of the real test window, with the default
// commands (1 on the mouse, 2 and 3 on the keyboard): at set steps they hold
// A, F or the up arrow and move the mouse, checking each time that the right
// indicator followed; they answer every tone with a thumb button (the first
// one with the wrong button on purpose) and press once with no tone; they note
// the numbers and count the memorised pattern as the window shows them.
#pragma once

#include <QElapsedTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/Divers.h"
#include "common/TestRecord.h"

namespace kelvo {
class EcranForm;
}

namespace kelvo::e2e {

class Desk;

// No cell of `column` was written.
bool Column_Blank(const TestRecord& record, int column);

class RunWatch {
public:
    // Milliseconds between seeing a tone and pressing: the least reaction time.
    static constexpr int AnswerDelayMs = 350;

    // The run of `ecran`, a test of `epreuve`.
    RunWatch(Desk& desk, EcranForm& ecran, int16_t epreuve);

    // Watches and acts until the keypad opens (or `timeoutMs`).
    void Run_To_The_End(int timeoutMs);
    // The indicator checks made during the run, as test failures.
    void Check_Commands_Moved() const;

    std::vector<std::string> numbers;  // as shown, without the leading blank
    int targetsSeen = 0;
    int tonesAnswered = 0;  // tones whose answer the run took
    int wrongPresses = 0;   // wrong buttons and presses with no tone

private:
    struct Check {
        std::string what;
        float before, after;
        std::function<bool(float before, float after)> good;
    };

    void At(qint64 dueMs, std::function<void()> action);
    void Observe();
    void Plan_Step(int step);
    void Answer_Tone(int16_t tone);
    void Thumb(int button, bool pressed);
    void Hold_And_Check(unsigned long keysym, const std::string& what, const float* indicator,
                        std::function<bool(float, float)> good);

    Desk& desk_;
    EcranForm& ecran_;
    const IndicatorState& indicators_;
    int16_t epreuve_;
    QElapsedTimer clock_;
    std::multimap<qint64, std::function<void()>> due_;

    int lastStep_ = 0;
    std::string lastNumber_;
    int16_t lastFrame_ = 0;
    int16_t toneSeen_ = 0;  // the pending tone already handled
    int tonesHandled_ = 0;
    bool answerInFlight_ = false;  // a tone seen, its answer planned or made
    bool awaitingTake_ = false;    // the answer pressed, the run has not taken it yet
    bool strayDone_ = false;
    std::vector<Check> checks_;
};

}  // namespace kelvo::e2e
