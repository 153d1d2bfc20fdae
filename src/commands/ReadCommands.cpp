#include "commands/ReadCommands.h"

#include <algorithm>

#include "common/Divers.h"

namespace kelvo {

namespace {

constexpr int RightGroup[] = {VK_NUMPAD0, VK_DECIMAL, VK_RETURN, 0x61, 0x62, 0x63,
                              0x64,       0x65,       0x66,      0x67, 0x68, 0x69};
constexpr int LeftGroup[] = {'R', 'T', 'Y', 'U', 'D', 'F', 'G', 'H', 'J', 'C', 'V', 'B', 'N', VK_SPACE};

bool Pressed(KeyPointer& keys, int vk)
{
    return keys.GetAsyncKeyState(vk) != 0;
}

// Any key of the group counts as pressed; every key is asked, so that each
// one's "pressed since" report is cleared the same way on every sample.
template <size_t N>
bool AnyPressed(KeyPointer& keys, const int (&group)[N])
{
    bool any = false;
    for (int vk : group)
        any = Pressed(keys, vk) || any;
    return any;
}

// How many historical keyboard steps this sample stands for.
float KeyboardSteps(Clock& clock)
{
    const uint32_t now = clock.GetTickCount();
    float ms = KeyboardStepMs;
    if (SampleClockValid)
        ms = std::clamp(static_cast<float>(TickDiff(now, LastSampleTick)), 0.0f, MaxKeyboardSampleMs);
    LastSampleTick = now;
    SampleClockValid = true;
    return ms / KeyboardStepMs;
}

// Reads command `c`'s joystick into its memories. False when the query failed:
// the command then counts no movement and no button for this sample.
bool SampleJoystick(Joysticks& joysticks, int c, unsigned id)
{
    if (joysticks.joyGetPos(id, JoyInfo) != JOYERR_NOERROR)
        return false;
    const float g = CommandGain[c];
    JoyDeltaX[c] = (static_cast<float>(JoyInfo.wXpos) - JoyPrevX[c]) / g;
    JoyDeltaY[c] = (static_cast<float>(JoyInfo.wYpos) - JoyPrevY[c]) / g;
    JoyPrevX[c] = static_cast<float>(JoyInfo.wXpos);
    JoyPrevY[c] = static_cast<float>(JoyInfo.wYpos);
    return true;
}

// The divisor of a joystick axis: its travel / 200. An empty travel, left by a
// detection that never ran, counts as the 0 to 10 the detection would give it.
float AxisDivisor(int32_t min, int32_t max)
{
    const int64_t travel = static_cast<int64_t>(max) - min;
    return static_cast<float>(travel != 0 ? travel : 10) / 200.0f;
}

float RangeX(unsigned id)
{
    return AxisDivisor(JoyXMin[id], JoyXMax[id]);
}

float RangeY(unsigned id)
{
    return AxisDivisor(JoyYMin[id], JoyYMax[id]);
}

// The device a command is sampled from. A gain not above zero (the gains not
// computed yet) would divide by zero and leave the indicators not-a-number
// for good: such a command is not sampled.
int16_t SampledDevice(int c)
{
    return CommandGain[c] > 0 ? CommandDevice[c] : static_cast<int16_t>(DeviceNone);
}

unsigned JoystickId(int16_t device)
{
    return static_cast<unsigned>(device - DeviceJoystick1);
}

bool IsJoystick(int16_t device)
{
    return device >= DeviceJoystick1 && device <= DeviceJoystick4;
}

void Clamp(float& v, float limit)
{
    if (-limit > v)
        v = -limit;
    else if (v > limit)
        v = limit;
}

}  // namespace

int32_t Cursor_X(KeyPointer& keys)
{
    return keys.GetCursorPos().X;
}

int32_t Cursor_Y(KeyPointer& keys)
{
    return keys.GetCursorPos().Y;
}

bool Left_Button(KeyPointer& keys)
{
    return (keys.GetAsyncKeyState(VK_LBUTTON) & KeyHeldBit) != 0;
}

bool Right_Button(KeyPointer& keys)
{
    return (keys.GetAsyncKeyState(VK_RBUTTON) & KeyHeldBit) != 0;
}

void Read_Commands(InputServices& input)
{
    KeyPointer& keys = input.keys;
    const float steps = KeyboardSteps(input.clock);

    const int32_t x = Cursor_X(keys);
    const int32_t y = Cursor_Y(keys);
    MouseDelta = {static_cast<float>(x) - LastMouse.X, static_cast<float>(y) - LastMouse.Y};

    const float g1 = CommandGain[1];
    const float g2 = CommandGain[2];
    const float g3 = CommandGain[3];

    // Command 1: the stick in the right hand.
    const int16_t d1 = SampledDevice(1);
    if (d1 == DeviceMouse) {
        Indic1Height -= MouseDelta.Y / g1;
        Indic1Tilt += MouseDelta.X / g1 / 100;
        if (Left_Button(keys))
            FireButton = 2;
    } else if (d1 == DeviceKeyboard) {
        if (Pressed(keys, VK_SHIFT))
            FireButton = 2;
        if (Pressed(keys, VK_LEFT))
            Indic1Tilt -= g1 / 200000 * steps;
        if (Pressed(keys, VK_RIGHT))
            Indic1Tilt += g1 / 200000 * steps;
        if (Pressed(keys, VK_UP))
            Indic1Height += g1 / 2000 * steps;
        if (Pressed(keys, VK_DOWN))
            Indic1Height -= g1 / 2000 * steps;
    } else if (IsJoystick(d1)) {
        const unsigned id = JoystickId(d1);
        if (SampleJoystick(input.joysticks, 1, id)) {
            Indic1Height -= JoyDeltaY[1] / RangeY(id);
            Indic1Tilt += JoyDeltaX[1] / RangeX(id) / 100;
            if (JoyInfo.wButtons > 0)
                FireButton = 2;
        }
    }

    // Command 2: the lever in the left hand.
    const int16_t d2 = SampledDevice(2);
    if (d2 == DeviceMouse) {
        Indic2Height -= MouseDelta.Y / g2;
        if (Right_Button(keys))
            FireButton = 1;
    } else if (d2 == DeviceKeyboard) {
        if (Pressed(keys, 'W'))
            FireButton = 1;
        if (Pressed(keys, 'Q'))
            Indic2Height -= g2 / 1000 * steps;
        if (Pressed(keys, 'A'))
            Indic2Height += g2 / 1000 * steps;
    } else if (IsJoystick(d2)) {
        const unsigned id = JoystickId(d2);
        if (SampleJoystick(input.joysticks, 2, id)) {
            Indic2Height -= JoyDeltaY[2] / RangeY(id);
            if (JoyInfo.wButtons > 0)
                FireButton = 1;
        }
    }

    // Command 3: the pedals; no button.
    const int16_t d3 = SampledDevice(3);
    if (d3 == DeviceMouse) {
        Indic3Offset += MouseDelta.X / g3;
    } else if (d3 == DeviceKeyboard) {
        if (AnyPressed(keys, RightGroup))
            Indic3Offset += g3 / 1000 * steps;
        if (AnyPressed(keys, LeftGroup))
            Indic3Offset -= g3 / 1000 * steps;
    } else if (IsJoystick(d3)) {
        const unsigned id = JoystickId(d3);
        if (SampleJoystick(input.joysticks, 3, id))
            Indic3Offset += JoyDeltaX[3] / RangeX(id);
    }

    Clamp(Indic1Tilt, 0.5f);
    Clamp(Indic1Height, 70);
    Clamp(Indic3Offset, 70);
    Clamp(Indic2Height, 70);

    // Keep the cursor on the screen, away from its edges.
    const ScreenArea screen = keys.Screen();
    const bool inside = x > screen.Left && x <= screen.Left + screen.Width - 2 && y > screen.Top &&
                        y <= screen.Top + screen.Height - 2;
    if (inside) {
        LastMouse = {static_cast<float>(x), static_cast<float>(y)};
    } else {
        keys.SetCursorPos(screen.CentreX(), screen.CentreY());
        LastMouse = {static_cast<float>(screen.CentreX()), static_cast<float>(screen.CentreY())};
    }
}

}  // namespace kelvo
