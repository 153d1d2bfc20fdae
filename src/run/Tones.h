// The test's sound cues in Epreuve 2: two background notes held for the whole
// test and a high or a low tone that the candidate answers with a thumb button.
// Every routine sends one or more 32-bit short messages to the MIDI output and
// ignores what the output makes of them; a missing output means a silent test.
//
// Channels: 0 the tones (programs 87 and 70, notes 83 and 37), 1 and 2 the
// background notes 10 and 5 (programs 63 and 81).
#pragma once

#include <cstdint>

#include "platform/MidiOutput.h"

namespace kelvo {

// Tone types, as PendingTone and the record's ToneColumn hold them.
enum : int16_t {
    NoTone = 0,
    HighTone = 1,  // answered with the button of command 2 (left hand)
    LowTone = 2,   // answered with the button of command 1 (right hand)
};

// status + 256 x data1 + 65536 x data2. REQUIRES: every value below 128.
uint32_t Short_Message(int16_t status, int16_t data1, int16_t data2);

void Set_Controller(MidiOutput& midi, int16_t controller, int16_t value, int16_t channel);
void Set_Instrument(MidiOutput& midi, int16_t program, int16_t channel);
void Play_Note(MidiOutput& midi, int16_t note, int16_t channel);
void Stop_Note(MidiOutput& midi, int16_t note, int16_t channel);

// Closes whatever an earlier test left, opens the output, sets up the three
// channels and starts the two background notes. False when the output did
// not open: the test then runs silently.
bool Open_Midi(MidiOutput& midi);

// Switches channel 0 to the tone's instrument and starts its note.
// REQUIRES: tone is HighTone or LowTone.
void Play_Tone(MidiOutput& midi, int16_t tone);

// The answer to a tone: both tone notes off, whichever one was playing.
void Stop_Tone(MidiOutput& midi);

// Every note of the test off, then the output closed. The caller lets the
// window's pending events run once afterwards.
void Stop_Sounds(MidiOutput& midi);

}  // namespace kelvo
