#include "commands/ReadCommands.h"

#include <algorithm>
#include <cmath>
#include <optional>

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

// How one quantity of a command reads its joystick: the axis, the travel it
// is scaled to, and what is done to the reading.
struct AxisReading {
    size_t axis = 0;           // below MaxJoyAxes
    int32_t min = 0, max = 0;  // the calibrated travel, else the axis's range
    const AxisSetting* setting = nullptr;

    float Divisor() const { return AxisDivisor(min, max); }

    // The position the sampling rule takes. With the default setting it is
    // the reading itself; a calibrated travel bounds it, inversion mirrors it
    // within the travel, and a dead zone holds it at the centre until the
    // reading leaves the zone, the rest of the travel stretched so that its
    // ends still count in full.
    float Position(const JOYINFOEX& info) const
    {
        float p = static_cast<float>(info.dwPos[axis]);
        const AxisSetting& s = *setting;
        if (!s.Calibrated() && !s.Inverted && s.DeadZone <= 0)
            return p;
        const float lo = static_cast<float>(min);
        const float hi = static_cast<float>(max);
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
};

AxisReading Reading_Of(const CommandConfig& config, size_t c, int quantity, unsigned id)
{
    AxisReading r;
    r.setting = &config.JoyAxes[c].Quantity[static_cast<size_t>(quantity)];
    r.axis = static_cast<size_t>(std::clamp<int>(r.setting->Axis, 0, MaxJoyAxes - 1));
    if (r.setting->Calibrated()) {
        r.min = r.setting->TravelMin;
        r.max = r.setting->TravelMax;
    } else {
        r.min = config.JoyAxisMin[id][r.axis];
        r.max = config.JoyAxisMax[id][r.axis];
    }
    return r;
}

unsigned JoystickId(int16_t device)
{
    return static_cast<unsigned>(device - DeviceJoystick1);
}

// Reads command `c`'s joystick into its memories: the positions of the axes
// that steer its X and Y quantities and their movements, and gives those
// movements in indicator units. Nothing when the query failed: the command
// then counts no movement and no button for this sample.
std::optional<PointF> JoystickMove(Joysticks& joysticks, const CommandConfig& config, size_t c, int16_t device,
                                   float gain, SamplingMemory& m)
{
    const unsigned id = JoystickId(device);
    if (joysticks.joyGetPosEx(id, m.JoyInfo) != JOYERR_NOERROR)
        return std::nullopt;
    const AxisReading x = Reading_Of(config, c, QuantityX, id);
    const AxisReading y = Reading_Of(config, c, QuantityY, id);
    const float px = x.Position(m.JoyInfo);
    const float py = y.Position(m.JoyInfo);
    m.JoyDeltaX[c] = (px - m.JoyPrevX[c]) / gain;
    m.JoyDeltaY[c] = (py - m.JoyPrevY[c]) / gain;
    m.JoyPrevX[c] = px;
    m.JoyPrevY[c] = py;
    return PointF{m.JoyDeltaX[c] / x.Divisor(), m.JoyDeltaY[c] / y.Divisor()};
}

// The device a command is sampled from. A gain not above zero (the gains not
// computed yet) would divide by zero and leave the indicators not-a-number
// for good: such a command is not sampled.
int16_t SampledDevice(const CommandConfig& config, size_t c)
{
    return config.CommandGain[c] > 0 ? config.CommandDevice[c] : static_cast<int16_t>(DeviceNone);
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

void Read_Commands(InputServices& input, uint32_t now, const CommandConfig& config, IndicatorState& ind,
                   SamplingMemory& m)
{
    KeyPointer& keys = input.keys;
    const float steps = KeyboardSteps(now, m);

    const int32_t x = Cursor_X(keys);
    const int32_t y = Cursor_Y(keys);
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
    } else if (IsJoystick(d1)) {
        if (const auto move = JoystickMove(input.joysticks, config, 1, d1, g1, m)) {
            ind.Indic1Height -= move->Y;
            ind.Indic1Tilt += move->X / 100;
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
    } else if (IsJoystick(d2)) {
        if (const auto move = JoystickMove(input.joysticks, config, 2, d2, g2, m)) {
            ind.Indic2Height -= move->Y;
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
    } else if (IsJoystick(d3)) {
        if (const auto move = JoystickMove(input.joysticks, config, 3, d3, g3, m))
            ind.Indic3Offset += move->X;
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
