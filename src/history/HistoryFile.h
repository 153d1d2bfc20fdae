// The program's history file, kelvo-historique.sqlite, beside its settings.
//
// Kelvo always starts, whatever the file is like. A file that is damaged or
// written by a later version is renamed aside with the date and time
// ("kelvo-historique.sqlite.2024-03-01-142530", with its -wal and -shm files
// alike) and a new history begins; when they cannot all be moved, none is and
// the file stays unused. A file that another program holds locked
// is left where it is, never renamed: that program would delete the WAL of
// whatever file takes its name when it lets go. It is read as usual and
// written again as soon as the lock goes. A file this account cannot write
// is read as it is, its past runs shown, and nothing is saved into it. When no history can be opened at
// all the program runs without one, its tests not kept. In each case the
// user is told once, in one French text.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "history/SqliteHistory.h"

namespace kelvo {

inline constexpr const char* HistoryFileName = "kelvo-historique.sqlite";

// Settings_Folder() / HistoryFileName.
std::filesystem::path History_File_Path();

struct HistoryOpening {
    std::unique_ptr<SqliteHistory> history;  // never null; Ready unless told otherwise
    std::string notice;                      // what the user is to be told, or ""
    std::filesystem::path setAside;          // where a file that could not be used went, or ""
};

// Opens `file` (its folder made when missing) as the rules above say.
HistoryOpening Open_History_File(const std::filesystem::path& file, HistoryOptions options = {});

}  // namespace kelvo
