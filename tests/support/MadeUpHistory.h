// Past runs made up for the history's tests and benchmarks: whole synthetic
// records with the figures they give, a day apart.
#pragma once

#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <string>

#include "history/HistorySchema.h"
#include "history/RunHistory.h"
#include "history/SqliteHistory.h"
#include "support/SyntheticRun.h"

namespace kelvo::testing_support {

// 2024-03-01 12:00:00 UTC.
inline constexpr std::time_t FirstMadeUpRun = 1709294400;

// A candidate who trains: on day `day` each deflection is brought back
// faster, and closer to its mark, than on the first. Each step's curve starts
// at the step's deflection and settles on a part of it that shrinks with the
// days, with a little wobble.
inline void Train(TestRecord& record, int day)
{
    const double rate = 0.05 * (1 + day / 12.0);     // per 30-ms row
    const double settle = 0.12 * 15 / (15.0 + day);  // of the deflection, at the end of the step
    std::array<double, 5> start{};
    int sinceStep = 0;
    for (int row = 1; row <= TestRecord::Rows; ++row) {
        const bool stepStarts = row == 1 || record.Get(StepMarkColumn, row) == 1;
        sinceStep = stepStarts ? 0 : sinceStep + 1;
        const double fade = settle + (1 - settle) * std::exp(-rate * sinceStep);
        for (int v = 1; v <= 4; ++v) {
            const int column = IndicatorColumn(v);
            if (record.Type(column, row) != CellType::Single)
                continue;
            if (stepStarts)
                start[static_cast<size_t>(v)] = record.Get(column, row);
            const double wobble = 1 + 0.08 * std::sin(row * 0.7 + v);
            record.SetSingle(column, row, static_cast<float>(start[static_cast<size_t>(v)] * fade * wobble));
        }
    }
}

// A run of `epreuve` whose record is the synthetic run of `seed` of a
// candidate trained for `day` days, finished `day` days after
// FirstMadeUpRun; the commands as at the first start, timing known.
inline StoredRun Made_Up_Run(int16_t epreuve, uint32_t seed, int day)
{
    StoredRun run;
    Fill_Synthetic_Run(run.record, {.epreuve = epreuve, .seed = seed});
    Train(run.record, day);
    CommandConfig commands;
    commands.CommandDevice = {0, DeviceMouse, DeviceKeyboard, DeviceKeyboard};
    commands.CommandSensitivity = {0, 10, 10, 10};
    RunTiming timing;
    timing.samples = 180'000 + static_cast<int32_t>(seed);
    timing.samplesPerSecond = timing.samples / 180.0;
    timing.longestGapMs = 2 + static_cast<int32_t>(seed % 3);  // a steady machine: no row left empty
    run.summary = Summarise_Run(run.record, epreuve, commands, timing, FirstMadeUpRun + day * 86400, "1.3");
    return run;
}

// `count` runs saved into `history`, Epreuve 2 and 1 in turn, one a day from
// `firstDay`.
inline void Fill_History(RunHistory& history, int count, int firstDay = 0)
{
    for (int i = 0; i < count; ++i) {
        const StoredRun run = Made_Up_Run(i % 2 ? 1 : 2, static_cast<uint32_t>(i + 1), firstDay + i);
        history.Save(run.summary, run.record);
    }
}

// A history file holding `count` runs as Fill_History makes them, closed
// again as a program leaves it.
inline void Write_History_File(const std::filesystem::path& file, int count, int firstDay = 0)
{
    SqliteHistory history(file);
    Fill_History(history, count, firstDay);
}

// The history `file` as an earlier `version` (2 or 3) would have left it:
// its runs and records as they are, without the tables that version did not
// have. A test's own connection, closed again.
inline void Make_Older(const std::filesystem::path& file, int version)
{
    std::string changes = "DROP TABLE trends;";
    if (version < CuesVersion)
        changes += " DROP TABLE cues; DROP TABLE practice;";
    changes += " PRAGMA user_version = " + std::to_string(version) + ";";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, changes.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A history file of `count` runs as Fill_History makes them, as an earlier
// `version` left it.
inline void Write_Older_History_File(const std::filesystem::path& file, int count, int version, int firstDay = 0)
{
    Write_History_File(file, count, firstDay);
    Make_Older(file, version);
}

}  // namespace kelvo::testing_support
