// The answer keypad shown after the run: the candidate types the four numbers
// (Epreuve 2) and the count of the memorised pattern (both tests) with the
// mouse; each "Ok" stores the entry in the record's MemoryColumn, rows 6 to 10.
//
// Keys: 0 to 9 the digits, 10 "<", 11 "Ok", 12 "Quitter".
#pragma once

#include <cstdint>
#include <string>

#include "common/TestRecord.h"

namespace kelvo {

enum KeypadKey : int {
    KeyBackspace = 10,  // "<"
    KeyOk = 11,
    KeyQuit = 12,  // "Quitter"
    KeypadKeyCount = 13,
};

// Key backgrounds, 0x00BBGGRR.
inline constexpr uint32_t KeyRestColour = 0x00FFFF;
inline constexpr uint32_t KeyHoverColour = 0x2EC4FC;
inline constexpr uint32_t KeyPressedColour = 0x00C0C0;

enum class KeypadOutcome {
    Continue,  // the keypad stays
    Answered,  // the last answer is stored: show the results, close the test window
    Quit,      // the record is cleared: show the menu, close the test window
};

class Keypad {
public:
    // The answers go into `record`.
    explicit Keypad(TestRecord& record) : record_(record) {}

    // The test set-up: an empty entry ("0").
    void Reset() { EnteredText = "0"; }

    // The end of the run: the first question of the test, no key hovered.
    // epreuve is NumEpreuve (1 asks only the count, 2 asks all five answers).
    void Open(int16_t epreuve);
    // The same for a run that asks the four numbers, the count of the
    // pattern, or both (numbers first). REQUIRES: numbers || count.
    void Open(bool numbers, bool count);

    // A click on `key`, once the keypad is shown.
    KeypadOutcome Click(int key);

    // The prompt of InstrucLBL for the current question.
    std::string Prompt() const;

    // Mouse look of the keys.
    void MouseDownOnKey(int key);
    // leftButtonAlone: the left button and no other is held.
    void MouseMoveOnKey(int key, bool leftButtonAlone);
    void MouseMoveOnFrame() { Reset_Keys(); }
    uint32_t KeyColour(int key) const;

    // Every key at rest, none hovered.
    void Reset_Keys();

    // The digits typed so far, "0" to "99999", shown in ClavierEcran.
    std::string EnteredText = "0";
    // The question asked, 1 to 5; 6 once the last one is answered.
    int16_t AnswerState = 0;
    int16_t HoveredKey = -1;

private:
    TestRecord& record_;
    bool asksCount_ = true;
    uint32_t keyColour_[KeypadKeyCount] = {KeyRestColour, KeyRestColour, KeyRestColour, KeyRestColour, KeyRestColour,
                                           KeyRestColour, KeyRestColour, KeyRestColour, KeyRestColour, KeyRestColour,
                                           KeyRestColour, KeyRestColour, KeyRestColour};
};

}  // namespace kelvo
