// One of SDL's virtual joysticks, for the tests of the real joystick service:
// plugged in on construction, moved and pressed by hand, pulled out on demand.
// Tests that build one run on any machine, with or without real joysticks.
#pragma once

#include <SDL2/SDL.h>

#include <cstdlib>

namespace kelvo {

// Makes SDL see only what a headless machine has: no HID drivers of its own,
// and readings whatever window has the focus. Call before SDL starts.
inline void Quiet_Sdl_Joysticks()
{
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    setenv("SDL_JOYSTICK_HIDAPI", "0", 1);
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
}

class VirtualJoystick {
public:
    explicit VirtualJoystick(int axes = 3, int buttons = 4)
    {
        Quiet_Sdl_Joysticks();
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
            return;
        started_ = true;
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, axes, buttons, 0);
        if (index < 0)
            return;
        handle_ = SDL_JoystickOpen(index);
        if (handle_)
            instance_ = SDL_JoystickInstanceID(handle_);
    }
    ~VirtualJoystick()
    {
        Unplug();
        if (started_)
            SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    VirtualJoystick(const VirtualJoystick&) = delete;
    VirtualJoystick& operator=(const VirtualJoystick&) = delete;

    bool Plugged() const { return handle_ != nullptr; }

    // Its device index now, or -1 once pulled out.
    int DeviceIndex() const
    {
        for (int i = 0; handle_ && i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == instance_)
                return i;
        return -1;
    }

    // value in SDL's -32768 .. 32767
    void SetAxis(int axis, int value) { SDL_JoystickSetVirtualAxis(handle_, axis, static_cast<Sint16>(value)); }
    void SetButton(int button, bool down)
    {
        SDL_JoystickSetVirtualButton(handle_, button, down ? SDL_PRESSED : SDL_RELEASED);
    }

    void Unplug()
    {
        if (!handle_)
            return;
        const int index = DeviceIndex();
        SDL_JoystickClose(handle_);
        handle_ = nullptr;
        if (index >= 0)
            SDL_JoystickDetachVirtual(index);
    }

private:
    bool started_ = false;
    SDL_Joystick* handle_ = nullptr;
    SDL_JoystickID instance_ = -1;
};

}  // namespace kelvo
