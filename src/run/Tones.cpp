/*
 * Sounds the test's cues by building MIDI short messages and sending each one through MidiOutput.
 * Open_Midi sets up three channels and starts two held background notes. Play_Tone and Stop_Tone
 * switch one of two tones on channel 0, and Stop_Sounds silences everything and closes the output.
 * Nothing the output returns, apart from the open result, is read.
 */
#include "run/Tones.h"

namespace kelvo {

namespace {

constexpr int16_t ToneChannel = 0;
constexpr int16_t HighNote = 83;  // about 988 Hz
constexpr int16_t LowNote = 37;   // about 69 Hz
constexpr int16_t HighProgram = 87;
constexpr int16_t LowProgram = 70;
constexpr int16_t BackgroundNote1 = 10;
constexpr int16_t BackgroundNote2 = 5;

constexpr int16_t ChannelVolume = 7;
constexpr int16_t BankSelectLsb = 32;

}  // namespace

// Example: a note-on for note 83 on channel 0 is 0x90 + 256 × 83 = 21392 in the low half, plus
// 65536 × 127 = 8344464, which is 0x7F5390.
uint32_t Short_Message(int16_t status, int16_t data1, int16_t data2)
{
    // The first two bytes are packed in 16 bits; with data below 128 they fit.
    const auto low = static_cast<int16_t>(status + 256 * data1);
    // With data1 below 128 the sum stays under 32768, so the int16_t keeps its value through the
    // cast to uint16_t.
    return static_cast<uint32_t>(static_cast<uint16_t>(low)) + 65536u * static_cast<uint32_t>(data2);
}

void Set_Controller(MidiOutput& midi, int16_t controller, int16_t value, int16_t channel)
{
    // 0xB0, 0xC0, 0x90 and 0x80 plus the channel are the MIDI control change, program change,
    // note-on and note-off status bytes.
    midi.midiOutShortMsg(Short_Message(static_cast<int16_t>(0xB0 + channel), controller, value));
}

void Set_Instrument(MidiOutput& midi, int16_t program, int16_t channel)
{
    midi.midiOutShortMsg(Short_Message(static_cast<int16_t>(0xC0 + channel), program, 0));
}

void Play_Note(MidiOutput& midi, int16_t note, int16_t channel)
{
    midi.midiOutShortMsg(Short_Message(static_cast<int16_t>(0x90 + channel), note, 127));
}

void Stop_Note(MidiOutput& midi, int16_t note, int16_t channel)
{
    midi.midiOutShortMsg(Short_Message(static_cast<int16_t>(0x80 + channel), note, 0));
}

bool Open_Midi(MidiOutput& midi)
{
    // The setup below is sent whether or not the open succeeded; only the return value tells.
    midi.midiOutClose();
    const bool opened = midi.midiOutOpen();

    Set_Controller(midi, ChannelVolume, 60, 0);
    Set_Controller(midi, BankSelectLsb, 0, 0);
    Set_Instrument(midi, 0, 0);

    Set_Controller(midi, ChannelVolume, 127, 1);
    Set_Controller(midi, BankSelectLsb, 10, 1);
    Set_Instrument(midi, 63, 1);

    Set_Controller(midi, ChannelVolume, 127, 2);
    Set_Controller(midi, BankSelectLsb, 5, 2);
    Set_Instrument(midi, 81, 2);

    Play_Note(midi, BackgroundNote1, 1);
    Play_Note(midi, BackgroundNote2, 2);
    return opened;
}

void Play_Tone(MidiOutput& midi, int16_t tone)
{
    // Any value other than HighTone takes the low branch.
    if (tone == HighTone) {
        Set_Instrument(midi, HighProgram, ToneChannel);
        Play_Note(midi, HighNote, ToneChannel);
    } else {
        Set_Instrument(midi, LowProgram, ToneChannel);
        Play_Note(midi, LowNote, ToneChannel);
    }
}

void Stop_Tone(MidiOutput& midi)
{
    // A note-off goes to both notes, so the caller need not know which tone is sounding.
    Stop_Note(midi, HighNote, ToneChannel);
    Stop_Note(midi, LowNote, ToneChannel);
}

void Stop_Sounds(MidiOutput& midi)
{
    Stop_Tone(midi);
    Stop_Note(midi, BackgroundNote1, 1);
    Stop_Note(midi, BackgroundNote2, 2);
    midi.midiOutClose();
}

}  // namespace kelvo
