/*
 * Owns the program's real clock, key, joystick and MIDI services in one object and hands out
 * references that stay valid as long as it lives.
 */
#include "platform/PlatformServices.h"

#include "platform/QtKeyPointer.h"
#include "platform/SdlJoysticks.h"
#include "platform/SteadyClock.h"

namespace kelvo {

struct PlatformServices::Impl {
    SteadyClock clock;
    QtKeyPointer keys;
    SdlJoysticks joysticks;
    // Declared after the three services it refers to, so they are built first.
    InputServices input{keys, joysticks, clock};
    std::unique_ptr<MidiOutput> midi = MakeSystemMidiOutput();
};

PlatformServices::PlatformServices() : impl_(std::make_unique<Impl>()) {}
PlatformServices::~PlatformServices() = default;

InputServices& PlatformServices::Input()
{
    return impl_->input;
}

MidiOutput& PlatformServices::Midi()
{
    return *impl_->midi;
}

}  // namespace kelvo
