/*
 * Converts the command configuration to and from the options dialog's choices and the settings
 * file. Choices_Of and Default_Choices fill the dialog's copies, and Apply_Choices copies them
 * back into the live CommandConfig and can save them. Save_Command_Settings writes the command
 * keys, and the axis keys when they are needed, in one Write_Ini_Entries call. Read_Axis_Settings
 * reads the axis keys back. Both go through Axis_Key and For_Each_Steered_Quantity, so key names
 * and order match on both sides. Commands are indexed 1 to 3 throughout, and index 0 is not used.
 */
#include "settings/CommandSettings.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/NumberText.h"
#include "settings/Settings.h"

namespace kelvo {

namespace {

// The last word of an axis key, in the order of AxisKey.
constexpr std::array<const char*, 5> AxisKeySuffixes{"axe", "inversion", "zone morte", "course min", "course max"};
// Adding an AxisKey without a matching suffix stops the build here.
static_assert(static_cast<size_t>(AxisKey::TravelMax) + 1 == AxisKeySuffixes.size());

// Every quantity a command steers, in the order its keys are written.
template <class F>
void For_Each_Steered_Quantity(F&& f)
{
    // Commands 1 to 3, X before Y for each, skipping any pair that Command_Steers rejects.
    for (int c = 1; c <= 3; ++c)
        for (int q : {QuantityX, QuantityY})
            if (Command_Steers(c, q))
                f(c, q);
}

}  // namespace

std::string Axis_Key(int command, int quantity, AxisKey what)
{
    // Quantity Y is "hauteur" for every command, and X is "inclinaison" for command 1 and
    // "position" otherwise. For example, command 1, X, DeadZone gives "Commande 1 inclinaison zone
    // morte".
    const char* name = quantity == QuantityY ? "hauteur" : command == 1 ? "inclinaison" : "position";
    return std::string(CommandKeys[static_cast<size_t>(command)]) + " " + name + " " +
           AxisKeySuffixes[static_cast<size_t>(what)];
}

CommandChoices Choices_Of(const CommandConfig& config)
{
    CommandChoices choices;
    for (size_t i = 1; i <= 3; ++i) {
        const int16_t device = config.CommandDevice[i];
        choices.DeviceChoice[i] = Is_Device_Code(device) ? device : int16_t{DeviceNone};
        // A sensitivity is rounded to the nearest whole step and then clamped. For example, 12.6
        // becomes 13 and 25 becomes 20, while NaN or an infinity stays at 10.
        const double s = std::nearbyint(config.CommandSensitivity[i]);
        choices.SensitivityChoice[i] = DefaultSensitivity;
        if (std::isfinite(s))
            choices.SensitivityChoice[i] = static_cast<float>(std::clamp<double>(s, FirstSensitivity, LastSensitivity));
    }
    choices.AxisChoice = config.JoyAxes;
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

bool Apply_Choices(CommandChoices& choices, CommandConfig& config, bool save)
{
    for (size_t i = 1; i <= 3; ++i) {
        // This is why choices is not const: the entry's emptiness turns the choice itself into
        // DeviceNone as well.
        if (Empty_Joystick_Entry(config, choices.DeviceChoice[i]))
            choices.DeviceChoice[i] = DeviceNone;
        config.CommandDevice[i] = choices.DeviceChoice[i];
        config.CommandSensitivity[i] = choices.SensitivityChoice[i];
    }
    config.JoyAxes = choices.AxisChoice;
    // The live configuration is already updated before the save, so a failed write still leaves it
    // in force. Without save, the result is always true.
    return !save || Save_Command_Settings(config);
}

bool Save_Command_Settings(const CommandConfig& config)
{
    // The texts stay where they are until the one write: the entries point
    // into them.
    std::deque<std::string> values;
    // A deque keeps its earlier elements in place while more are appended, which a growing vector
    // would not.
    std::deque<std::string> keys;
    std::vector<ProfileEntry> entries;
    for (size_t i = 1; i <= 3; ++i) {
        entries.push_back(
            {CommandsSection, CommandKeys[i], values.emplace_back(Number_To_Text(config.CommandDevice[i]))});
        entries.push_back(
            {SensitivitiesSection, CommandKeys[i], values.emplace_back(Number_To_Text(config.CommandSensitivity[i]))});
    }

    bool write_axes = false;
    For_Each_Steered_Quantity([&](int c, int q) {
        const AxisSetting& s = config.JoyAxes[static_cast<size_t>(c)].Quantity[static_cast<size_t>(q)];
        // Axis keys are written once any steered quantity differs from its default, or the file
        // already holds an axis key for it. After the first true, the short-circuit skips the
        // remaining file reads.
        write_axes = write_axes || s != CommandAxes{}.Quantity[static_cast<size_t>(q)] ||
                     !Read_Ini(AxesSection, Axis_Key(c, q, AxisKey::Axis)).empty();
    });
    if (write_axes) {
        For_Each_Steered_Quantity([&](int c, int q) {
            const AxisSetting& s = config.JoyAxes[static_cast<size_t>(c)].Quantity[static_cast<size_t>(q)];
            const bool calibrated = s.Calibrated();
            // The axis is written numbered from 1. An uncalibrated travel is written as 0 and 0.
            const std::pair<AxisKey, int32_t> fields[] = {
                {AxisKey::Axis, s.Axis + 1},
                {AxisKey::Inversion, s.Inverted ? 1 : 0},
                {AxisKey::DeadZone, s.DeadZone},
                {AxisKey::TravelMin, calibrated ? s.TravelMin : 0},
                {AxisKey::TravelMax, calibrated ? s.TravelMax : 0},
            };
            for (const auto& [what, value] : fields)
                entries.push_back(
                    {AxesSection, keys.emplace_back(Axis_Key(c, q, what)), values.emplace_back(Number_To_Text(value))});
        });
    }
    // Command keys come first and axis keys after them, all in this single write.
    return Write_Ini_Entries(entries);
}

std::array<CommandAxes, 4> Read_Axis_Settings()
{
    std::array<CommandAxes, 4> axes{};
    For_Each_Steered_Quantity([&](int c, int q) {
        AxisSetting& s = axes[static_cast<size_t>(c)].Quantity[static_cast<size_t>(q)];
        const auto read = [&](AxisKey what, int32_t lo, int32_t hi) {
            return Whole_In(Read_Ini(AxesSection, Axis_Key(c, q, what)), lo, hi);
        };
        // The file's number is 1-based, so "3" gives axis 2. A missing or out-of-range value
        // yields s.Axis + 1 - 1, which leaves the default axis.
        s.Axis = static_cast<int16_t>(read(AxisKey::Axis, 1, MaxJoyAxes).value_or(s.Axis + 1) - 1);
        s.Inverted = read(AxisKey::Inversion, 0, 1).value_or(0) == 1;
        s.DeadZone = static_cast<int16_t>(read(AxisKey::DeadZone, 0, MaxDeadZone).value_or(0));
        const auto min = read(AxisKey::TravelMin, 0, JoyPositionTop);
        const auto max = read(AxisKey::TravelMax, 0, JoyPositionTop);
        // The travel is taken only when both ends are valid and min < max. Stored zeros, as
        // written for an uncalibrated travel, keep the default.
        if (min && max && *min < *max) {
            s.TravelMin = *min;
            s.TravelMax = *max;
        }
    });
    return axes;
}

}  // namespace kelvo
