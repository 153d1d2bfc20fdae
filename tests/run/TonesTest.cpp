/*
 * Checks the exact short messages and open/close calls that the tone routines send, using a fake
 * output that logs each call in order. Msg builds each expected value from its status and data
 * bytes, so every expectation reads as status, first byte, second byte.
 */
#include <gtest/gtest.h>

#include "run/Tones.h"
#include "support/FakeMidi.h"

namespace kelvo {
namespace {

using Call = FakeMidiOutput::Call;

// The status goes in the low byte, the first data byte in the next and the second in the third.
// For example, Msg(0x90, 83, 127) = 144 + 83·256 + 127·65536.
constexpr uint32_t Msg(uint32_t status, uint32_t d1, uint32_t d2 = 0)
{
    return status + 256 * d1 + 65536 * d2;
}

TEST(Tones, PacksStatusAndDataBytes)
{
    EXPECT_EQ(Short_Message(0x90, 83, 127), 144u + 83 * 256 + 127 * 65536);
    EXPECT_EQ(Short_Message(0xC0, 87, 0), 192u + 87 * 256);
    EXPECT_EQ(Short_Message(0xB0, 7, 60), 176u + 7 * 256 + 60 * 65536);
    // The largest values used: status 0xC2 with data 127 still fits 16 bits signed.
    EXPECT_EQ(Short_Message(0xB2, 127, 127), 0xB2u + 127 * 256 + 127 * 65536);
}

TEST(Tones, RoutinesSendOneMessageEach)
{
    FakeMidiOutput midi;
    Set_Controller(midi, 7, 60, 0);
    Set_Instrument(midi, 87, 0);
    Play_Note(midi, 83, 0);
    // A note-off is 0x80 plus the channel, with velocity 0; channel 2 gives 0x82.
    Stop_Note(midi, 37, 2);
    EXPECT_EQ(midi.Messages(),
              (std::vector<uint32_t>{Msg(0xB0, 7, 60), Msg(0xC0, 87), Msg(0x90, 83, 127), Msg(0x82, 37, 0)}));
}

// Each of channels 0–2 gets controller 7 (volume), controller 32 (bank select LSB) and then a
// program, in that order. Only channels 1 and 2 then start a note.
TEST(Tones, OpeningClosesFirstThenSetsUpThreeChannelsAndStartsTheBackground)
{
    FakeMidiOutput midi;
    Open_Midi(midi);
    const std::vector<FakeMidiOutput::Entry> expected{
        {Call::Close},
        {Call::Open},
        {Call::ShortMsg, Msg(0xB0, 7, 60)},
        {Call::ShortMsg, Msg(0xB0, 32, 0)},
        {Call::ShortMsg, Msg(0xC0, 0)},
        {Call::ShortMsg, Msg(0xB1, 7, 127)},
        {Call::ShortMsg, Msg(0xB1, 32, 10)},
        {Call::ShortMsg, Msg(0xC1, 63)},
        {Call::ShortMsg, Msg(0xB2, 7, 127)},
        {Call::ShortMsg, Msg(0xB2, 32, 5)},
        {Call::ShortMsg, Msg(0xC2, 81)},
        {Call::ShortMsg, Msg(0x91, 10, 127)},
        {Call::ShortMsg, Msg(0x92, 5, 127)},
    };
    EXPECT_EQ(midi.log, expected);
}

// Stop_Tone sends note-offs for both tone notes, 83 and 37, whichever tone played.
TEST(Tones, CuesSwitchTheInstrumentBeforeTheNoteAndTheAnswerStopsBoth)
{
    FakeMidiOutput midi;
    Play_Tone(midi, HighTone);
    Stop_Tone(midi);
    Play_Tone(midi, LowTone);
    EXPECT_EQ(midi.Messages(), (std::vector<uint32_t>{Msg(0xC0, 87), Msg(0x90, 83, 127), Msg(0x80, 83, 0),
                                                      Msg(0x80, 37, 0), Msg(0xC0, 70), Msg(0x90, 37, 127)}));
}

// With nothing opened, the note-offs still go out for both tone notes on channel 0 and for each
// background note on its own channel, before the close.
TEST(Tones, StopSoundsSilencesEveryNoteThenCloses)
{
    FakeMidiOutput midi;
    Stop_Sounds(midi);
    const std::vector<FakeMidiOutput::Entry> expected{
        {Call::ShortMsg, Msg(0x80, 83, 0)},
        {Call::ShortMsg, Msg(0x80, 37, 0)},
        {Call::ShortMsg, Msg(0x81, 10, 0)},
        {Call::ShortMsg, Msg(0x82, 5, 0)},
        {Call::Close},
    };
    EXPECT_EQ(midi.log, expected);
}

}  // namespace
}  // namespace kelvo
