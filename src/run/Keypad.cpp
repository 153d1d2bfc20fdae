/*
 * Takes the answers typed at the end of a run. Open picks the first prompt, and Click moves the
 * entry through states 1 to 5, storing each confirmed number in record_. KeyDown and KeyUp turn
 * physical key presses into clicks and track which keys are held; the mouse calls only recolour
 * the keys.
 */
#include "run/Keypad.h"

#include "common/NumberText.h"

namespace kelvo {

namespace {

constexpr size_t MaxDigits = 5;

}  // namespace

void Keypad::Open(int16_t epreuve, TickCount now)
{
    // Epreuve 1 asks only for the count of symbols; any other run asks for the numbers first, then
    // the count.
    Open(epreuve != 1, true, now);
}

void Keypad::Open(bool numbers, bool count, TickCount now)
{
    HoveredKey = -1;
    asksCount_ = count;
    // Without numbers the entry starts straight at state 5, the count.
    AnswerState = numbers ? 1 : 5;
    openTick_ = now;
}

std::string Keypad::Prompt() const
{
    switch (AnswerState) {
    case 1:
        return "Entrez le 1er numéro";
    case 2:
        return "Entrez le 2eme numéro";
    case 3:
        return "Entrez le 3eme numéro";
    case 4:
        return "Entrez le nombre";
    case 5:
        return "Entrez le nombre de symboles";
    default:
        return "";
    }
}

KeypadOutcome Keypad::Click(int key)
{
    if (AnswerState < 1 || AnswerState > 5)
        return KeypadOutcome::Continue;
    Reset_Keys();
    if (key >= 0 && key <= 9) {
        // The entry never has a leading zero but the lone "0", which a digit
        // replaces; a sixth digit is dropped.
        const char digit = static_cast<char>('0' + key);
        // With "0" showing, a 7 gives "7". With "12345" showing, a 6 leaves it unchanged.
        if (EnteredText == "0")
            EnteredText.assign(1, digit);
        else if (EnteredText.size() < MaxDigits)
            EnteredText.push_back(digit);
    } else if (key == KeyBackspace) {
        EnteredText.pop_back();
        // Erasing the last digit leaves "0", so the entry never shows empty.
        if (EnteredText.empty())
            EnteredText.assign(1, '0');
    } else if (key == KeyOk) {
        // State 1 writes FirstTypedNumberRow, and state 5 four rows below it. Text that does not
        // read as a number is stored as 0.
        record_.SetDouble(MemoryColumn, FirstTypedNumberRow - 1 + AnswerState, Text_To_Number(EnteredText).value_or(0));
        EnteredText.assign(1, '0');
        ++AnswerState;
        // When the count is not asked, confirming the fourth number goes straight to 6 and ends
        // the entry.
        if (AnswerState == 5 && !asksCount_)
            AnswerState = 6;
        if (AnswerState == 6)
            return KeypadOutcome::Answered;
    } else if (key == KeyQuit) {
        // State 0 lies outside 1 to 5, so every later Click returns Continue without effect.
        record_.Clear();
        AnswerState = 0;
        return KeypadOutcome::Quit;
    }
    return KeypadOutcome::Continue;
}

KeypadOutcome Keypad::KeyDown(uint32_t physicalKey, int key, bool autoRepeat, TickCount now)
{
    // A press of a key already down is a repeat whether flagged or not: some
    // systems repeat with presses alone.
    if (autoRepeat || Down(physicalKey))
        return KeypadOutcome::Continue;
    // Once MaxDown keys are held, a further press is not remembered, though it can still reach
    // Click.
    if (downCount_ < MaxDown)
        down_[downCount_++] = physicalKey;
    const bool shown = AnswerState >= 1 && AnswerState <= 5;
    // A key pressed within KeyGuardMs of Open types nothing, yet it is remembered as down, so
    // holding it on never types either.
    if (key < 0 || !shown || TickDiff(now, openTick_) < KeyGuardMs)
        return KeypadOutcome::Continue;
    return Click(key);
}

void Keypad::KeyUp(uint32_t physicalKey)
{
    // Removes every entry for that key and keeps the others in order.
    size_t kept = 0;
    for (size_t i = 0; i < downCount_; ++i)
        if (down_[i] != physicalKey)
            down_[kept++] = down_[i];
    downCount_ = kept;
}

bool Keypad::Down(uint32_t physicalKey) const
{
    for (size_t i = 0; i < downCount_; ++i)
        if (down_[i] == physicalKey)
            return true;
    return false;
}

void Keypad::MouseDownOnKey(int key)
{
    if (key >= 0 && key < KeypadKeyCount)
        keyColour_[key] = KeyPressedColour;
}

void Keypad::MouseMoveOnKey(int key, bool leftButtonAlone)
{
    if (key < 0 || key >= KeypadKeyCount)
        return;
    // Hover colouring happens only when the left button is not held alone; HoveredKey follows the
    // pointer either way.
    if (key != HoveredKey && !leftButtonAlone) {
        Reset_Keys();
        keyColour_[key] = KeyHoverColour;
    }
    HoveredKey = static_cast<int16_t>(key);
}

uint32_t Keypad::KeyColour(int key) const
{
    return key >= 0 && key < KeypadKeyCount ? keyColour_[key] : KeyRestColour;
}

void Keypad::Reset_Keys()
{
    for (auto& c : keyColour_)
        c = KeyRestColour;
    HoveredKey = -1;
}

}  // namespace kelvo
