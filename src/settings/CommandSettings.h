// The command configuration in the settings file: the names of its sections
// and keys, the configuration of a first start, and what becomes of the
// options dialog's choices when they are applied and saved.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/Divers.h"

namespace kelvo {

// "Stats" = "ok" in section "Kelvo" says that the file has been set up.
inline constexpr const char* ProgramSection = "Kelvo";
inline constexpr const char* StatsKey = "Stats";
inline constexpr const char* StatsValue = "ok";
// The device code and the sensitivity of each command, each under the
// command's key.
inline constexpr const char* CommandsSection = "Commandes";
inline constexpr const char* SensitivitiesSection = "Sensibilités";
inline constexpr std::array<const char*, 4> CommandKeys{nullptr, "Commande 1", "Commande 2", "Commande 3"};
inline constexpr const char* SkinSection = "Skin";
inline constexpr const char* SkinKey = "Type";

// The joystick axes of each quantity a command steers, five keys apiece named
// after the command and the quantity ("Commande 1 inclinaison axe"). The axis
// is numbered from 1 as the dialog shows it; the travel is stored as 0 and 0
// when it was not calibrated. A file without these keys samples the default
// axes, and they are written only once a setting differs from its default.
inline constexpr const char* AxesSection = "Axes";
enum class AxisKey { Axis, Inversion, DeadZone, TravelMin, TravelMax };
std::string Axis_Key(int command, int quantity, AxisKey what);

// The configuration of a first start, which "Par défaut" brings back.
inline constexpr std::array<int16_t, 4> DefaultDevices{DeviceNone, DeviceMouse, DeviceKeyboard, DeviceKeyboard};
inline constexpr int16_t DefaultSensitivity = 10;
inline constexpr int16_t DefaultSkinType = 2;

// The sensitivity scale of the options dialog's bars.
inline constexpr int16_t FirstSensitivity = 1;
inline constexpr int16_t LastSensitivity = 20;

// The options dialog's working copies of the configuration, [1..3]: what its
// lists and bars show. They become live only when applied.
struct CommandChoices {
    std::array<int16_t, 4> DeviceChoice{};
    std::array<float, 4> SensitivityChoice{};
    std::array<CommandAxes, 4> AxisChoice{};
};

// The choices the dialog opens on: the live configuration as its lists and
// bars can show it. A device code outside 0 to 6 counts as none; a
// sensitivity becomes the nearest whole step of the scale, 10 when it is no
// number. The axis settings are taken as they are.
CommandChoices Choices_Of(const CommandConfig& config);

// "Par défaut": the configuration of a first start, default axes included.
CommandChoices Default_Choices();

// "Ok": the choices become the live configuration, a joystick whose entry is
// "-vide-" going in (and back into the choices) as no device; with `save`
// the command keys are written too. The gains are left to the next test
// start. False when they were to be saved and could not be: the
// configuration is in force all the same (Settings_Write_Failure says why).
bool Apply_Choices(CommandChoices& choices, CommandConfig& config, bool save);

// Writes CommandDevice and CommandSensitivity under the six command keys,
// device then sensitivity, command by command, and the axis keys after them
// when an axis setting differs from its default or the file holds axis keys
// already; all in one step. True when they were written.
bool Save_Command_Settings(const CommandConfig& config);

// The axis settings of the file, a value that is missing, no number or out of
// range reading as its default; the default axes when there are none.
std::array<CommandAxes, 4> Read_Axis_Settings();

}  // namespace kelvo
