// The history of finished tests: every run the candidate took to its results,
// kept across sessions. An interface, so that the windows and the tests work
// the same over the program's file and over a test's own store.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <vector>

#include "history/StoredRun.h"
#include "results/RunDiagnostics.h"

namespace kelvo {

// The runs shown: one test or both, or the practice runs, which are never
// among the tests'.
enum class EpreuveChoice { Both = 0, One = 1, Two = 2, Practice = 3 };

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

// One page of the table: the chosen runs sorted by one column, `count` of
// them from the `first` (0 for the top of the table). Ascending order puts a
// run without the column's figure last, descending order first; runs alike
// in the column keep the newest first.
struct RunPage {
    EpreuveChoice choice = EpreuveChoice::Both;
    int column = TableDate;
    bool ascending = false;
    int64_t first = 0;
    int64_t count = 0;
};

// What the charts draw of a run, without the rest of its summary.
struct RunPoint {
    int64_t id = 0;
    std::time_t when = 0;  // when it finished
    int16_t epreuve = 0;
    std::array<std::optional<float>, 5> speed;       // 1..4, as RunFigures
    std::array<std::optional<double>, 5> precision;  // 1..4, as RunFigures
    std::optional<int32_t> reactionMs;               // Epreuve 2, when a tone was answered
    std::optional<int16_t> toneErrors;               // Epreuve 2
    bool silent = false;                             // a run with tones whose tones were not played
    bool disturbed = false;                          // its timing was disturbed (Timing_Degraded)
    std::optional<PaceReached> pace;                 // an adaptive practice run's
    RunTrend trend;                                  // empty for a run whose trend is not kept (yet)
    bool operator==(const RunPoint&) const = default;
};

// What Points reads of each run: its indices only, or its trend too, which
// only the catch-up and cue cost curves draw.
enum class PointFigures { Indices, WithTrends };

// The runs given their trends in one call of Fill_Trends while the program
// waits for the user: about 12 ms on a machine of two cores, too short to be
// felt.
inline constexpr int TrendBatch = 8;

class RunHistory {
public:
    virtual ~RunHistory() = default;

    // Stores the run in one step: afterwards the history holds it whole, or
    // nothing of it. Its id, or nothing when it was not stored; the runs
    // stored before are kept either way. Never waits long for a busy store.
    // The cue list, when the run has one, is kept with it.
    virtual std::optional<int64_t> Save(const RunSummary& summary, const TestRecord& record,
                                        const std::optional<CueList>& cues) = 0;
    std::optional<int64_t> Save(const RunSummary& summary, const TestRecord& record)
    {
        return Save(summary, record, std::nullopt);
    }

    // Every stored run without its record, newest first; nothing when the
    // history cannot be read.
    virtual std::optional<std::vector<RunSummary>> List() = 0;

    // How many runs of `choice` are stored; nothing when the history cannot
    // be read.
    virtual std::optional<int64_t> Count(EpreuveChoice choice) = 0;

    // The runs of one page of the table, as RunPage says; nothing when the
    // history cannot be read.
    virtual std::optional<std::vector<RunSummary>> Page(const RunPage& page) = 0;

    // Every stored run as the charts draw it, oldest first, with the figures
    // asked for (an empty trend for Indices); nothing when the history cannot
    // be read.
    virtual std::optional<std::vector<RunPoint>> Points(PointFigures figures) = 0;
    std::optional<std::vector<RunPoint>> Points() { return Points(PointFigures::WithTrends); }

    // Run `id` with its record, bit for bit as it was saved; nothing when it is
    // not there or its record cannot be read back whole.
    virtual std::optional<StoredRun> Load(int64_t id) = 0;

    // Removes run `id` and its record in one step. False when it was not there
    // or could not be removed.
    virtual bool Remove(int64_t id) = 0;

    // Computes and stores, in one step, the trends of at most `runs` runs
    // that were stored before the history kept them, the newest first: the
    // charts' latest points come first. How many runs are still without one
    // (0: none), or nothing when the history cannot be read or written. A
    // history that has none to give, or that is not its to change, has 0 left.
    virtual std::optional<int64_t> Fill_Trends(int runs)
    {
        static_cast<void>(runs);
        return 0;
    }
};

}  // namespace kelvo
