#include "commands/DetectJoysticks.h"

#include <algorithm>
#include <cstdint>

namespace kelvo {

namespace {

int16_t StatusOf(uint32_t positionResult)
{
    switch (positionResult) {
    case JOYERR_NOERROR:
        return JoyWorking;
    case JOYERR_UNPLUGGED:
        return JoyUnplugged;
    case MMSYSERR_NODRIVER:
        return JoyNoDriver;
    default:
        return JoyAbsent;
    }
}

int32_t Reading(uint32_t value)
{
    return static_cast<int32_t>(std::min<uint32_t>(value, INT32_MAX));
}

// An axis that reports no travel gets 0 to 10.
void StoreRange(uint32_t reportedMin, uint32_t reportedMax, int32_t& min, int32_t& max)
{
    min = Reading(reportedMin);
    max = Reading(reportedMax);
    if (min == max) {
        min = 0;
        max = 10;
    }
}

// Every axis of joystick `id`: X and Y as the ranges above, the others from
// the extended capabilities; an axis it does not have gets 0 to 10 too.
void Store_Axes(Joysticks& joysticks, unsigned id, CommandConfig& config)
{
    JOYCAPSEX caps;
    if (joysticks.joyGetDevCapsEx(id, caps) != JOYERR_NOERROR)
        caps = {};
    const uint32_t count = std::min<uint32_t>(caps.wNumAxes, MaxJoyAxes);
    config.JoyAxisCount[id] = static_cast<int16_t>(count);
    int32_t(&min)[MaxJoyAxes] = config.JoyAxisMin[id];
    int32_t(&max)[MaxJoyAxes] = config.JoyAxisMax[id];
    for (uint32_t a = 0; a < MaxJoyAxes; ++a) {
        const JOYAXISCAPS axis = a < count ? caps.axes[a] : JOYAXISCAPS{};
        StoreRange(axis.wMin, axis.wMax, min[a], max[a]);
    }
    min[0] = config.JoyXMin[id];
    max[0] = config.JoyXMax[id];
    min[1] = config.JoyYMin[id];
    max[1] = config.JoyYMax[id];
}

}  // namespace

void Detect_Joysticks(Joysticks& joysticks, CommandConfig& config)
{
    config.JoystickStatus[DeviceNone][0] = JoyAbsent;
    config.JoystickStatus[DeviceMouse][0] = JoyWorking;
    config.JoystickStatus[DeviceKeyboard][0] = JoyWorking;

    for (unsigned id = 0; id < 4; ++id) {
        int16_t(&row)[2] = config.JoystickStatus[DeviceJoystick1 + id];
        JOYINFO position;
        row[0] = StatusOf(joysticks.joyGetPos(id, position));

        JOYCAPS caps;
        if (joysticks.joyGetDevCaps(id, caps) != JOYERR_NOERROR)
            caps = {};
        row[1] = static_cast<int16_t>(std::min<uint32_t>(caps.wNumButtons, INT16_MAX));
        StoreRange(caps.wXmin, caps.wXmax, config.JoyXMin[id], config.JoyXMax[id]);
        StoreRange(caps.wYmin, caps.wYmax, config.JoyYMin[id], config.JoyYMax[id]);
        Store_Axes(joysticks, id, config);
    }

    // A joystick the settings name but that is not plugged in when probed is
    // "non connecté", not "-vide-": it stays on the user's list and in the
    // settings when the options are confirmed.
    for (int command = 1; command <= 3; ++command) {
        const int16_t code = config.CommandDevice[static_cast<size_t>(command)];
        if (Is_Joystick_Device(code) && config.JoystickStatus[code][0] == JoyAbsent)
            config.JoystickStatus[code][0] = JoyUnplugged;
    }
}

bool Redetect_Joysticks(Joysticks& joysticks, CommandConfig& config, uint32_t& seen)
{
    const uint32_t changes = joysticks.joyDeviceChanges();
    if (changes == seen)
        return false;
    seen = changes;
    Detect_Joysticks(joysticks, config);
    return true;
}

}  // namespace kelvo
