// The line under the results window's figures when a run was measured badly.
#pragma once

#include <cstdint>
#include <string>

#include "common/RunPlan.h"
#include "common/RunTiming.h"

namespace kelvo {

// What the results window says under its figures about how the run was
// measured: one line, and its details for the line's tooltip. Both empty when
// the run kept time and, when its `tasks` had tones, they were heard.
struct RunNotice {
    std::string line;
    std::string details;
};
RunNotice Run_Notice(const RunTiming& timing, const TaskSet& tasks);
// The same for "Epreuve 1" or "Epreuve 2", the tasks of the test.
RunNotice Run_Notice(const RunTiming& timing, int16_t epreuve);

}  // namespace kelvo
