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

#include "common/FrenchNumber.h"
#include "history/RunHistory.h"

namespace kelvo {

bool Chosen(const RunPoint& run, EpreuveChoice choice);

// What the charts draw of `run`; nothing when its time cannot be read.
std::optional<RunPoint> Point_Of(const RunSummary& run);

// A speed or precision index, or of the tones the mean reaction time or the
// errors (both leave out the runs whose tones were not played), or of an
// adaptive practice run the pace it reached: its last and its mean step
// length, in seconds; or of a quantity its median catch-up time in ms and
// what a tone (but a tone not played), a flash or a number cost it, in
// percent (RunTrend).
enum class IndexKind {
    Speed,
    Precision,
    Reaction,
    ToneErrors,
    FinalStep,
    MeanStep,
    CatchUp,
    ToneCost,
    FlashCost,
    NumberCost
};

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
// `oldestFirst`, as the history gives its points; one point per run.
ProgressSeries Progress_Of(const std::vector<RunPoint>& oldestFirst, EpreuveChoice choice, IndexKind kind,
                           int variable);

// At most about 2 x `columns` of `points` (oldest first), for a chart `columns`
// pixels wide: the time they span cut into `columns` slices, and of each
// slice the lowest and the highest point, in their order. The first and the
// last point are always kept, and so is the lowest (the first to reach it):
// nothing the chart would show of them is lost.
std::vector<ProgressPoint> Thinned(const std::vector<ProgressPoint>& points, size_t columns);

// The time axis of the runs from `first` to `last`: from a round time just
// before the first to a round time just after the last, a label every step
// of a minute, an hour, a day or more, as few labels as fit and fine enough
// that no two say the same. Runs minutes apart stay minutes apart. Times are
// round in the local time `utcOffset` seconds east of UTC.
struct TimeScale {
    std::time_t from = 0;
    std::time_t to = 0;
    int ticks = 0;       // labels from `from` to `to`, evenly spread
    std::string format;  // QDateTime's
    bool operator==(const TimeScale&) const = default;
};
TimeScale Time_Scale(std::time_t first, std::time_t last, long utcOffset);

// A value axis for figures that may be either side of 0: from `from` to
// `to`, a label every `step` (1, 2 or 5 times a power of ten), 0 among them.
struct SignedScale {
    double from = 0;
    double to = 0;
    double step = 0;
    bool operator==(const SignedScale&) const = default;
};

// The scale of about four steps that takes in `low`, `high` and 0 with room
// to spare: each end a step past the farthest figure it reaches or passes.
SignedScale Signed_Scale(double low, double high);

// A value axis from 0 for figures of 0 or more: up to the first round label
// 15 % or more above `high`, about four steps of 1, 2 or 5 times a power of
// ten; 0 to 1 by 0.5 when there is nothing above 0.
SignedScale Value_Scale(double high);

// The quantity of index `kind`, which sets how its figures are written.
Quantity Quantity_Of(IndexKind kind);

struct HistoryCell {
    std::string text;
    // Ascending order of the column: the time for the date, the value for a
    // figure. A figure the run has not got has the largest key: last in
    // ascending order, first in descending order.
    double sortKey = 0;
};

HistoryCell History_Cell(const RunSummary& run, int column);
// The tool tip of a run marked in the table (tones not played, timing
// disturbed): what the results window says of it; "" for a run not marked.
std::string Run_Mark_Tip(const RunSummary& run);
// The column's heading and the tool tip that says what it holds.
std::string History_Heading(int column);
std::string History_Heading_Tip(int column);
// The tracked variable (1..4) of a speed or precision column, else 0.
int Variable_Of_Column(int column);

}  // namespace kelvo
