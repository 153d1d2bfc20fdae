#include "platform/MidiOutput.h"

namespace kelvo {

namespace {

class SilentOutput final : public MidiOutput {
public:
    bool midiOutOpen() override { return false; }
    void midiOutShortMsg(uint32_t) override {}
    void midiOutClose() override {}
};

}  // namespace

std::unique_ptr<MidiOutput> MakeSystemMidiOutput()
{
    return std::make_unique<SilentOutput>();
}

}  // namespace kelvo
