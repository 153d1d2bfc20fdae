// What a test that was answered to the end hands on, as one value, to its
// results window and to the history: which test it was, its record, how the
// run was measured and the cues it gave. The run builds it and lets go of it; whoever holds it
// next owns it, so nothing has to clear it for the next test.
#pragma once

#include <cstdint>
#include <optional>

#include "common/CueList.h"
#include "common/RunPlan.h"
#include "common/RunTiming.h"
#include "common/TestRecord.h"

namespace kelvo {

struct FinishedRun {
    // 1 for "Epreuve 1", 2 for "Epreuve 2", 0 for a practice run.
    int16_t NumEpreuve = 0;
    // The 30-ms rows of the run and the answers; SampleIndex is the run's length in rows.
    TestRecord Record;
    RunTiming timing;
    // Empty for a run read back from the history, which keeps no cues.
    std::optional<CueList> cues;
    // A practice run (NumEpreuve 0): what it asked; and for an adaptive one,
    // the pace it reached.
    RunPlan plan;
    std::optional<PaceReached> pace;
};

}  // namespace kelvo
