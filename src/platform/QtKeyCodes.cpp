/*
 * Maps a Qt key and its modifiers to one of the program's virtual-key codes, giving 0 for any key
 * the program does not poll.
 */
#include "platform/QtKeyCodes.h"

#include "platform/InputServices.h"

namespace kelvo {

int Virtual_Key_Of(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    // Digits on the main row give 0. Keypad digits count up from VK_NUMPAD0, so keypad 7 gives
    // VK_NUMPAD0 + 7.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return keypad ? VK_NUMPAD0 + (qtKey - Qt::Key_0) : 0;
    switch (qtKey) {
    case Qt::Key_Period:
    case Qt::Key_Comma:  // the keypad's decimal key in layouts with a decimal comma
        return keypad ? VK_DECIMAL : 0;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    default:
        return 0;
    }
}

}  // namespace kelvo
