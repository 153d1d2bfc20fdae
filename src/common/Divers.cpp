#include "common/Divers.h"

namespace kelvo {

int16_t NumEpreuve = 0;

std::array<int16_t, 4> CommandDevice{};
std::array<float, 4> CommandSensitivity{};
std::array<float, 4> CommandGain{};

std::array<int16_t, 4> DeviceChoice{};
std::array<float, 4> SensitivityChoice{};
std::array<SavedCommand, 4> SavedCommandConfig{};

int16_t JoystickStatus[7][2]{};
std::array<int32_t, 4> JoyXMin{}, JoyXMax{}, JoyYMin{}, JoyYMax{};

float Indic1Tilt = 0;
float Indic1Height = 0;
float Indic2Height = 0;
float Indic3Offset = 0;

int16_t FireButton = 0;

PointF LastMouse;
PointF MouseDelta;
std::array<float, 4> JoyPrevX{}, JoyPrevY{}, JoyDeltaX{}, JoyDeltaY{};
JOYINFO JoyInfo;

uint32_t LastSampleTick = 0;
bool SampleClockValid = false;

int16_t SkinType = 0;
uint32_t SkinColors[3][10]{};

TestRecord Record;
int32_t SampleIndex = 0;

void Compute_Gains()
{
    for (int i = 1; i <= 3; ++i) {
        const float s = CommandSensitivity[i];
        switch (CommandDevice[i]) {
        case DeviceMouse:
            CommandGain[i] = (21 - s) * 25;
            break;
        case DeviceKeyboard:
            CommandGain[i] = s;
            break;
        case 3:
        case 4:
        case 5:
        case 6:
            CommandGain[i] = (21 - s) * 0.5f;
            break;
        default:  // none: the command is not sampled, its gain stays as it was
            break;
        }
    }
}

void Reset_Shared_State()
{
    NumEpreuve = 0;
    CommandDevice = {};
    CommandSensitivity = {};
    CommandGain = {};
    DeviceChoice = {};
    SensitivityChoice = {};
    SavedCommandConfig = {};
    for (auto& row : JoystickStatus)
        row[0] = row[1] = 0;
    JoyXMin = JoyXMax = JoyYMin = JoyYMax = {};
    Indic1Tilt = Indic1Height = Indic2Height = Indic3Offset = 0;
    FireButton = 0;
    LastMouse = {};
    MouseDelta = {};
    JoyPrevX = JoyPrevY = JoyDeltaX = JoyDeltaY = {};
    JoyInfo = {};
    LastSampleTick = 0;
    SampleClockValid = false;
    SkinType = 0;
    for (auto& skin : SkinColors)
        for (auto& c : skin)
            c = 0;
    Record.Clear();
    SampleIndex = 0;
}

}  // namespace kelvo
