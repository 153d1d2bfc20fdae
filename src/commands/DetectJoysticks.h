// The probe of joysticks 0 to 3 into the joystick tables, at start-up and again
// whenever a joystick is plugged in or pulled out.
#pragma once

#include <cstdint>

#include "common/Divers.h"
#include "platform/InputServices.h"

namespace kelvo {

// Fills the joystick tables of `config`: JoystickStatus (the fixed rows 0 to 2
// and, for each joystick, its status from a position query and its number of
// buttons), the axis ranges JoyXMin .. JoyYMax, and the count and ranges of
// every axis (JoyAxisCount, JoyAxisMin, JoyAxisMax). Each joystick's
// capabilities are read into a cleared record and a failed query counts as an
// empty record, so a joystick never inherits another one's figures: it then
// has no buttons and the 0 to 10 range.
// An empty range (minimum equal to maximum) becomes 0 to 10, which keeps the
// sampling's divisor (maximum - minimum) / 200 away from zero. A joystick that
// CommandDevice names but that is not plugged in counts as unplugged.
void Detect_Joysticks(Joysticks& joysticks, CommandConfig& config);

// For a timer: runs Detect_Joysticks again when a joystick was plugged in or
// pulled out since `seen`, the count of joyDeviceChanges() it last saw (and
// now updates). True when the tables were filled anew.
bool Redetect_Joysticks(Joysticks& joysticks, CommandConfig& config, uint32_t& seen);

// How often the windows' timers call Redetect_Joysticks: a joystick plugged in
// shows in the lists, and steers again after a replug, within a second.
inline constexpr int JoystickWatchMs = 500;

}  // namespace kelvo
