// A MIDI output that takes 32-bit short messages, in the system's form:
// bits 0-7 the status byte, 8-15 the first data byte, 16-23 the second.
#pragma once

#include <cstdint>
#include <memory>

namespace kelvo {

class MidiOutput {
public:
    virtual ~MidiOutput() = default;
    // Opens the output; false when there is none (later sends then do nothing).
    virtual bool midiOutOpen() = 0;
    virtual void midiOutShortMsg(uint32_t message) = 0;
    virtual void midiOutClose() = 0;
    // Whether an open now would reach a sound output, asked without opening
    // and without sending anything: the program asks it before a test with
    // tones. It may load what an open would.
    virtual bool Can_Sound() = 0;
};

// The system's output: an embedded General MIDI synthesiser playing through the
// first audio driver that starts. Loads nothing until it is first opened.
std::unique_ptr<MidiOutput> MakeSystemMidiOutput();

}  // namespace kelvo
