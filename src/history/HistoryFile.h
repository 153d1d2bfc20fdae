// The program's history file, kelvo-historique.sqlite, beside its settings.
//
// Kelvo always starts, whatever the file is like. A file that is damaged or
// written by a later version is renamed aside with the date and time
// ("kelvo-historique.sqlite.2024-03-01-142530", with its -wal and -shm files
// alike) and a new history begins; when they cannot all be moved, none is and
// the file stays unused. Damage that SQLite finds only once the file is in
// use is handled the same way, then: the run being saved goes into the new
// history. A file that another program holds locked
// is left where it is, never renamed: that program would delete the WAL of
// whatever file takes its name when it lets go. It is read as usual and
// written again as soon as the lock goes. A file this account cannot write
// is read as it is, its past runs shown, and nothing is saved into it. When
// no history can be opened at all the program runs without one, its tests
// not kept. In each case the user is told once, in one French text.
//
// When the settings leave the program's folder for the user's (that folder
// can no longer be written), the history goes with them: it is copied whole
// with SQLite's online backup, the old file left untouched. When it cannot
// be copied, the old one is shown, read only.
//
// In a folder other accounts can write, the history is opened only when it
// and the files SQLite keeps beside it are this account's own regular files
// (Refused_History_File); otherwise they are left as they are and the
// history is kept in the user's folder, the user told. A history of this
// account's among files another account left is carried there first. When
// the program's folder takes the history back, the runs kept in the user's
// folder meanwhile are added to it; while it does not, the user is told of
// runs left in it that the user's folder has not.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "history/SqliteHistory.h"

namespace kelvo {

inline constexpr const char* HistoryFileName = "kelvo-historique.sqlite";

// Settings_Folder() / HistoryFileName.
std::filesystem::path History_File_Path();

// The history in its file, with the rules above for damage found in use.
class HistoryFile final : public RunHistory {
public:
    HistoryFile(std::filesystem::path file, HistoryOptions options);

    SqliteHistory::State Opened() const { return history_->Opened(); }
    bool Usable() const { return history_->Usable(); }
    bool Only_Read() const { return history_->Only_Read(); }
    const std::string& Last_Error() const { return history_->Last_Error(); }
    std::optional<std::vector<RunIdentity>> Identities() { return history_->Identities(); }

    // Whoever tells the user what became of a file found damaged in use.
    void On_Notice(std::function<void(const std::string&)> tell) { tell_ = std::move(tell); }

    using RunHistory::Save;
    std::optional<int64_t> Save(const RunSummary& summary, const TestRecord& record,
                                const std::optional<CueList>& cues) override;
    std::optional<std::vector<RunSummary>> List() override;
    std::optional<int64_t> Count(EpreuveChoice choice) override;
    std::optional<std::vector<RunSummary>> Page(const RunPage& page) override;
    using RunHistory::Points;
    std::optional<std::vector<RunPoint>> Points(PointFigures figures) override;
    std::optional<StoredRun> Load(int64_t id) override;
    bool Remove(int64_t id) override;
    std::optional<int64_t> Fill_Trends(int runs) override;

    // The file set aside in place of the one opened, and the text that says
    // so: what Open_History_File does with a file it cannot use.
    struct Replacement {
        std::filesystem::path setAside;
        std::string notice;
    };
    Replacement Replace(SqliteHistory::State why);

private:
    // After a call that failed: a file found damaged is replaced, and the
    // user told. True when a new history took its place.
    bool Replaced_After_Failure();
    // `read` on the history, and once more on the one that replaced it when
    // the first was found damaged.
    template <class Read>
    auto Read_Again_If_Replaced(Read read);

    std::filesystem::path file_;
    HistoryOptions options_;
    std::unique_ptr<SqliteHistory> history_;
    std::function<void(const std::string&)> tell_;
};

struct HistoryOpening {
    std::unique_ptr<HistoryFile> history;  // never null; Ready unless told otherwise
    std::string notice;                    // what the user is to be told, or ""
    std::filesystem::path setAside;        // where a file that could not be used went, or ""
};

// Opens `file` (its folder made when missing) as the rules above say.
HistoryOpening Open_History_File(const std::filesystem::path& file, HistoryOptions options = {});

// The program's own history: History_File_Path(), carried there first from
// the program's folder when the settings have left it and it is not there yet.
HistoryOpening Open_Program_History(HistoryOptions options = {});

// Whether this is Kelvo's first start, as far as the history tells: it opened
// without anything to tell and holds no run at all, test or practice run.
bool First_Start(const HistoryOpening& opening);

// Copies the history `from` whole into a new file `to`, through a temporary
// file of its own beside `to`; `from` is only read. False, and nothing left
// at `to`, when it cannot.
bool Carry_History(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace kelvo
