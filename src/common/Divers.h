// The state that the windows share for the whole run of the program, grouped
// by what it is for: the command configuration, the indicators and the thumb
// button, the memory of the sampling, the record of the current test and the
// skin.
//
// The program holds one Divers, built in main() and handed by reference to
// the windows; each routine takes the parts it uses. A test builds its own.
// Everything here is touched only from the user-interface thread. Tables
// indexed by command number use indexes 1 to 3; index 0 is unused so that the
// code reads like the command numbers the windows show.
#pragma once

#include <array>
#include <cstdint>

#include "common/TestRecord.h"

namespace kelvo {

// Device codes: the position of the device in the options dialog's lists.
enum : int16_t {
    DeviceNone = 0,
    DeviceMouse = 1,
    DeviceKeyboard = 2,
    DeviceJoystick1 = 3,  // joystick id 0; codes 3 to 6 are ids 0 to 3
    DeviceJoystick4 = 6,
};

// Joystick statuses, column 0 of JoystickStatus.
enum : int16_t {
    JoyAbsent = 0,
    JoyWorking = 1,
    JoyUnplugged = 2,
    JoyNoDriver = 3,
};

// The device and sensitivity of each command, the gains derived from them,
// and the joystick tables of the start-up probe.
struct CommandConfig {
    std::array<int16_t, 4> CommandDevice{};
    std::array<float, 4> CommandSensitivity{};
    std::array<float, 4> CommandGain{};

    // Written once by Detect_Joysticks. JoystickStatus[code][0] is the status
    // of device `code` (0 to 6), JoystickStatus[code][1] the number of buttons
    // of a joystick row; the axis ranges are by joystick id 0..3.
    int16_t JoystickStatus[7][2]{};
    std::array<int32_t, 4> JoyXMin{}, JoyXMax{}, JoyYMin{}, JoyYMax{};
};

// Derives CommandGain from CommandDevice and CommandSensitivity.
void Compute_Gains(CommandConfig& config);

// A joystick code whose joystick the start-up probe did not find: its entry
// in the device lists is "-vide-", and it is stored as no device.
bool Empty_Joystick_Entry(const CommandConfig& config, int16_t code);

// What the commands steer: the indicators, 0 being the reference mark, and
// the pending thumb-button event.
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

// What the sampling of the commands keeps from one sample to the next.
struct SamplingMemory {
    PointF LastMouse;
    PointF MouseDelta;
    std::array<float, 4> JoyPrevX{}, JoyPrevY{}, JoyDeltaX{}, JoyDeltaY{};  // [1..3]
    JOYINFO JoyInfo;

    // The keyboard moves its indicators by a rate, not by a fixed step per
    // sample: each sample counts the milliseconds since the previous one.
    // LastSampleTick is valid only while SampleClockValid; the test set-up and
    // the options try-out clear it so that the idle time before them is not
    // counted.
    uint32_t LastSampleTick = 0;
    bool SampleClockValid = false;
};

// The current skin, 1 "Air" or 2 "Terre", and the colour table of both
// [skin 1..2][slot 1..9].
struct Skin {
    int16_t SkinType = 0;
    uint32_t SkinColors[3][10]{};
};

// Everything above, as one instance. Zero when built, like the program at
// its start.
struct Divers {
    Divers() = default;
    Divers(const Divers&) = delete;
    Divers& operator=(const Divers&) = delete;

    // The test chosen on the menu: 1 for "Epreuve 1", 2 for "Epreuve 2".
    int16_t NumEpreuve = 0;
    CommandConfig commands;
    IndicatorState indicators;
    SamplingMemory sampling;
    // The record of the current test, with its row cursor SampleIndex.
    TestRecord Record;
    Skin skin;
};

}  // namespace kelvo
