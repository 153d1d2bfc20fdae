// Reading the settings at start-up into the command configuration and the skin.
#pragma once

#include <string>

#include "common/Divers.h"

namespace kelvo {

// Sets CommandDevice, CommandSensitivity, the joystick axes (JoyAxes) and
// SkinType from the settings file.
// When "Stats" is not exactly "ok" the file is new (or was reset): the defaults
// are set up and written, all in one step. A file too large to be the
// program's is first set aside (Set_Aside_Oversized_Settings) and counts as
// new. Values edited by hand that are not numbers or lie out of range are
// brought back into range (device 0, sensitivity clamped to 1..20, skin 2), so
// no zero gain can ever reach the sampling.
// Returns what the user is to be told, in French, of a settings file that was
// refused (Refused_Settings_Notice) or set aside; "" when all is well.
std::string Load_Settings(CommandConfig& config, Skin& skin);

}  // namespace kelvo
