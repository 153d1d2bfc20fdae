// The joysticks, through SDL's joystick subsystem alone (no SDL window, no
// SDL event loop, no SDL signal handlers).
//
// Joystick ids 0 to 3 are the first four devices SDL lists when the service
// starts; they are opened then and keep their id for the whole run. A device
// plugged in later gets no id. One that is pulled out answers
// JOYERR_UNPLUGGED until the same model is plugged back, and then carries on
// under its old id.
//
// Positions and ranges are 0 .. 65535 (SDL's -32768 .. 32767 shifted), the
// centre 32768. Each position query brings SDL's joystick state up to date and
// empties what SDL would otherwise queue, so nothing grows between queries.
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
    // The capabilities found at start, also while the joystick is pulled out;
    // the same errors as joyGetPos otherwise, `caps` then untouched.
    uint32_t joyGetDevCaps(unsigned id, JOYCAPS& caps) override;

    bool Started() const { return started_; }

private:
    struct Slot {
        bool known = false;  // a device had this id at start
        SDL_Joystick* joystick = nullptr;
        SDL_JoystickGUID guid{};
        int axes = 0;
        int buttons = 0;
        JOYCAPS caps{};
    };

    void Open(Slot& slot, int deviceIndex);
    void Close(Slot& slot);
    bool Attached(Slot& slot);
    bool InUse(SDL_JoystickID instance) const;

    bool started_ = false;
    std::array<Slot, 4> slots_{};
};

}  // namespace kelvo
