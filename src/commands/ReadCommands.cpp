#include "commands/ReadCommands.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

namespace {

constexpr int RightGroup[] = {VK_NUMPAD0, VK_DECIMAL, VK_RETURN, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69};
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

// How many keyboard steps this sample stands for.
float KeyboardSteps(uint32_t now, SamplingMemory& memory)
{
    float ms = KeyboardStepMs;
    if (memory.SampleClockValid)
        ms = std::clamp(static_cast<float>(TickDiff(now, memory.LastSampleTick)), 0.0f, MaxKeyboardSampleMs);
    memory.LastSampleTick = now;
    memory.SampleClockValid = true;
    return ms / KeyboardStepMs;
}

// The divisor of a joystick axis: its travel / 200. An empty travel, left by a
// detection that never ran, counts as the 0 to 10 the detection would give it.
float AxisDivisor(int32_t min, int32_t max)
{
    const int64_t travel = static_cast<int64_t>(max) - min;
    return static_cast<float>(travel != 0 ? travel : 10) / 200.0f;
}

// Where a setting's axis is read. The settings only ever hold axes 0 to
// MaxJoyAxes - 1; the mask keeps any other value inside the tables.
size_t AxisIndex(const AxisSetting& s)
{
    static_assert((MaxJoyAxes & (MaxJoyAxes - 1)) == 0, "a power of two");
    return static_cast<uint16_t>(s.Axis) & (MaxJoyAxes - 1);
}

// Travel, Divisor and SampleJoystick run for every sample of every joystick
// command.

// The travel a setting's axis is scaled to: the calibrated one, else the
// range the probe found.
inline AxisTravel Travel(const CommandConfig& config, unsigned id, const AxisSetting& s)
{
    if (s.Calibrated())
        return {s.TravelMin, s.TravelMax};
    const size_t axis = AxisIndex(s);
    return {config.JoyAxisMin[id][axis], config.JoyAxisMax[id][axis]};
}

// A reading as a user's setting takes it: bounded by a calibrated travel,
// mirrored within the travel, and held at the centre within the dead zone,
// the rest of the travel stretched so that its ends still count in full.
float Adjusted(float p, const AxisSetting& s, AxisTravel travel)
{
    const float lo = static_cast<float>(travel.min);
    const float hi = static_cast<float>(travel.max);
    if (s.Calibrated())
        p = std::clamp(p, lo, hi);
    if (s.Inverted)
        p = lo + hi - p;
    if (s.DeadZone > 0) {
        const float zone = static_cast<float>(std::min(s.DeadZone, MaxDeadZone)) / 100;
        const float centre = (lo + hi) / 2;
        const float off = p - centre;
        const float dead = zone * std::abs(hi - lo) / 2;
        const float beyond = std::max(std::abs(off) - dead, 0.0f) / (1 - zone);
        p = centre + std::copysign(beyond, off);
    }
    return p;
}

// The divisor of quantity `quantity` of command `c`: the travel of its axis / 200.
inline float Divisor(const CommandConfig& config, size_t c, int quantity, unsigned id)
{
    const AxisTravel t = Travel(config, id, config.JoyAxes[c].Quantity[static_cast<size_t>(quantity)]);
    return AxisDivisor(t.min, t.max);
}

// Reads command `c`'s joystick into its memories: the positions of the axes
// that steer its X and Y quantities and their movements. False when the query
// failed: the command then counts no movement and no button for this sample.
inline bool SampleJoystick(Joysticks& joysticks, const CommandConfig& config, size_t c, unsigned id, float gain,
                           SamplingMemory& m)
{
    if (joysticks.joyGetPosEx(id, m.JoyInfo) != JOYERR_NOERROR)
        return false;
    // With the default settings the positions are the readings themselves.
    const AxisSetting& sx = config.JoyAxes[c].Quantity[QuantityX];
    const AxisSetting& sy = config.JoyAxes[c].Quantity[QuantityY];
    float px = static_cast<float>(m.JoyInfo.dwPos[AxisIndex(sx)]);
    float py = static_cast<float>(m.JoyInfo.dwPos[AxisIndex(sy)]);
    if (!sx.Plain())
        px = Adjusted(px, sx, Travel(config, id, sx));
    if (!sy.Plain())
        py = Adjusted(py, sy, Travel(config, id, sy));
    m.JoyDeltaX[c] = (px - m.JoyPrevX[c]) / gain;
    m.JoyDeltaY[c] = (py - m.JoyPrevY[c]) / gain;
    m.JoyPrevX[c] = px;
    m.JoyPrevY[c] = py;
    return true;
}

// The device a command is sampled from. A gain not above zero (the gains not
// computed yet) would divide by zero and leave the indicators not-a-number
// for good: such a command is not sampled.
int16_t SampledDevice(const CommandConfig& config, size_t c)
{
    return config.CommandGain[c] > 0 ? config.CommandDevice[c] : static_cast<int16_t>(DeviceNone);
}

void Clamp(float& v, float limit)
{
    if (-limit > v)
        v = -limit;
    else if (v > limit)
        v = limit;
}

}  // namespace

