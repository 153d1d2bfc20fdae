// The figures of a finished test, as the captions of the results window show
// them. Computed once when the window opens, from the record alone.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/TestRecord.h"

namespace kelvo {

// What a figure shows when the record gives nothing to divide by: no
// deflection at all, a run shorter than one step, or no tone answered.
inline constexpr const char* NoFigure = " -";

struct ResultCaptions {
    // MoyenneLBL(1..4): speed and precision of the four tracked variables;
    // MoyenneLBL(5): reaction time and tone errors. Index 0 is unused.
    std::array<std::string, 6> Moyenne;
    // MemoireLBL(1): light-pattern counts; MemoireLBL(2): the numbers.
    std::array<std::string, 3> Memoire;
};

// The captions of Epreuve 1's hidden labels, never computed for that test.
inline constexpr const char* DesignToneCaption = "Temps  : _ms , taux d'erreur : _";
inline constexpr const char* DesignNumbersCaption = "Suite de nombres: 7 , 5 , 1 , 29 , ...";

// Reads rows 1 to 6000 of `record` (and rows 1 to 10 of column 8) and writes
// every result caption. `sampleIndex` is the run's length in 30-ms rows; when
// `numEpreuve` is not 2 the tone and number captions keep their design texts.
// Line breaks inside a caption are "\r\n".
ResultCaptions Compute_Results(const TestRecord& record, int32_t sampleIndex, int16_t numEpreuve);

}  // namespace kelvo
