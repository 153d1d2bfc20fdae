// The history in an SQLite database file, through the libsqlite3 C library:
// one table of runs with their figures, one of their encoded records, and
// beside them their cue lists, practice plans and trends, in WAL mode, its
// version in user_version (HistorySchema.h).
//
// Opening checks what costs the same whatever the file holds, before anything
// is written to it: its header against its size, its schema and its
// user_version. A file that is no database of ours or is cut short, and one
// of a later version, are reported as such and left exactly as they were;
// HistoryFile.h decides what becomes of them. Damage deeper in the file is
// found by SQLite when a page is read: the history then closes as Damaged,
// the file left as it is. A file that another program holds locked once it
// has been checked stays open: it can be read, and written again once the
// lock has gone. One whose lock keeps it from being checked is closed, as it
// may be anything, and checked again at the next call. Every write is one
// transaction, committed to disk before Save returns; a write that fails is
// rolled back and leaves the runs already stored as they were.
#pragma once

#include <filesystem>
#include <limits>
#include <string>

#include "history/RunHistory.h"

struct sqlite3;

namespace kelvo {

struct HistoryOptions {
    // How long a write waits for a lock that another connection holds.
    int busyTimeoutMs = 25;
    // The SQLite VFS to use; the default one when null. Tests name a VFS that
    // fails on purpose.
    const char* vfs = nullptr;
    // Only read the file, never write it nor anything beside it (it may be
    // in a folder this account cannot write): the history opens ReadOnly.
    bool readOnly = false;
};

// Opens `file` for reading only, even in a folder this account cannot write:
// a file without a WAL to read is opened as immutable, so that SQLite makes
// nothing beside it. So is one whose WAL, in a folder other accounts can
// write, is not this account's own: such a WAL is never read. SQLite's result
// code.
int Open_Sqlite_Read_Only(const std::filesystem::path& file, sqlite3** db, const char* vfs = nullptr);

// The first of the history `file` and the files SQLite keeps beside it
// (-wal, -shm, -journal) that this account will not open, or "" when there is
// none: anywhere, a history that is no regular file (a folder, a FIFO); in a
// folder other accounts can write, any of them that is not this account's
// regular file under a single name (a link, even one that leads nowhere, a
// hard link, another account's file). Nothing is opened to tell.
std::filesystem::path Refused_History_File(const std::filesystem::path& file);

// When a run ended and which test it was: the same run in two files.
struct RunIdentity {
    std::string finishedUtc;
    int16_t epreuve = 0;
    int64_t id = 0;  // in the file it was read from
};

class SqliteHistory final : public RunHistory {
public:
    enum class State {
        Ready,     // open, at HistoryVersion
        Locked,    // another connection holds a lock; open when Usable() (checked, only writes kept out)
        ReadOnly,  // open, but this account cannot write the file: it is only read, as its version stands
        Damaged,   // not a database, or not ours, or damaged (at opening or when used): closed
        Newer,     // written by a later version of the program: closed
        Unusable,  // cannot be opened or written (no such folder, no right, disk full): closed
        Refused,   // Refused_History_File names a file: nothing opened, left as it is
    };

    // Opens `file`, creating it when it does not exist, and brings it to
    // HistoryVersion; the runs of a file older than TrendsVersion are given
    // their trends afterwards, by Fill_Trends. ":memory:" is a history in
    // memory that ends with the object. Whatever Opened() then says, every call below is safe: on a
    // history that is not Usable(), they fail.
    explicit SqliteHistory(const std::filesystem::path& file, HistoryOptions options = {});
    ~SqliteHistory() override;
    SqliteHistory(const SqliteHistory&) = delete;
    SqliteHistory& operator=(const SqliteHistory&) = delete;

    // As at opening, or since: a Locked history that could not be checked
    // is checked again at each call, and one found damaged when used is
    // Damaged from then on.
    State Opened() const { return state_; }
    // Open and at HistoryVersion: it reads, and writes when no lock is held
    // and the file is not ReadOnly.
    bool Usable() const { return db_ != nullptr; }
    // Only read, as asked or because this account cannot write the file.
    bool Only_Read() const { return options_.readOnly || onlyRead_; }
    // SQLite's message about the last failure, for whoever investigates.
    const std::string& Last_Error() const { return lastError_; }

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

    // Every run's identity, in the order of their ids; nothing when the
    // history cannot be read.
    std::optional<std::vector<RunIdentity>> Identities();

private:
    State Open();
    // Opens the file and checks it is a history of ours, brought up to date.
    State Check();
    // A history closed by a lock is opened again; true when it is open.
    bool Ready_To_Use();
    bool Has_Every_Column();
    // Ready when the file holds Kelvo's own tables and indexes and nothing
    // else; Damaged when it holds a trigger, a view or a virtual table, which
    // would run SQL of the file's, or a schema SQLite cannot read.
    State Own_Objects();
    // "SELECT <every summary column><more> FROM runs ...", as the file's
    // version has them: a file older than CuesVersion has no practice run.
    std::string Select_Summaries(const std::string& more = {}) const;
    State Bring_Up_To_Date(int64_t version);
    int Exec(const char* sql);  // SQLite's result code
    bool Fail(int rc);
    void Close();

    std::filesystem::path file_;
    HistoryOptions options_;
    sqlite3* db_ = nullptr;
    State state_ = State::Unusable;
    // The file's version once checked: one that cannot be written may be
    // older than HistoryVersion, and is read as it stands.
    int64_t version_ = 0;
    // Opened for reading only: this account may not write the file.
    bool onlyRead_ = false;
    // The runs from this id up have their trends: Fill_Trends looks below it.
    int64_t fillBelow_ = std::numeric_limits<int64_t>::max();
    // How many runs below it are without a trend, once counted.
    std::optional<int64_t> fillLeft_;
    std::string lastError_;
};

}  // namespace kelvo
