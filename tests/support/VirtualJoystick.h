// One of SDL's virtual joysticks, for the tests of the real joystick service:
// plugged in on construction, moved and pressed by hand, pulled out on demand.
// Tests that build one run on any machine, with or without real joysticks.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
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

// Whether this SDL can make virtual joysticks of distinct models (product ids)
// and of a given type with the axes of a game pad.
inline constexpr bool VirtualModels = SDL_VERSION_ATLEAST(2, 24, 0);

class VirtualJoystick {
public:
    // A joystick of `axes` axes and `buttons` buttons. A `product` id other
    // than 0 makes it a model of its own (where VirtualModels; else ignored).
    explicit VirtualJoystick(int axes = 3, int buttons = 4, uint16_t product = 0,
                             SDL_JoystickType type = SDL_JOYSTICK_TYPE_UNKNOWN)
    {
        Quiet_Sdl_Joysticks();
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
            return;
        started_ = true;
        int index = -1;
#if SDL_VERSION_ATLEAST(2, 24, 0)
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = static_cast<Uint16>(type);
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.vendor_id = product ? 0x4B56 : 0;  // "KV"
        desc.product_id = product;
        if (type == SDL_JOYSTICK_TYPE_GAMECONTROLLER)
            desc.axis_mask = (1u << axes) - 1;
        index = SDL_JoystickAttachVirtualEx(&desc);
#else
        (void)product;
        index = SDL_JoystickAttachVirtual(type, axes, buttons, 0);
#endif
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

    bool Plugged() const
    {
        return handle_ != nullptr;
    }

    // Its device index now, or -1 once pulled out.
    int DeviceIndex() const
    {
        for (int i = 0; handle_ && i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == instance_)
                return i;
        return -1;
    }

    // value in SDL's -32768 .. 32767
    void SetAxis(int axis, int value)
    {
        SDL_JoystickSetVirtualAxis(handle_, axis, static_cast<Sint16>(value));
    }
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
