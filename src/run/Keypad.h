// The answer keypad shown after the run: the candidate types the four numbers
// (Epreuve 2) and the count of the memorised pattern (both tests) with the
// mouse or the keyboard; each "Ok" stores the entry in the record's
// MemoryColumn, rows 6 to 10.
//
// Keys: 0 to 9 the digits, 10 "<", 11 "Ok", 12 "Quitter".
//
// The keyboard's keys that type on the keypad (the digits, Enter) are also
// the keys that move the pedals: the window hands over every key going down
// or up, from the load of the test on, so that the keypad knows which keys
// were already down when it opened.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/TestRecord.h"
#include "common/Ticks.h"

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

    // A candidate still steering in the run's last moments, or tapping a pedal
    // key just after its end, must not answer with it: a key going down this
    // soon after the keypad opens types nothing. Half a second is longer than
    // a late tap and shorter than reading the first prompt.
    static constexpr int32_t KeyGuardMs = 500;

    // The end of the run, at `now`: the first question of the test, no key
    // hovered. epreuve is NumEpreuve (1 asks only the count, 2 asks all five
    // answers).
    void Open(int16_t epreuve, TickCount now = 0);
    // The same for a run that asks the four numbers, the count of the
    // pattern, or both (numbers first). REQUIRES: numbers || count.
    void Open(bool numbers, bool count, TickCount now = 0);

    // A click on `key`, once the keypad is shown.
    KeypadOutcome Click(int key);

    // A keyboard key went down at `now`: `physicalKey` tells the keyboard's
    // keys apart, `key` is the keypad key it types (-1 for none). It types,
    // as a click on `key` would, only when the keypad is shown, KeyGuardMs
    // have passed since it opened, and the key is newly down: not an
    // auto-repeat, not a key already down (held when the keypad opened, or
    // pressed during the guard) and not yet let go.
    KeypadOutcome KeyDown(uint32_t physicalKey, int key, bool autoRepeat, TickCount now);
    // The key went up; auto-repeated releases are not handed over.
    void KeyUp(uint32_t physicalKey);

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
    bool Down(uint32_t physicalKey) const;

    TestRecord& record_;
    bool asksCount_ = true;
    TickCount openTick_ = 0;
    // The keys down now, as far as the window's events tell; fixed storage.
    static constexpr size_t MaxDown = 16;
    std::array<uint32_t, MaxDown> down_{};
    size_t downCount_ = 0;
    uint32_t keyColour_[KeypadKeyCount] = {KeyRestColour, KeyRestColour, KeyRestColour, KeyRestColour, KeyRestColour,
                                           KeyRestColour, KeyRestColour, KeyRestColour, KeyRestColour, KeyRestColour,
                                           KeyRestColour, KeyRestColour, KeyRestColour};
};

}  // namespace kelvo