bool Left_Button(KeyPointer& keys)
{
    return (keys.GetAsyncKeyState(VK_LBUTTON) & KeyHeldBit) != 0;
}

bool Right_Button(KeyPointer& keys)
{
    return (keys.GetAsyncKeyState(VK_RBUTTON) & KeyHeldBit) != 0;
}

void Read_Commands(InputServices& input, uint32_t now, const CommandConfig& config, IndicatorState& ind,
                   SamplingMemory& m)
{
    KeyPointer& keys = input.keys;
    const float steps = KeyboardSteps(now, m);

    const auto [x, y] = keys.GetCursorPos();
    m.MouseDelta = {static_cast<float>(x) - m.LastMouse.X, static_cast<float>(y) - m.LastMouse.Y};

    const float g1 = config.CommandGain[1];
    const float g2 = config.CommandGain[2];
    const float g3 = config.CommandGain[3];

    // Command 1: the stick in the right hand.
    const int16_t d1 = SampledDevice(config, 1);
    if (d1 == DeviceMouse) {
        ind.Indic1Height -= m.MouseDelta.Y / g1;
        ind.Indic1Tilt += m.MouseDelta.X / g1 / 100;
        if (Left_Button(keys))
            ind.FireButton = 2;
    } else if (d1 == DeviceKeyboard) {
        if (Pressed(keys, VK_SHIFT))
            ind.FireButton = 2;
        if (Pressed(keys, VK_LEFT))
            ind.Indic1Tilt -= g1 / 200000 * steps;
        if (Pressed(keys, VK_RIGHT))
            ind.Indic1Tilt += g1 / 200000 * steps;
        if (Pressed(keys, VK_UP))
            ind.Indic1Height += g1 / 2000 * steps;
        if (Pressed(keys, VK_DOWN))
            ind.Indic1Height -= g1 / 2000 * steps;
    } else if (Is_Joystick_Device(d1)) {
        const unsigned id = Joystick_Id(d1);
        if (SampleJoystick(input.joysticks, config, 1, id, g1, m)) {
            ind.Indic1Height -= m.JoyDeltaY[1] / Divisor(config, 1, QuantityY, id);
            ind.Indic1Tilt += m.JoyDeltaX[1] / Divisor(config, 1, QuantityX, id) / 100;
            if (m.JoyInfo.dwButtons > 0)
                ind.FireButton = 2;
        }
    }

    // Command 2: the lever in the left hand.
    const int16_t d2 = SampledDevice(config, 2);
    if (d2 == DeviceMouse) {
        ind.Indic2Height -= m.MouseDelta.Y / g2;
        if (Right_Button(keys))
            ind.FireButton = 1;
    } else if (d2 == DeviceKeyboard) {
        if (Pressed(keys, 'W'))
            ind.FireButton = 1;
        if (Pressed(keys, 'Q'))
            ind.Indic2Height -= g2 / 1000 * steps;
        if (Pressed(keys, 'A'))
            ind.Indic2Height += g2 / 1000 * steps;
    } else if (Is_Joystick_Device(d2)) {
        const unsigned id = Joystick_Id(d2);
        if (SampleJoystick(input.joysticks, config, 2, id, g2, m)) {
            ind.Indic2Height -= m.JoyDeltaY[2] / Divisor(config, 2, QuantityY, id);
            if (m.JoyInfo.dwButtons > 0)
                ind.FireButton = 1;
        }
    }

    // Command 3: the pedals; no button.
    const int16_t d3 = SampledDevice(config, 3);
    if (d3 == DeviceMouse) {
        ind.Indic3Offset += m.MouseDelta.X / g3;
    } else if (d3 == DeviceKeyboard) {
        if (AnyPressed(keys, RightGroup))
            ind.Indic3Offset += g3 / 1000 * steps;
        if (AnyPressed(keys, LeftGroup))
            ind.Indic3Offset -= g3 / 1000 * steps;
    } else if (Is_Joystick_Device(d3)) {
        const unsigned id = Joystick_Id(d3);
        if (SampleJoystick(input.joysticks, config, 3, id, g3, m))
            ind.Indic3Offset += m.JoyDeltaX[3] / Divisor(config, 3, QuantityX, id);
    }

    Clamp(ind.Indic1Tilt, 0.5f);
    Clamp(ind.Indic1Height, 70);
    Clamp(ind.Indic3Offset, 70);
    Clamp(ind.Indic2Height, 70);

    // Keep the cursor on the screen, away from its edges.
    const ScreenArea screen = keys.Screen();
    const bool inside = x > screen.Left && x <= screen.Left + screen.Width - 2 && y > screen.Top &&
                        y <= screen.Top + screen.Height - 2;
    if (inside) {
        m.LastMouse = {static_cast<float>(x), static_cast<float>(y)};
    } else {
        keys.SetCursorPos(screen.CentreX(), screen.CentreY());
        m.LastMouse = {static_cast<float>(screen.CentreX()), static_cast<float>(screen.CentreY())};
    }
}

}  // namespace kelvo
