// The line under the results window's figures when a run was measured badly.
#pragma once

#include <cstdint>
#include <string>

#include "common/RunTiming.h"

namespace kelvo {

// What the results window says under its figures about how the run was
// measured: one line, and its details for the line's tooltip. Both empty when
// the run kept time and, in Epreuve 2, its tones were heard.
struct RunNotice {
    std::string line;
    std::string details;
};
RunNotice Run_Notice(const RunTiming& timing, int16_t epreuve);

}  // namespace kelvo
