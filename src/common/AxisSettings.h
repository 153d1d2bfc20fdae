// Which joystick axis steers each quantity of a command, and how its readings
// are taken: mirrored, with a dead zone around the centre, or scaled to the
// travel a calibration recorded instead of the range the joystick reports.
//
// A command steers at most two quantities, named after the axes that steer
// them by default: X moves indicator 1's tilt and indicator 3, Y the heights of
// indicators 1 and 2. The defaults (axis X for X, axis Y for Y, nothing else)
// sample the plain X and Y readings.
#pragma once

#include <array>
#include <cstdint>

namespace kelvo {

// The axes of a joystick the program can read: positions beyond are ignored.
inline constexpr int MaxJoyAxes = 16;

// The widest dead zone, in percent of the travel from the centre to an end.
inline constexpr int16_t MaxDeadZone = 20;

// Positions and calibrated travels lie in 0 .. JoyPositionTop.
inline constexpr int32_t JoyPositionTop = 65535;

enum JoyQuantity : int {
    QuantityX = 0,  // indicator 1's tilt (command 1), indicator 3 (command 3)
    QuantityY = 1,  // the heights of indicators 1 (command 1) and 2 (command 2)
};

// Whether command 1 to 3 steers `quantity` (command 1 both, command 2 Y,
// command 3 X).
constexpr bool Command_Steers(int command, int quantity)
{
    return command == 1 || (command == 2 && quantity == QuantityY) || (command == 3 && quantity == QuantityX);
}

// A travel from min to max, in a joystick's positions.
struct AxisTravel {
    int32_t min = 0;
    int32_t max = 0;
};

struct AxisSetting {
    int16_t Axis = 0;  // 0 .. MaxJoyAxes - 1; 0 is X, 1 is Y
    bool Inverted = false;
    int16_t DeadZone = 0;  // percent, 0 .. MaxDeadZone
    // The travel recorded by a calibration; none while TravelMax <= TravelMin.
    int32_t TravelMin = 0;
    int32_t TravelMax = 0;

    bool Calibrated() const { return TravelMax > TravelMin; }
    // Nothing done to the reading: no calibration, inversion or dead zone.
    bool Plain() const { return !Calibrated() && !Inverted && DeadZone <= 0; }
    bool operator==(const AxisSetting&) const = default;
};

// The settings of one command's quantities, [QuantityX] and [QuantityY].
struct CommandAxes {
    std::array<AxisSetting, 2> Quantity{AxisSetting{QuantityX}, AxisSetting{QuantityY}};

    bool operator==(const CommandAxes&) const = default;
};

}  // namespace kelvo
