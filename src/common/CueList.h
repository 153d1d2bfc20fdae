// What a run showed and played, and when: every tone's start, every light
// pattern's flash and every number, in ms since the run start. The record
// keeps no trace of an unanswered tone nor of when a cue came; the run keeps
// this list beside it, so that the results can tell what each cue cost.
#pragma once

#include <cstdint>
#include <vector>

namespace kelvo {

struct ToneCue {
    int32_t atMs = 0;  // when the tone started sounding
    int16_t tone = 0;  // 1 high, 2 low, as the record's ToneColumn holds them
    bool operator==(const ToneCue&) const = default;
};

struct FlashCue {
    int32_t atMs = 0;        // when the frame came up
    bool memorised = false;  // it showed the pattern the candidate counts
    bool operator==(const FlashCue&) const = default;
};

// In the order of the run.
struct CueList {
    std::vector<ToneCue> tones;
    std::vector<FlashCue> flashes;
    std::vector<int32_t> numbers;  // when each number came up
    bool operator==(const CueList&) const = default;
};

}  // namespace kelvo
