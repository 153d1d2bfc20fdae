#include "settings/StartupSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/Divers.h"
#include "common/NumberText.h"
#include "settings/Settings.h"

namespace kelvo {

namespace {

// The numeric value of a settings text, or NaN when it is not a number.
double NumberOf(const std::string& text)
{
    return Text_To_Number(text).value_or(std::nan(""));
}

// A whole number in [lo, hi], rounded half to even like an integer conversion,
// or `fallback` when the text is no number in that range.
int16_t WholeIn(const std::string& text, int lo, int hi, int16_t fallback)
{
    const double v = std::nearbyint(NumberOf(text));
    if (std::isnan(v) || v < lo || v > hi)
        return fallback;
    return static_cast<int16_t>(v);
}

float SensitivityOf(const std::string& text)
{
    const double v = NumberOf(text);
    if (std::isnan(v))
        return 10;
    return static_cast<float>(std::clamp(v, 1.0, 20.0));
}

// The set-up of a first start, in the order the file holds it.
constexpr ProfileEntry FirstRunSettings[] = {
    {"Kelvo", "Stats", "ok"},
    {"Commandes", "Commande 1", "1"},
    {"Commandes", "Commande 2", "2"},
    {"Commandes", "Commande 3", "2"},
    {"Sensibilités", "Commande 1", "10"},
    {"Sensibilités", "Commande 2", "10"},
    {"Sensibilités", "Commande 3", "10"},
    {"Skin", "Type", "2"},
};

}  // namespace

void Load_Settings()
{
    // A file that large was never written by the program; reading it would
    // stall every start.
    const bool oversized = Set_Aside_Oversized_Settings();
    if (oversized || Read_Ini("Kelvo", "Stats") != "ok") {
        CommandDevice[1] = DeviceMouse;
        CommandDevice[2] = DeviceKeyboard;
        CommandDevice[3] = DeviceKeyboard;
        CommandSensitivity[1] = CommandSensitivity[2] = CommandSensitivity[3] = 10;
        SkinType = 2;
        // All in one write: a start cut short never leaves "Stats" without the
        // values it vouches for.
        Write_Ini_Entries(FirstRunSettings);
        return;
    }
    for (int16_t i = 1; i <= 3; ++i) {
        const std::string key = "Commande" + Number_To_Text(i);
        CommandDevice[i] = WholeIn(Read_Ini("Commandes", key), DeviceNone, DeviceJoystick4, DeviceNone);
        CommandSensitivity[i] = SensitivityOf(Read_Ini("Sensibilités", key));
    }
    SkinType = WholeIn(Read_Ini("Skin", "Type"), 1, 2, 2);
}

}  // namespace kelvo
