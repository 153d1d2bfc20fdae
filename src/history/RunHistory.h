// The history of finished tests: every run the candidate took to its results,
// kept across sessions. An interface, so that the windows and the tests work
// the same over the program's file and over a test's own store.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "history/StoredRun.h"

namespace kelvo {

class RunHistory {
public:
    virtual ~RunHistory() = default;

    // Stores the run in one step: afterwards the history holds it whole, or
    // nothing of it. Its id, or nothing when it was not stored; the runs
    // stored before are kept either way. Never waits long for a busy store.
    virtual std::optional<int64_t> Save(const RunSummary& summary, const TestRecord& record) = 0;

    // Every stored run without its record, newest first; nothing when the
    // history cannot be read.
    virtual std::optional<std::vector<RunSummary>> List() = 0;

    // Run `id` with its record, bit for bit as it was saved; nothing when it is
    // not there or its record cannot be read back whole.
    virtual std::optional<StoredRun> Load(int64_t id) = 0;

    // Removes run `id` and its record in one step. False when it was not there
    // or could not be removed.
    virtual bool Remove(int64_t id) = 0;
};

}  // namespace kelvo
