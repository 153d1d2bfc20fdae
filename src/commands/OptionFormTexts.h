// What the options dialog writes about a device choice: the entries of the
// device lists, the two-line status of a device and the help on how to work
// the three commands. Texts are UTF-8; lines are joined with "\n".
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/Divers.h"

namespace kelvo {

// The entry of device `code` (0 to 6) in a device list: its Device_Name, or
// "-vide-" for a joystick whose status is below 1 in JoystickStatus.
std::string Device_Entry(const CommandConfig& config, int16_t code);

// The status label of device `code`: "Controleur à N boutons" (joysticks with
// a status only, else one blank), a line break, then "Etat : " and the status
// word (any device but "Aucun" with a status, else one blank).
std::string Device_Status_Text(const CommandConfig& config, int16_t code);

// The help for all three commands, nine lines or fewer, no line break at the
// end. `devices` is indexed by command 1 to 3.
std::string Command_Help_Text(const CommandConfig& config, const std::array<int16_t, 4>& devices);

// The "Réglages" dialog of a command on a joystick.

// The caption of quantity `quantity` of command `command`:
// "Inclinaison (gauche / droite)", "Hauteur (avant / arrière)" or
// "Position (gauche / droite)".
std::string Quantity_Caption(int command, int quantity);

// An axis in the lists, numbered from 1: "Axe 6", or "Axe 1 (stick gauche X)"
// when the joystick names it.
std::string Axis_Entry(int axis, const char* name);

// "Course : celle de la manette", or the calibrated travel
// "Course : 1200 à 64000".
std::string Travel_Text(const AxisSetting& setting);

// The dead zone beside its bar: " 5 %".
std::string Dead_Zone_Text(int percent);

}  // namespace kelvo
