// What the progress window shows of the stored runs: the table of past runs,
// and each index over time with its moving average and the personal best.
// Smaller is better for every index: a speed index near 0 means the indicator
// came back to its mark at once, a precision index near 0 that it was on its
// mark when the next deflection came.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "history/StoredRun.h"

namespace kelvo {

// The runs shown: one test or both.
enum class EpreuveChoice { Both = 0, One = 1, Two = 2 };
bool Chosen(const RunSummary& run, EpreuveChoice choice);

enum class IndexKind { Speed, Precision };

// The moving average is taken over this many runs, the run itself included.
inline constexpr int AverageRuns = 5;

struct ProgressPoint {
    std::time_t when = 0;  // when the run finished
    double value = 0;
    int64_t runId = 0;
};

struct ProgressSeries {
    std::vector<ProgressPoint> runs;     // oldest first; runs without the index left out
    std::vector<ProgressPoint> average;  // at each run, the mean of it and up to four before it
    std::optional<size_t> best;          // the lowest value in `runs`, the first run to reach it
};

// Index `kind` of tracked variable `variable` (1..4) over the chosen runs of
// `newestFirst`, as the history lists them.
ProgressSeries Progress_Of(const std::vector<RunSummary>& newestFirst, EpreuveChoice choice, IndexKind kind,
                           int variable);

// The table of past runs, one row per run.
enum HistoryColumn : int {
    TableDate,
    TableEpreuve,
    TableFirstSpeed,                            // V1 .. V4
    TableFirstPrecision = TableFirstSpeed + 4,  // P1 .. P4
    TableReaction = TableFirstPrecision + 4,
    TableToneErrors,
    TablePattern,
    TableNumbers,
    TableColumns,
};

struct HistoryCell {
    std::string text;
    // Ascending order of the column: the time for the date, the value for a
    // figure. A figure the run has not got has the largest key: last in
    // ascending order, first in descending order.
    double sortKey = 0;
};

HistoryCell History_Cell(const RunSummary& run, int column);
// The column's heading and the tool tip that says what it holds.
std::string History_Heading(int column);
std::string History_Heading_Tip(int column);
// The tracked variable (1..4) of a speed or precision column, else 0.
int Variable_Of_Column(int column);

}  // namespace kelvo
