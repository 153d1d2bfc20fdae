// The command configuration of the tests and benchmarks that play a candidate
// on the keyboard.
#pragma once

#include "common/Divers.h"

namespace kelvo::testing_support {

// Every command on the keyboard at sensitivity 10, with its gain: Shift is
// the button of command 1, W the button of command 2.
inline void Every_Command_On_Keyboard(CommandConfig& config)
{
    for (size_t c = 1; c <= 3; ++c) {
        config.CommandDevice[c] = DeviceKeyboard;
        config.CommandSensitivity[c] = 10;
    }
    Compute_Gains(config);
}

}  // namespace kelvo::testing_support
