/*
 * Turns a device code into its list name: fixed names for codes 0 to 2, "Controleur" plus the
 * joystick's number from 1 for codes 3 to 6, and "-vide-" for anything else.
 */
#include "common/DeviceNames.h"

#include "common/Divers.h"
#include "common/NumberText.h"

namespace kelvo {

std::string Device_Name(int16_t code)
{
    switch (code) {
    case DeviceNone:
        return "Aucun";
    case DeviceMouse:
        return "Souris";
    case DeviceKeyboard:
        return "Clavier";
    default:
        if (!Is_Joystick_Device(code))
            return "-vide-";
        // Code 3 is joystick id 0, so it shows number 1.
        return "Controleur" + Number_To_Text(static_cast<int16_t>(Joystick_Id(code) + 1));
    }
}

}  // namespace kelvo
