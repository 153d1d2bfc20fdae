/*
 * Checks ButtonBoard's hover and look rules by replaying scripted event stories and comparing the
 * hover button and the looks of buttons 1 and 2 after each step. It also covers a Single board, a
 * keypad numbered from 0 and the skin colour tables that Build_Skin_Colors fills, with First_Slot
 * mapping a look to its first slot.
 */
#include <gtest/gtest.h>

#include "common/Divers.h"
#include "ui/ButtonBoard.h"
#include "ui/SkinColors.h"

namespace kelvo {
namespace {

using Look = ButtonLook;

// Events in the order a person makes them, and the looks after each.
enum class Event { Press, Move, Bare, Reset };
// One event and the state expected right after it. Press reads only button, Move reads button and
// mouseButtons, and Bare and Reset read neither, so those fields are zero there.
struct Step {
    Event event;
    int button;
    int mouseButtons;
    int hoverAfter;
    Look look1, look2;
};

void Play(ButtonBoard& board, const std::vector<Step>& steps, const char* story)
{
    // Steps are numbered from 1 in failure messages, matching their order in the story.
    int n = 0;
    for (const Step& s : steps) {
        ++n;
        switch (s.event) {
        case Event::Press:
            board.Press(s.button);
            break;
        case Event::Move:
            board.MoveOver(s.button, s.mouseButtons);
            break;
        case Event::Bare:
            board.MoveBare();
            break;
        case Event::Reset:
            board.Reset();
            break;
        }
        // All three values are checked after every step, so a failure names the first step where
        // the board went wrong.
        EXPECT_EQ(board.HoverButton(), s.hoverAfter) << story << ", step " << n;
        EXPECT_EQ(board.Look(1), s.look1) << story << ", step " << n;
        EXPECT_EQ(board.Look(2), s.look2) << story << ", step " << n;
    }
}

TEST(ButtonLooks, TrackedWindowsFollowTheMouse)
{
    // In the left-drag story, entering button 2 with the left button held takes the hover (2) but
    // keeps Rest. A later bare move leaves it at Rest. Only entering again after the bare window
    // (hover 0) gives button 2 the Hover look.
    const struct {
        const char* story;
        std::vector<Step> steps;
    } stories[] = {
        {"hover stays while moving within a button",
         {{Event::Move, 1, 0, 1, Look::Hover, Look::Rest}, {Event::Move, 1, 0, 1, Look::Hover, Look::Rest}}},
        {"a drag with the left button alone changes no look but takes the hover",
         {{Event::Move, 2, LeftButtonFlag, 2, Look::Rest, Look::Rest},
          {Event::Move, 2, 0, 2, Look::Rest, Look::Rest},
          {Event::Bare, 0, 0, 0, Look::Rest, Look::Rest},
          {Event::Move, 2, 0, 2, Look::Rest, Look::Hover}}},
        {"left and right held together still hover",
         {{Event::Move, 1, LeftButtonFlag | RightButtonFlag, 1, Look::Hover, Look::Rest}}},
        {"right or middle press gives the pressed look, kept until a reset",
         {{Event::Move, 1, 0, 1, Look::Hover, Look::Rest},
          {Event::Press, 1, RightButtonFlag, 1, Look::Pressed, Look::Rest},
          {Event::Move, 1, RightButtonFlag, 1, Look::Pressed, Look::Rest},
          {Event::Press, 2, MiddleButtonFlag, 1, Look::Pressed, Look::Pressed},
          {Event::Move, 2, 0, 2, Look::Rest, Look::Hover}}},
        {"pressed look survives until the pointer meets the bare window",
         {{Event::Move, 1, 0, 1, Look::Hover, Look::Rest},
          {Event::Press, 1, LeftButtonFlag, 1, Look::Pressed, Look::Rest},
          {Event::Move, 1, 0, 1, Look::Pressed, Look::Rest},
          {Event::Bare, 0, 0, 0, Look::Rest, Look::Rest}}},
        {"reset clears hover and looks",
         {{Event::Move, 2, 0, 2, Look::Rest, Look::Hover}, {Event::Reset, 0, 0, 0, Look::Rest, Look::Rest}}},
    };
    for (const auto& story : stories) {
        // A new board for each story keeps one story's hover or pressed look from leaking into the
        // next. With these arguments a reset leaves HoverButton at 0, as the reset story expects.
        ButtonBoard board(1, 2, 0);
        Play(board, story.steps, story.story);
    }
}

TEST(ButtonLooks, SingleButtonHoversOnEveryMove)
{
    // Unlike the tracked board, where Pressed lasts until a reset or the bare window, a Single
    // board goes back to Hover on the next move even while the left button is held.
    ButtonBoard board(1, 1, 0, ButtonBoard::Kind::Single);
    board.Press(1);
    EXPECT_EQ(board.Look(1), Look::Pressed);
    board.MoveOver(1, LeftButtonFlag);
    EXPECT_EQ(board.Look(1), Look::Hover);
    board.MoveBare();
    EXPECT_EQ(board.Look(1), Look::Rest);
}

TEST(ButtonLooks, KeypadCountsKeysFromZeroWithMinusOneForNone)
{
    // Keys run from 0 to 11, so 0 is a real key here and -1 means none, both before any move and
    // after Reset.
    ButtonBoard keys(0, 12, -1);
    EXPECT_EQ(keys.HoverButton(), -1);
    keys.MoveOver(0, 0);
    EXPECT_EQ(keys.HoverButton(), 0);
    EXPECT_EQ(keys.Look(0), Look::Hover);
    keys.Reset();
    EXPECT_EQ(keys.HoverButton(), -1);
}

TEST(SkinColorsTest, ReadFromTheTwoTextsByPosition)
{
    Skin skin;
    Build_Skin_Colors(skin);
    // Only slots 1 to 9 are compared, because the loop starts at 1. Index 0 is never read.
    const uint32_t air[10] = {0,        0xFBCC8C, 0xE6A544, 0xA87E02, 0xFFFFFF,
                              0xE8BD77, 0x80C0FF, 0xFBCC8C, 0xA87E02, 0xE6A544};
    const uint32_t terre[10] = {0,        0x3DD873, 0x37B834, 0x159100, 0xFFFFFF,
                                0x2BCA4A, 0x80C0FF, 0x3DD873, 0x159100, 0x37B834};
    for (int slot = 1; slot <= 9; ++slot) {
        EXPECT_EQ(skin.SkinColors[1][slot], air[slot]) << slot;
        EXPECT_EQ(skin.SkinColors[2][slot], terre[slot]) << slot;
    }
    // Each look takes three consecutive slots starting here (Rest 1 to 3, Hover 4 to 6, Pressed 7
    // to 9), which callers read as s, s+1 and s+2.
    EXPECT_EQ(First_Slot(Look::Rest), 1);
    EXPECT_EQ(First_Slot(Look::Hover), 4);
    EXPECT_EQ(First_Slot(Look::Pressed), 7);
}

}  // namespace
}  // namespace kelvo
