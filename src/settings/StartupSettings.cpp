#include "settings/StartupSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/NumberText.h"
#include "settings/CommandSettings.h"
#include "settings/Settings.h"

namespace kelvo {

namespace {

// The numeric value of a settings text, or NaN when it is not a number.
double NumberOf(const std::string& text)
{
    return Text_To_Number(text).value_or(std::nan(""));
}

float SensitivityOf(const std::string& text)
{
    const double v = NumberOf(text);
    if (std::isnan(v))
        return DefaultSensitivity;
    return static_cast<float>(std::clamp<double>(v, FirstSensitivity, LastSensitivity));
}

// The set-up of a first start, in the order the file holds it, all in one
// write: a start cut short never leaves "Stats" without the values it vouches
// for. The values are plain digits ("10"); the options dialog writes numbers as
// Number_To_Text does (" 10"). Both read back alike.
void Write_First_Run_Settings()
{
    const std::string device[4] = {
        {}, std::to_string(DefaultDevices[1]), std::to_string(DefaultDevices[2]), std::to_string(DefaultDevices[3])};
    const std::string sensitivity = std::to_string(DefaultSensitivity);
    const std::string skin = std::to_string(DefaultSkinType);
    const ProfileEntry entries[] = {
        {ProgramSection, StatsKey, StatsValue},
        {CommandsSection, CommandKeys[1], device[1]},
        {CommandsSection, CommandKeys[2], device[2]},
        {CommandsSection, CommandKeys[3], device[3]},
        {SensitivitiesSection, CommandKeys[1], sensitivity},
        {SensitivitiesSection, CommandKeys[2], sensitivity},
        {SensitivitiesSection, CommandKeys[3], sensitivity},
        {SkinSection, SkinKey, skin},
    };
    Write_Ini_Entries(entries);
}

}  // namespace

std::string Load_Settings(CommandConfig& config, Skin& skin)
{
    std::string notice = Refused_Settings_Notice();
    // A file that large was never written by the program; reading it would
    // stall every start.
    const std::optional<std::string> oversized = Set_Aside_Oversized_Settings();
    if (oversized)
        notice += (notice.empty() ? "" : "\n\n") + *oversized;
    if (oversized || Read_Ini(ProgramSection, StatsKey) != StatsValue) {
        for (size_t i = 1; i <= 3; ++i) {
            config.CommandDevice[i] = DefaultDevices[i];
            config.CommandSensitivity[i] = DefaultSensitivity;
        }
        config.JoyAxes = {};
        skin.SkinType = DefaultSkinType;
        Write_First_Run_Settings();
        return notice;
    }
    for (size_t i = 1; i <= 3; ++i) {
        config.CommandDevice[i] = static_cast<int16_t>(
            Whole_In(Read_Ini(CommandsSection, CommandKeys[i]), DeviceNone, DeviceJoystick4).value_or(DeviceNone));
        config.CommandSensitivity[i] = SensitivityOf(Read_Ini(SensitivitiesSection, CommandKeys[i]));
    }
    config.JoyAxes = Read_Axis_Settings();
    skin.SkinType = static_cast<int16_t>(Whole_In(Read_Ini(SkinSection, SkinKey), 1, 2).value_or(DefaultSkinType));
    return notice;
}

}  // namespace kelvo
