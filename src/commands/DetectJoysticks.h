// The start-up probe of joysticks 0 to 3 into the joystick tables.
#pragma once

#include "common/Divers.h"
#include "platform/InputServices.h"

namespace kelvo {

// Fills the joystick tables of `config`: JoystickStatus (the fixed rows 0 to 2
// and, for each joystick, its status from a position query and its number of
// buttons) and the axis ranges JoyXMin .. JoyYMax. Each joystick's
// capabilities are read into a cleared record and a failed query counts as an
// empty record, so a joystick never inherits another one's figures: it then
// has no buttons and the 0 to 10 range.
// An empty range (minimum equal to maximum) becomes 0 to 10, which keeps the
// sampling's divisor (maximum - minimum) / 200 away from zero. A joystick that
// CommandDevice names but that is not plugged in counts as unplugged.
void Detect_Joysticks(Joysticks& joysticks, CommandConfig& config);

}  // namespace kelvo
