/*
 * Builds the program's MIDI output: a FluidSynthOutput playing through its audio Device mode.
 */
#include "platform/FluidSynthMidi.h"
#include "platform/MidiOutput.h"

namespace kelvo {

std::unique_ptr<MidiOutput> MakeSystemMidiOutput()
{
    return std::make_unique<FluidSynthOutput>(FluidSynthOutput::Audio::Device);
}

}  // namespace kelvo
