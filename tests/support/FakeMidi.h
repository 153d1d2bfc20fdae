// A MIDI output that records what it is asked, for the tests and the benchmarks.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/MidiOutput.h"

namespace kelvo {

class FakeMidiOutput final : public MidiOutput {
public:
    enum class Call { Open, ShortMsg, Close };
    struct Entry {
        Call call;
        uint32_t message = 0;  // ShortMsg only
        bool operator==(const Entry&) const = default;
    };

    bool midiOutOpen() override
    {
        log.push_back({Call::Open});
        open = opens;
        return opens;
    }
    void midiOutShortMsg(uint32_t message) override { log.push_back({Call::ShortMsg, message}); }
    void midiOutClose() override
    {
        log.push_back({Call::Close});
        open = false;
    }
    // Asked, not logged: it sends nothing.
    bool Can_Sound() override
    {
        ++soundChecks;
        return opens;
    }

    // The short messages only, in order.
    std::vector<uint32_t> Messages() const
    {
        std::vector<uint32_t> out;
        for (const Entry& e : log)
            if (e.call == Call::ShortMsg)
                out.push_back(e.message);
        return out;
    }

    bool opens = true;  // what midiOutOpen and Can_Sound report
    int soundChecks = 0;
    bool open = false;
    std::vector<Entry> log;
};

}  // namespace kelvo
