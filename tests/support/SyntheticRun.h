// A whole test run made up in memory, shaped like the engine's: one row per
// 30-ms slot with a few skipped slots, a step marker every 2000.5 ms (the
// ninetieth just past row 6000), tones answered after a few hundred
// milliseconds, stray presses, and the memory answers.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/TestRecord.h"

namespace kelvo::testing_support {

struct SyntheticRunTruth {
    // Deflection of each variable 1..4 at the start of steps 1..90.
    std::vector<std::array<float, 5>> deflections;
    std::vector<int32_t> reactionTimes;  // of the answered tones
    int wrongButtons = 0;
    int strayPresses = 0;
    int32_t sampleIndex = 0;
};

struct SyntheticRunOptions {
    int16_t epreuve = 2;
    bool touched = true;       // false: the indicators keep each deflection all step long
    bool skippedSlots = true;  // now and then a slot without a sample
    uint32_t seed = 1;
};

// Fills `record` (cleared first) with a full run, its SampleIndex included, and
// returns what went into it.
SyntheticRunTruth Fill_Synthetic_Run(TestRecord& record, const SyntheticRunOptions& options);

}  // namespace kelvo::testing_support
