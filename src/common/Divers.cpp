/*
 * Derives each command's gain from its device and sensitivity, with one formula for the mouse, one
 * for the keyboard and one for the joysticks, and tells whether a joystick code's list entry is
 * empty. CommandGain only holds what the last Compute_Gains call worked out.
 */
#include "common/Divers.h"

namespace kelvo {

void Compute_Gains(CommandConfig& config)
{
    for (size_t i = 1; i <= 3; ++i) {
        const float s = config.CommandSensitivity[i];
        switch (config.CommandDevice[i]) {
        case DeviceMouse:
            // Higher sensitivity gives a lower gain: sensitivity 20 gives a mouse gain of 25,
            // while sensitivity 1 gives 500.
            config.CommandGain[i] = (21 - s) * 25;
            break;
        case DeviceKeyboard:
            config.CommandGain[i] = s;
            break;
        case 3:
        case 4:
        case 5:
        case 6:
            // Sensitivity 1 gives 10 and sensitivity 20 gives 0.5.
            config.CommandGain[i] = (21 - s) * 0.5f;
            break;
        default:  // none: the command is not sampled, its gain stays as it was
            break;
        }
    }
}

bool Empty_Joystick_Entry(const CommandConfig& config, int16_t code)
{
    // Only a status below JoyWorking counts as empty; an unplugged joystick or one with no driver
    // keeps its entry.
    return Is_Joystick_Device(code) && config.JoystickStatus[code][0] < JoyWorking;
}

}  // namespace kelvo
