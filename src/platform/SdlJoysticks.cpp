#include "platform/SdlJoysticks.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

namespace kelvo {

namespace {

constexpr uint32_t AxisTop = 65535;
constexpr uint32_t AxisCentre = 32768;
constexpr int MaxButtons = 32;  // the width of wButtons

uint32_t AxisPosition(SDL_Joystick* joystick, int axes, int axis)
{
    if (axis >= axes)
        return AxisCentre;
    return static_cast<uint32_t>(SDL_JoystickGetAxis(joystick, axis) + 32768);
}

bool SameGuid(const SDL_JoystickGUID& a, const SDL_JoystickGUID& b)
{
    return std::memcmp(a.data, b.data, sizeof a.data) == 0;
}

}  // namespace

SdlJoysticks::SdlJoysticks()
{
    // SDL must not take Ctrl-C from the program, and must read the joysticks
    // although none of the program's windows is SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        return;
    started_ = true;
    // The state is read by polling; SDL's event queue is never used.
    SDL_JoystickEventState(SDL_IGNORE);
    const int count = std::min(SDL_NumJoysticks(), static_cast<int>(slots_.size()));
    for (int i = 0; i < count; ++i) {
        Slot& slot = slots_[static_cast<size_t>(i)];
        Open(slot, i);
        slot.known = slot.joystick != nullptr;
    }
}

SdlJoysticks::~SdlJoysticks()
{
    for (Slot& slot : slots_)
        Close(slot);
    if (started_)
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void SdlJoysticks::Open(Slot& slot, int deviceIndex)
{
    SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
    if (!joystick)
        return;
    slot.joystick = joystick;
    slot.guid = SDL_JoystickGetGUID(joystick);
    slot.axes = std::max(SDL_JoystickNumAxes(joystick), 0);
    slot.buttons = std::max(SDL_JoystickNumButtons(joystick), 0);

    JOYCAPS caps;
    caps.wMid = SDL_JoystickGetVendor(joystick);
    caps.wPid = SDL_JoystickGetProduct(joystick);
    if (const char* name = SDL_JoystickName(joystick))
        std::strncpy(caps.szPname, name, sizeof caps.szPname - 1);
    caps.wXmax = caps.wYmax = AxisTop;
    caps.wZmax = slot.axes > 2 ? AxisTop : 0;
    caps.wNumButtons = static_cast<uint32_t>(slot.buttons);
    slot.caps = caps;
}

void SdlJoysticks::Close(Slot& slot)
{
    if (slot.joystick)
        SDL_JoystickClose(slot.joystick);
    slot.joystick = nullptr;
}

bool SdlJoysticks::InUse(SDL_JoystickID instance) const
{
    return std::any_of(slots_.begin(), slots_.end(), [instance](const Slot& s) {
        return s.joystick && SDL_JoystickInstanceID(s.joystick) == instance;
    });
}

bool SdlJoysticks::Attached(Slot& slot)
{
    if (slot.joystick && SDL_JoystickGetAttached(slot.joystick))
        return true;
    Close(slot);
    // Pulled out: take it back when a joystick of the same model that no other
    // id holds is plugged in again.
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (InUse(SDL_JoystickGetDeviceInstanceID(i)) || !SameGuid(SDL_JoystickGetDeviceGUID(i), slot.guid))
            continue;
        Open(slot, i);
        return slot.joystick != nullptr;
    }
    return false;
}

uint32_t SdlJoysticks::joyGetPos(unsigned id, JOYINFO& info)
{
    if (!started_)
        return MMSYSERR_NODRIVER;
    if (id >= slots_.size() || !slots_[id].known)
        return JOYERR_PARMS;
    SDL_JoystickUpdate();
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
    Slot& slot = slots_[id];
    if (!Attached(slot))
        return JOYERR_UNPLUGGED;

    SDL_Joystick* j = slot.joystick;
    info.wXpos = AxisPosition(j, slot.axes, 0);
    info.wYpos = AxisPosition(j, slot.axes, 1);
    info.wZpos = slot.axes > 2 ? AxisPosition(j, slot.axes, 2) : 0;
    uint32_t buttons = 0;
    for (int b = 0; b < std::min(slot.buttons, MaxButtons); ++b)
        if (SDL_JoystickGetButton(j, b))
            buttons |= 1u << b;
    info.wButtons = buttons;
    return JOYERR_NOERROR;
}

uint32_t SdlJoysticks::joyGetDevCaps(unsigned id, JOYCAPS& caps)
{
    if (!started_)
        return MMSYSERR_NODRIVER;
    if (id >= slots_.size() || !slots_[id].known)
        return JOYERR_PARMS;
    caps = slots_[id].caps;
    return JOYERR_NOERROR;
}

}  // namespace kelvo
