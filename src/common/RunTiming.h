// How well a run kept time: the sampling's own statistics, kept by the engine
// during the run and handed with the record to the results. A busy machine
// can spoil a run's figures; these say when it did, so that such figures are
// not taken for the candidate's.
#pragma once

#include <cstdint>

namespace kelvo {

struct RunTiming {
    int32_t samples = 0;           // samples taken during the run
    double samplesPerSecond = 0;   // over the run's 180 s
    int32_t longestGapMs = 0;      // between two samples, the run start counting as one
    int32_t emptyRows = 0;         // rows 1 to 6000 that no sample wrote
    int32_t offSteps = 0;          // steps whose length is off 2000 ms by more than one sample
    int32_t worstStepErrorMs = 0;  // the largest difference of a step's length from 2000 ms
    bool soundPlayed = true;       // a run with tones: they reached an audio output
    bool operator==(const RunTiming&) const = default;
};

// The sampling paused for more than one 30-ms row, or left a row empty.
bool Stalled(const RunTiming& timing);

// Stalled, or a step more than 5 ms off its length.
bool Timing_Degraded(const RunTiming& timing);

}  // namespace kelvo
