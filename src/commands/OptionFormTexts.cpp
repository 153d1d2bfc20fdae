/*
 * Builds the French texts of the options dialog from the JoystickStatus table. A device's status
 * comes from Status, which yields JoyAbsent for any code outside the device codes, so the table is
 * only indexed for valid ones. Device_Status_Text and Help choose their wording from that status,
 * and the texts of the Réglages dialog format their numbers through Number_To_Text.
 */
#include "commands/OptionFormTexts.h"

#include "common/DeviceNames.h"
#include "common/NumberText.h"

namespace kelvo {

namespace {

int16_t Status(const CommandConfig& config, int16_t code)
{
    if (!Is_Device_Code(code))
        return JoyAbsent;
    return config.JoystickStatus[code][0];
}

const char* StatusWord(int16_t status)
{
    switch (status) {
    case JoyWorking:
        return "OK";
    case JoyUnplugged:
        return "non connecté";
    case JoyNoDriver:
        return "drivers manquants";
    // Any other status, JoyAbsent included, gives an empty word.
    default:
        return "";
    }
}

// How to work command `command` (1 to 3) with device `code`.
const char* Help(const CommandConfig& config, int command, int16_t code)
{
    // Slot 0 of each table is null; Command_Help_Text only asks for commands 1 to 3.
    static const char* const Mouse[4] = {
        nullptr,
        "déplacer la souris dans toutes les directions\n   - FIRE = click gauche",
        "déplacer la souris vers le haut ou le bas\n   - FIRE = click droit",
        "déplacer la souris vers la gauche ou la droite",
    };
    static const char* const Keyboard[4] = {
        nullptr,
        "utiliser les touches directionnelles\n   - FIRE = touche [MAJ droit]",
        "utiliser les touches A et Q\n   - FIRE = touche W",
        "touches R T Y U D F G H J C V B N ESPACE = dir. gauche\n"
        "   - touches [.] ENTREE [0 à 9] = dir. droite (NUM-lock activé)",
    };
    static const char* const Joystick[4] = {
        nullptr,
        "utiliser les directions\n   - FIRE = bouton au choix",
        "utiliser les directions\n   - FIRE = bouton au choix",
        "utiliser les directions gauche et droite",
    };
    if (code == DeviceMouse)
        return Mouse[command];
    if (code == DeviceKeyboard)
        return Keyboard[command];
    // A joystick only gets help while its status is above JoyAbsent; an absent joystick and
    // DeviceNone read "aucune".
    if (Is_Joystick_Device(code) && Status(config, code) > JoyAbsent)
        return Joystick[command];
    return "aucune";
}

}  // namespace

std::string Device_Entry(const CommandConfig& config, int16_t code)
{
    if (Empty_Joystick_Entry(config, code))
        return "-vide-";
    return Device_Name(code);
}

std::string Device_Status_Text(const CommandConfig& config, int16_t code)
{
    const int16_t status = Status(config, code);
    // The button count is read only for valid codes; any other code gets 0.
    const int16_t buttons = Is_Device_Code(code) ? config.JoystickStatus[code][1] : 0;
    // A lone blank keeps each line present, so the label always has two lines.
    std::string first = " ";
    if (status != JoyAbsent && code >= DeviceJoystick1)
        first = "Controleur à" + Number_To_Text(buttons) + " boutons";
    std::string second = " ";
    // The mouse and the keyboard show "Etat : OK" once Detect_Joysticks has set their rows to
    // JoyWorking; DeviceNone never shows a state.
    if (status > JoyAbsent && code > DeviceNone)
        second = std::string("Etat : ") + StatusWord(status);
    return first + "\n" + second;
}

std::string Command_Help_Text(const CommandConfig& config, const std::array<int16_t, 4>& devices)
{
    std::string text;
    for (int k = 1; k <= 3; ++k) {
        // The separator goes before commands 2 and 3 only, so the text ends without a line break.
        if (k > 1)
            text += "\n";
        text += "Commande " + std::to_string(k) + " :\n   - " + Help(config, k, devices[static_cast<size_t>(k)]);
    }
    return text;
}

std::string Quantity_Caption(int command, int quantity)
{
    // QuantityY is the height for every command; the other quantity is the tilt on command 1 and
    // the position on commands 2 and 3.
    if (quantity == QuantityY)
        return "Hauteur (avant / arrière)";
    return command == 1 ? "Inclinaison (gauche / droite)" : "Position (gauche / droite)";
}

std::string Axis_Entry(int axis, const char* name)
{
    std::string text = "Axe" + Number_To_Text(static_cast<int32_t>(axis + 1));
    // A null or empty name adds nothing.
    if (name && *name)
        text += std::string(" (") + name + ")";
    return text;
}

std::string Travel_Text(const AxisSetting& setting)
{
    // An uncalibrated setting is scaled to the range the probe found, so there are no figures to
    // show.
    if (!setting.Calibrated())
        return "Course\u00a0: celle de la manette";
    return "Course\u00a0:" + Number_To_Text(setting.TravelMin) + " à" + Number_To_Text(setting.TravelMax);
}

std::string Dead_Zone_Text(int percent)
{
    return Number_To_Text(static_cast<int32_t>(percent)) + " %";
}

}  // namespace kelvo
