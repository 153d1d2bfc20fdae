// The history file's tables, version by version. A file records its version
// in SQLite's user_version. A new file is built as version 1 and then taken
// through every later version's change, exactly as an older file is, so that
// every step is the one that runs for everybody.
#pragma once

#include <span>

namespace kelvo {

// The version this program writes; a file of a later one is not its to change.
inline constexpr int HistoryVersion = 4;

// The first version whose runs table has every column the program reads: a
// file of this version or later that cannot be written is read as it is.
inline constexpr int CompleteRunsVersion = 2;
// The first version that keeps the cue lists and the practice runs' plans.
inline constexpr int CuesVersion = 3;
// The first version that keeps each run's trend (RunTrend) in a table of its
// own, computed when the run is saved, or for a run saved before, a few at
// a time once the file is brought up to date (RunHistory::Fill_Trends).
inline constexpr int TrendsVersion = 4;

// The statements that make an empty file a version 1 file.
const char* History_Version_1();

// The statements that take a file from version n + 1 to version n + 2, for n
// from 0; the last one ends at HistoryVersion.
std::span<const char* const> History_Migrations();

}  // namespace kelvo
