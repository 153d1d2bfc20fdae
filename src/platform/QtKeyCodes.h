// Qt's key events in the program's virtual-key codes.
#pragma once

#include <Qt>

namespace kelvo {

// The virtual-key code of a key event, or 0 for a key the program does not
// poll. Letters go by the letter the active layout gives them. The numeric-pad
// codes come only from keypad digits and the keypad's decimal key, which Qt
// reports with the keypad modifier while Num Lock is on; with Num Lock off the
// same keys are navigation keys and give no numeric-pad code (the keypad
// arrows then act as arrows).
int Virtual_Key_Of(int qtKey, Qt::KeyboardModifiers modifiers);

}  // namespace kelvo
