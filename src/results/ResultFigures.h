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

// The texts the tone and number labels are laid out with, before any figure.
// Epreuve 1 hides those labels and never computes them, so they keep these.
inline constexpr const char* LayoutToneCaption = "Temps  : _ms , taux d'erreur : _";
inline constexpr const char* LayoutNumbersCaption = "Suite de nombres: 7 , 5 , 1 , 29 , ...";

// Reads rows 1 to 6000 of `record` (and rows 1 to 10 of MemoryColumn) and
// writes every result caption; the record's SampleIndex is the run's length in
// 30-ms rows. When `numEpreuve` is not 2 the tone and number captions keep the
// texts their labels are laid out with. Line breaks inside a caption are "\r\n".
ResultCaptions Compute_Results(const TestRecord& record, int16_t numEpreuve);

}  // namespace kelvo
