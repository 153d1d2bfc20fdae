#include "history/HistorySchema.h"

namespace kelvo {

namespace {

// Version 1: the runs with their figures, the commands and the sampling's
// rate, longest gap and empty rows; their records apart, so that listing the
// runs never reads a record.
constexpr const char* Version1 = R"(
CREATE TABLE runs (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    finished_utc TEXT NOT NULL,
    finished_local TEXT NOT NULL,
    epreuve INTEGER NOT NULL,
    device_1 INTEGER NOT NULL,
    device_2 INTEGER NOT NULL,
    device_3 INTEGER NOT NULL,
    sensitivity_1 REAL NOT NULL,
    sensitivity_2 REAL NOT NULL,
    sensitivity_3 REAL NOT NULL,
    speed_1 REAL,
    speed_2 REAL,
    speed_3 REAL,
    speed_4 REAL,
    precision_1 REAL,
    precision_2 REAL,
    precision_3 REAL,
    precision_4 REAL,
    answered_tones INTEGER,
    tone_errors INTEGER,
    reaction_ms INTEGER,
    pattern_shown REAL NOT NULL,
    pattern_typed REAL NOT NULL,
    number_shown_1 REAL,
    number_shown_2 REAL,
    number_shown_3 REAL,
    number_shown_4 REAL,
    number_typed_1 REAL,
    number_typed_2 REAL,
    number_typed_3 REAL,
    number_typed_4 REAL,
    number_errors INTEGER,
    samples_per_second REAL,
    longest_gap_ms INTEGER,
    empty_rows INTEGER,
    version TEXT NOT NULL
);
CREATE INDEX runs_by_time ON runs (finished_utc);
CREATE TABLE records (
    run_id INTEGER PRIMARY KEY REFERENCES runs (id),
    format INTEGER NOT NULL,
    data BLOB NOT NULL
);
PRAGMA user_version = 1;
)";

// Version 2: the rest of the run's timing, the samples taken, the steps that
// ran off their length and whether the tones were heard.
constexpr const char* Version2 = R"(
ALTER TABLE runs ADD COLUMN samples INTEGER;
ALTER TABLE runs ADD COLUMN off_steps INTEGER;
ALTER TABLE runs ADD COLUMN worst_step_error_ms INTEGER;
ALTER TABLE runs ADD COLUMN sound_played INTEGER;
PRAGMA user_version = 2;
)";

// Version 3: each run's cue list, and a practice run's plan and the pace it
// reached, in tables of their own beside the runs: a run of a test has no
// row in `practice`, a run saved before has none in `cues`.
constexpr const char* Version3 = R"(
CREATE TABLE cues (
    run_id INTEGER PRIMARY KEY REFERENCES runs (id),
    format INTEGER NOT NULL,
    data BLOB NOT NULL
);
CREATE TABLE practice (
    run_id INTEGER PRIMARY KEY REFERENCES runs (id),
    level INTEGER NOT NULL,
    tasks INTEGER NOT NULL,
    duration_ms INTEGER NOT NULL,
    step_ms INTEGER NOT NULL,
    amplitude INTEGER NOT NULL,
    pace_rule INTEGER NOT NULL,
    final_step_ms INTEGER,
    mean_step_ms REAL
);
PRAGMA user_version = 3;
)";

// Version 4: each run's median catch-up time and cue costs per quantity, as
// its chart points draw them; NULL where the run has no such figure, every
// figure NULL for a run whose record cannot be read. A run saved before has
// no row until it is given its trend.
constexpr const char* Version4 = R"(
CREATE TABLE trends (
    run_id INTEGER PRIMARY KEY REFERENCES runs (id),
    catch_up_1 REAL,
    catch_up_2 REAL,
    catch_up_3 REAL,
    catch_up_4 REAL,
    tone_cost_1 REAL,
    tone_cost_2 REAL,
    tone_cost_3 REAL,
    tone_cost_4 REAL,
    flash_cost_1 REAL,
    flash_cost_2 REAL,
    flash_cost_3 REAL,
    flash_cost_4 REAL,
    number_cost_1 REAL,
    number_cost_2 REAL,
    number_cost_3 REAL,
    number_cost_4 REAL
);
PRAGMA user_version = 4;
)";

constexpr const char* Migrations[] = {Version2, Version3, Version4};
static_assert(std::size(Migrations) + 1 == HistoryVersion, "one change per version after the first");

}  // namespace

const char* History_Version_1()
{
    return Version1;
}

std::span<const char* const> History_Migrations()
{
    return Migrations;
}

}  // namespace kelvo
