/*
 * Checks the answer keypad on the fixture's TestRecord: how clicks build the shown entry, which
 * questions each epreuve asks and where in MemoryColumn the answers land, what quit does to the
 * record, and how key colours follow the mouse.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "common/TestRecord.h"
#include "run/Keypad.h"

namespace kelvo {
namespace {

class KeypadTest : public ::testing::Test {
protected:
    // Resets, then opens for `epreuve`; the keypad writes its answers into the fixture's Record,
    // where each test reads them back.
    Keypad Opened(int16_t epreuve)
    {
        Keypad keypad(Record);
        keypad.Reset();
        keypad.Open(epreuve);
        return keypad;
    }

    TestRecord Record;
};

TEST_F(KeypadTest, EntryRules)
{
    // Keys clicked in turn and the text shown after. Leading zeros drop ({0,0,7} shows "7"), a
    // sixth digit is ignored, and backspacing the last digit shows "0"; each of these clicks
    // returns Continue.
    const struct {
        std::initializer_list<int> keys;
        const char* shown;
    } cases[] = {
        {{}, "0"},
        {{0, 0, 7}, "7"},
        {{1, 2, 3, 4, 5, 6}, "12345"},
        {{9, 9, 9, 9, 9, 1, 2}, "99999"},
        {{4, KeyBackspace}, "0"},
        {{KeyBackspace}, "0"},
        {{1, 2, KeyBackspace}, "1"},
        {{1, 0, 0}, "100"},
        {{1, 2, 3, 4, 5, 6, KeyBackspace, 7}, "12347"},
    };
    for (const auto& c : cases) {
        Keypad keypad = Opened(2);
        for (int k : c.keys)
            EXPECT_EQ(keypad.Click(k), KeypadOutcome::Continue);
        EXPECT_EQ(keypad.EnteredText, c.shown);
    }
}

TEST_F(KeypadTest, EpreuveTwoAsksFiveAnswersAndStoresThemInColumnEight)
{
    Keypad keypad = Opened(2);
    EXPECT_EQ(keypad.Prompt(), "Entrez le 1er numéro");
    // Answer 1 goes to row 6 as a Double, and the entry goes back to "0" for the next question.
    keypad.Click(KeyOk);  // "0" is an answer like any other
    EXPECT_EQ(Record.Get(MemoryColumn, 6), 0.0);
    EXPECT_EQ(Record.Type(MemoryColumn, 6), CellType::Double);
    EXPECT_EQ(keypad.EnteredText, "0");
    EXPECT_EQ(keypad.Prompt(), "Entrez le 2eme numéro");

    const char* prompts[] = {"Entrez le 3eme numéro", "Entrez le nombre", "Entrez le nombre de symboles"};
    // Answers 2 to 4 are a doubled digit, so answer 2 stores 22 in row 7 and answer 4 stores 44 in
    // row 9.
    for (int answer = 2; answer <= 4; ++answer) {
        keypad.Click(answer);
        keypad.Click(answer);
        EXPECT_EQ(keypad.Click(KeyOk), KeypadOutcome::Continue);
        EXPECT_EQ(Record.Get(MemoryColumn, answer + 5), answer * 11.0);
        EXPECT_EQ(keypad.Prompt(), prompts[answer - 2]);
    }
    for (int k : {1, 2, 3, 4, 5})
        keypad.Click(k);
    // The fifth OK stores 12345 in TypedCountRow and reports Answered.
    EXPECT_EQ(keypad.Click(KeyOk), KeypadOutcome::Answered);
    EXPECT_EQ(Record.Get(MemoryColumn, TypedCountRow), 12345.0);
    EXPECT_EQ(keypad.Click(7), KeypadOutcome::Continue);  // nothing more is taken
    EXPECT_EQ(keypad.EnteredText, "0");
}

TEST_F(KeypadTest, EpreuveOneAsksOnlyTheCount)
{
    Keypad keypad = Opened(1);
    EXPECT_EQ(keypad.Prompt(), "Entrez le nombre de symboles");
    keypad.Click(3);
    EXPECT_EQ(keypad.Click(KeyOk), KeypadOutcome::Answered);
    EXPECT_EQ(Record.Get(MemoryColumn, TypedCountRow), 3.0);
    // Epreuve 1 asks no numbers, so rows 6 to 9 stay blank.
    for (int row = 6; row <= 9; ++row)
        EXPECT_EQ(Record.Type(MemoryColumn, row), CellType::Blank) << row;
}

TEST_F(KeypadTest, QuitClearsTheRecord)
{
    // Cells set before the keypad opened are blanked by quit too.
    Record.SetInt32(TimeColumn, 100, 2970);
    Record.SetSingle(MemoryColumn, 1, 7);
    Keypad keypad = Opened(2);
    keypad.Click(5);
    keypad.Click(KeyOk);
    EXPECT_EQ(keypad.Click(KeyQuit), KeypadOutcome::Quit);
    EXPECT_TRUE(Record.IsBlank());
}

TEST_F(KeypadTest, HoverFollowsTheMouseAndAPressStaysUntilItLeaves)
{
    Keypad keypad = Opened(2);
    keypad.MouseMoveOnKey(7, false);
    EXPECT_EQ(keypad.KeyColour(7), KeyHoverColour);
    keypad.MouseMoveOnKey(8, false);
    EXPECT_EQ(keypad.KeyColour(7), KeyRestColour);
    EXPECT_EQ(keypad.KeyColour(8), KeyHoverColour);
    EXPECT_EQ(keypad.HoveredKey, 8);

    keypad.MouseDownOnKey(8);
    keypad.MouseMoveOnKey(8, true);  // moving on the pressed key keeps it pressed
    EXPECT_EQ(keypad.KeyColour(8), KeyPressedColour);
    // With the left button held the colours stay as they were, yet HoveredKey still follows the
    // mouse.
    keypad.MouseMoveOnKey(9, true);  // dragging with the left button: no hover change
    EXPECT_EQ(keypad.KeyColour(8), KeyPressedColour);
    EXPECT_EQ(keypad.KeyColour(9), KeyRestColour);
    EXPECT_EQ(keypad.HoveredKey, 9);

    keypad.MouseMoveOnFrame();
    for (int k = 0; k < KeypadKeyCount; ++k)
        EXPECT_EQ(keypad.KeyColour(k), KeyRestColour) << k;
    EXPECT_EQ(keypad.HoveredKey, -1);

    keypad.MouseMoveOnKey(KeyOk, false);
    keypad.Click(KeyOk);  // a click puts every key back at rest
    EXPECT_EQ(keypad.KeyColour(KeyOk), KeyRestColour);
    EXPECT_EQ(keypad.HoveredKey, -1);
}

}  // namespace
}  // namespace kelvo
