// The state that outlives a test, shared by the windows for the whole run of
// the program: the test chosen on the menu, the command configuration with the
// joystick tables, and the skin. The types of what a single test works on (the
// indicators and the thumb button, the memory of the sampling) are declared
// here too, but their instances belong to the test run or the options
// try-out that uses them, as the record does (FinishedRun.h).
//
// The program holds one Divers, built in main() and handed by reference to
// the windows; each routine takes the parts it uses. A test builds its own.
// Everything here is touched only from the user-interface thread. Tables
// indexed by command number use indexes 1 to 3; index 0 is unused so that the
// code reads like the command numbers the windows show.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "common/AxisSettings.h"

namespace kelvo {

// Device codes: the position of the device in the options dialog's lists.
// The settings keep them as plain numbers (CommandDevice, DeviceChoice), which
// Is_Device_Code checks.
enum DeviceCode : int16_t {
    DeviceNone = 0,
    DeviceMouse = 1,
    DeviceKeyboard = 2,
    DeviceJoystick1 = 3,  // joystick id 0; codes 3 to 6 are ids 0 to 3
    DeviceJoystick4 = 6,
};

// A code of the device lists, none included.
constexpr bool Is_Device_Code(int16_t code)
{
    return code >= DeviceNone && code <= DeviceJoystick4;
}

// A code of one of the four joysticks.
constexpr bool Is_Joystick_Device(int16_t code)
{
    return code >= DeviceJoystick1 && code <= DeviceJoystick4;
}

// The code of joystick `id`. REQUIRES: id <= 3.
constexpr DeviceCode Joystick_Device(unsigned id)
{
    return static_cast<DeviceCode>(DeviceJoystick1 + static_cast<int>(id));
}

// The joystick id (0 to 3) of a joystick's code; any other code gives the
// nearest id, so that the result always indexes the joystick tables.
constexpr unsigned Joystick_Id(int16_t code)
{
    return static_cast<unsigned>(std::clamp(code - DeviceJoystick1, 0, 3));
}

// Joystick statuses, column 0 of JoystickStatus.
enum : int16_t {
    JoyAbsent = 0,
    JoyWorking = 1,
    JoyUnplugged = 2,
    JoyNoDriver = 3,
};

// The device and sensitivity of each command, the gains derived from them,
// the axes each command reads on a joystick, and the joystick tables of the
// probe.
struct CommandConfig {
    std::array<int16_t, 4> CommandDevice{};
    std::array<float, 4> CommandSensitivity{};
    std::array<float, 4> CommandGain{};
    // Which axes steer each command's quantities on a joystick, [1..3].
    std::array<CommandAxes, 4> JoyAxes{};

    // Written by Detect_Joysticks, at start-up and again whenever a joystick
    // is plugged in or pulled out. JoystickStatus[code][0] is the status of
    // device `code` (0 to 6), JoystickStatus[code][1] the number of buttons
    // of a joystick row; the axis ranges are by joystick id 0..3.
    int16_t JoystickStatus[7][2]{};
    std::array<int32_t, 4> JoyXMin{}, JoyXMax{}, JoyYMin{}, JoyYMax{};
    // Every axis of each joystick, by id and axis: how many it has and the
    // range of each, axes 0 and 1 being X and Y (the ranges above).
    std::array<int16_t, 4> JoyAxisCount{};
    int32_t JoyAxisMin[4][MaxJoyAxes]{};
    int32_t JoyAxisMax[4][MaxJoyAxes]{};
};

// Derives CommandGain from CommandDevice and CommandSensitivity.
void Compute_Gains(CommandConfig& config);

// A joystick code whose joystick the last probe did not find: its entry
// in the device lists is "-vide-", and it is stored as no device.
bool Empty_Joystick_Entry(const CommandConfig& config, int16_t code);

// What the commands steer: the indicators, 0 being the reference mark, and
// the pending thumb-button event. Each test and each try-out has its own,
// all 0 when it begins.
struct IndicatorState {
    float Indic1Tilt = 0;    // -0.5 .. 0.5
    float Indic1Height = 0;  // -70 .. 70
    float Indic2Height = 0;  // -70 .. 70
    float Indic3Offset = 0;  // -70 .. 70
    // 0 none, 1 command 2 (left hand), 2 command 1 (right hand).
    int16_t FireButton = 0;
};

struct PointF {
    float X = 0;
    float Y = 0;
};

struct JOYINFO {
    uint32_t wXpos = 0;
    uint32_t wYpos = 0;
    uint32_t wZpos = 0;
    uint32_t wButtons = 0;
};

// A joystick's extended position: every axis and every button.
struct JOYINFOEX {
    uint32_t dwAxes = 0;  // how many axes the joystick has, at most MaxJoyAxes
    // Positions in 0 .. 65535 by axis (0 X, 1 Y, 2 Z, then the others in the
    // order the joystick lists them); an axis it does not have reads 32768.
    std::array<uint32_t, MaxJoyAxes> dwPos{};
    uint32_t dwButtons = 0;  // bit n set while button n + 1 is held
};

// What the sampling of the commands keeps from one sample to the next, for one
// test or one try-out: it begins as the program's first test began, the
// cursor at (0, 0) and the joysticks' readings 0.
struct SamplingMemory {
    PointF LastMouse;
    PointF MouseDelta;
    // By command [1..3], for its X and Y quantities: the position of the axis
    // that steers each, as the sampling takes it, and its movement.
    std::array<float, 4> JoyPrevX{}, JoyPrevY{}, JoyDeltaX{}, JoyDeltaY{};
    JOYINFOEX JoyInfo;

    // The keyboard moves its indicators by a rate, not by a fixed step per
    // sample: each sample counts the milliseconds since the previous one.
    // LastSampleTick is valid only while SampleClockValid; the options
    // try-out clears it so that the time spent in the dialog is not counted.
    uint32_t LastSampleTick = 0;
    bool SampleClockValid = false;
};

// The current skin, 1 "Air" or 2 "Terre", and the colour table of both
// [skin 1..2][slot 1..9].
struct Skin {
    int16_t SkinType = 0;
    uint32_t SkinColors[3][10]{};
};

// What outlives a test, as one instance. Zero when built, like the program
// at its start.
struct Divers {
    Divers() = default;
    Divers(const Divers&) = delete;
    Divers& operator=(const Divers&) = delete;

    // The test chosen on the menu: 1 for "Epreuve 1", 2 for "Epreuve 2".
    int16_t NumEpreuve = 0;
    CommandConfig commands;
    Skin skin;
};

}  // namespace kelvo
