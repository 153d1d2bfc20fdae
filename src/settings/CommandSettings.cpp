#include "settings/CommandSettings.h"

#include <algorithm>
#include <cmath>

#include "common/NumberText.h"
#include "settings/Settings.h"

namespace kelvo {

CommandChoices Choices_Of(const CommandConfig& config)
{
    CommandChoices choices;
    for (size_t i = 1; i <= 3; ++i) {
        const int16_t device = config.CommandDevice[i];
        choices.DeviceChoice[i] = device >= DeviceNone && device <= DeviceJoystick4 ? device : int16_t{DeviceNone};
        const double s = std::nearbyint(config.CommandSensitivity[i]);
        choices.SensitivityChoice[i] = DefaultSensitivity;
        if (std::isfinite(s))
            choices.SensitivityChoice[i] = static_cast<float>(std::clamp<double>(s, FirstSensitivity, LastSensitivity));
    }
    return choices;
}

CommandChoices Default_Choices()
{
    CommandChoices choices;
    for (size_t i = 1; i <= 3; ++i) {
        choices.DeviceChoice[i] = DefaultDevices[i];
        choices.SensitivityChoice[i] = DefaultSensitivity;
    }
    return choices;
}

void Apply_Choices(CommandChoices& choices, CommandConfig& config, bool save)
{
    for (size_t i = 1; i <= 3; ++i) {
        if (Empty_Joystick_Entry(config, choices.DeviceChoice[i]))
            choices.DeviceChoice[i] = DeviceNone;
        config.CommandDevice[i] = choices.DeviceChoice[i];
        config.CommandSensitivity[i] = choices.SensitivityChoice[i];
    }
    if (save)
        Save_Command_Settings(config);
}

void Save_Command_Settings(const CommandConfig& config)
{
    for (size_t i = 1; i <= 3; ++i) {
        Write_Ini(CommandsSection, CommandKeys[i], Number_To_Text(config.CommandDevice[i]));
        Write_Ini(SensitivitiesSection, CommandKeys[i], Number_To_Text(config.CommandSensitivity[i]));
    }
}

}  // namespace kelvo
