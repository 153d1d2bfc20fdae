// The state shared by all windows for the whole run of the program.
//
// Everything here is plain global data, touched only from the user-interface
// thread. Tables indexed by command number use indexes 1 to 3; index 0 is
// unused so that the code reads like the command numbers the windows show.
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

// The test chosen on the menu: 1 for "Epreuve 1", 2 for "Epreuve 2".
extern int16_t NumEpreuve;

// Command configuration, [1..3].
extern std::array<int16_t, 4> CommandDevice;
extern std::array<float, 4> CommandSensitivity;
extern std::array<float, 4> CommandGain;

// Working copies of the options dialog, [1..3].
extern std::array<int16_t, 4> DeviceChoice;
extern std::array<float, 4> SensitivityChoice;
struct SavedCommand {
    float device = 0;
    float sensitivity = 0;
};
extern std::array<SavedCommand, 4> SavedCommandConfig;

// Joystick tables, written once by Detect_Joysticks.
// JoystickStatus[code][0] is the status of device `code` (0 to 6),
// JoystickStatus[code][1] the number of buttons of a joystick row.
extern int16_t JoystickStatus[7][2];
extern std::array<int32_t, 4> JoyXMin, JoyXMax, JoyYMin, JoyYMax;  // by joystick id 0..3

// Indicator state; 0 is the reference mark.
extern float Indic1Tilt;    // -0.5 .. 0.5
extern float Indic1Height;  // -70 .. 70
extern float Indic2Height;  // -70 .. 70
extern float Indic3Offset;  // -70 .. 70

// Pending thumb-button event: 0 none, 1 command 2 (left hand), 2 command 1 (right hand).
extern int16_t FireButton;

// Sampling memory kept between two samples of the commands.
struct PointF {
    float X = 0;
    float Y = 0;
};
extern PointF LastMouse;
extern PointF MouseDelta;
extern std::array<float, 4> JoyPrevX, JoyPrevY, JoyDeltaX, JoyDeltaY;  // [1..3]

struct JOYINFO {
    uint32_t wXpos = 0;
    uint32_t wYpos = 0;
    uint32_t wZpos = 0;
    uint32_t wButtons = 0;
};
extern JOYINFO JoyInfo;

// The keyboard moves its indicators by a rate, not by a fixed step per sample:
// each sample counts the milliseconds since the previous one. LastSampleTick is
// valid only while SampleClockValid; the test set-up and the options try-out
// clear it so that the idle time before them is not counted.
extern uint32_t LastSampleTick;
extern bool SampleClockValid;

// Current skin, 1 "Air" or 2 "Terre", and its colour table [skin 1..2][slot 1..9].
extern int16_t SkinType;
extern uint32_t SkinColors[3][10];

// The record of the current test and its row cursor.
extern TestRecord Record;
extern int32_t SampleIndex;

// Derives CommandGain from CommandDevice and CommandSensitivity.
void Compute_Gains();

// Puts every piece of shared state back to its program-start value (zero).
// Used by the tests; the program itself never needs it.
void Reset_Shared_State();

}  // namespace kelvo
