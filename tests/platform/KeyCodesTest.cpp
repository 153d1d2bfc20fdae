/*
 * Checks Virtual_Key_Of, which turns a Qt key and its modifiers into the polled virtual key code,
 * or 0 for a key that is not polled. Letters give their capital whatever the modifier. Digits, the
 * point and the comma give numeric-pad codes only with the keypad modifier. The keypad's
 * navigation keys with Num Lock off give none, except the arrows.
 */
#include <gtest/gtest.h>

#include "platform/InputServices.h"
#include "platform/QtKeyCodes.h"

namespace kelvo {
namespace {

TEST(KeyCodesTest, QtKeysGiveThePolledCodes)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    // Each case pairs a Qt key and its modifiers with the code expected, 0 meaning not polled.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int vk;
    } cases[] = {
        {Qt::Key_A, none, 'A'},
        {Qt::Key_Q, Qt::ShiftModifier, 'Q'},
        {Qt::Key_Z, none, 'Z'},
        {Qt::Key_W, Qt::ControlModifier, 'W'},
        {Qt::Key_0, keypad, VK_NUMPAD0},
        {Qt::Key_5, keypad, VK_NUMPAD0 + 5},
        {Qt::Key_9, keypad, VK_NUMPAD0 + 9},
        {Qt::Key_5, none, 0},  // the digit row is not the numeric pad
        {Qt::Key_Period, keypad, VK_DECIMAL},
        {Qt::Key_Comma, keypad, VK_DECIMAL},
        {Qt::Key_Period, none, 0},
        {Qt::Key_Return, none, VK_RETURN},
        {Qt::Key_Enter, keypad, VK_RETURN},
        {Qt::Key_Shift, Qt::ShiftModifier, VK_SHIFT},
        {Qt::Key_Space, none, VK_SPACE},
        {Qt::Key_Escape, none, VK_ESCAPE},
        {Qt::Key_Left, none, VK_LEFT},
        {Qt::Key_Up, none, VK_UP},
        {Qt::Key_Right, none, VK_RIGHT},
        {Qt::Key_Down, none, VK_DOWN},
        // The keypad with Num Lock off: navigation keys, never numeric-pad codes.
        {Qt::Key_Home, keypad, 0},
        {Qt::Key_End, keypad, 0},
        {Qt::Key_Clear, keypad, 0},
        {Qt::Key_Insert, keypad, 0},
        {Qt::Key_Delete, keypad, 0},
        {Qt::Key_PageUp, keypad, 0},
        {Qt::Key_Left, keypad, VK_LEFT},
        {Qt::Key_Down, keypad, VK_DOWN},
        // Keys nobody polls.
        {Qt::Key_Tab, none, 0},
        {Qt::Key_F1, none, 0},
        {Qt::Key_Control, none, 0},
        {Qt::Key_Eacute, none, 0},
    };
    // The key is printed in hex on failure because several cases share a key and differ only in
    // modifiers.
    for (const auto& c : cases)
        EXPECT_EQ(Virtual_Key_Of(c.key, c.modifiers), c.vk) << "Qt key 0x" << std::hex << c.key;
}

}  // namespace
}  // namespace kelvo
