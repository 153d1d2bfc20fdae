// The joysticks, through SDL's game-controller subsystem (for the names of a
// game pad's axes), or its joystick subsystem alone when that one cannot start;
// no SDL window, no SDL event loop, no SDL signal handlers.
//
// Joystick ids 0 to 3 are the first four devices SDL lists when the service
// starts. A device plugged in later takes the first id no joystick has had
// yet. One that is pulled out answers JOYERR_UNPLUGGED, and takes its id back
// when a joystick of the same model is plugged in again.
//
// Positions and ranges are 0 .. 65535 (SDL's -32768 .. 32767 shifted), the
// centre 32768. Every query brings SDL's joystick state up to date. The state
// is read by polling: SDL queues only its notices of devices plugged in or
// pulled out, and each query takes them in, so nothing grows between queries
// and no query lists the devices unless one came or went.
#pragma once

#include <SDL2/SDL_joystick.h>

#include <array>

#include "platform/InputServices.h"

namespace kelvo {

class SdlJoysticks final : public Joysticks {
public:
    SdlJoysticks();
    ~SdlJoysticks() override;
    SdlJoysticks(const SdlJoysticks&) = delete;
    SdlJoysticks& operator=(const SdlJoysticks&) = delete;

    // JOYERR_NOERROR with the reading of a working joystick; JOYERR_PARMS for
    // an id with no joystick; JOYERR_UNPLUGGED for one pulled out since;
    // MMSYSERR_NODRIVER for every id when SDL's joystick subsystem could not
    // start. `info` is written only on success.
    uint32_t joyGetPos(unsigned id, JOYINFO& info) override;
    uint32_t joyGetPosEx(unsigned id, JOYINFOEX& info) override;
    // The capabilities found when the joystick came, also while it is pulled
    // out; the same errors as joyGetPos otherwise, `caps` then untouched. The
    // axes of a game pad that SDL knows are named after its sticks and
    // triggers.
    uint32_t joyGetDevCaps(unsigned id, JOYCAPS& caps) override;
    uint32_t joyGetDevCapsEx(unsigned id, JOYCAPSEX& caps) override;
    uint32_t joyDeviceChanges() override;

    bool Started() const { return started_; }

private:
    struct Slot {
        bool known = false;                // a joystick has had this id
        SDL_Joystick* joystick = nullptr;  // open while plugged in
        SDL_JoystickGUID guid{};
        int axes = 0;
        int buttons = 0;
        JOYCAPS caps{};
        JOYCAPSEX capsEx{};
    };

    void Update();
    void Take_In_Devices();
    void Pulled_Out(SDL_JoystickID instance);
    // The slot of id `id` if a joystick has had it, else null.
    const Slot* Known(unsigned id) const;
    // The slot of a working joystick `id`, or null with the error in `result`.
    Slot* Working(unsigned id, uint32_t& result);
    bool Open(Slot& slot, int deviceIndex);
    void Close(Slot& slot);
    bool InUse(SDL_JoystickID instance) const;

    bool started_ = false;
    uint32_t subsystems_ = 0;
    uint32_t changes_ = 0;
    std::array<Slot, 4> slots_{};
};

}  // namespace kelvo
