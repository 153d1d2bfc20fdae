#include "history/HistoryFile.h"

#include <sqlite3.h>
#include <unistd.h>

#include <system_error>
#include <vector>

#include "settings/SafeFile.h"
#include "settings/Settings.h"

namespace fs = std::filesystem;

namespace kelvo {

namespace {

const char* Reason(SqliteHistory::State state)
{
    switch (state) {
    case SqliteHistory::State::Damaged:
        return "Le fichier de l'historique des tests était endommagé.";
    case SqliteHistory::State::Newer:
        return "Le fichier de l'historique des tests vient d'une version plus récente de Kelvo.";
    default:
        return "";
    }
}

constexpr const char* NotKept = "Les tests de cette séance ne seront pas conservés.";
constexpr const char* PastRunsShown =
    "Les tests passés restent consultables, mais ceux de cette séance ne seront pas conservés.";

// The database and the two files SQLite keeps beside it in WAL mode, renamed
// together so that they stay a pair. When one of them cannot follow, what has
// moved goes back: a database parted from its WAL would lose what the WAL holds.
bool Move_Aside(const fs::path& file, const fs::path& aside)
{
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec)
        return false;
    std::vector<std::string> moved;
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = file.string() + companion;
        if (!Name_Taken(from))
            continue;
        fs::rename(from, aside.string() + companion, ec);
        if (ec) {
            for (const std::string& back : moved)
                fs::rename(aside.string() + back, file.string() + back, ec);
            fs::rename(aside, file, ec);
            return false;
        }
        moved.push_back(companion);
    }
    return true;
}

}  // namespace

fs::path History_File_Path()
{
    return Settings_Folder() / HistoryFileName;
}

HistoryFile::HistoryFile(fs::path file, HistoryOptions options)
    : file_(std::move(file)), options_(options), history_(std::make_unique<SqliteHistory>(file_, options_))
{
}

HistoryFile::Replacement HistoryFile::Replace(SqliteHistory::State why)
{
    // Closed before it is moved, so that nothing of ours holds it. When it
    // cannot be moved, it is opened again as it is: it stays unused.
    history_.reset();
    const fs::path aside = Aside_Path(file_);
    const bool moved = Move_Aside(file_, aside);
    history_ = std::make_unique<SqliteHistory>(file_, options_);
    Replacement done;
    if (moved)
        done.setAside = aside;
    if (moved && history_->Opened() == SqliteHistory::State::Ready)
        done.notice = std::string(Reason(why)) + " Il a été mis de côté sous le nom « " + aside.filename().string() +
                      " » et un nouvel historique a été commencé.";
    else
        done.notice = std::string(Reason(why)) + " " + NotKept;
    return done;
}

bool HistoryFile::Replaced_After_Failure()
{
    const SqliteHistory::State state = history_->Opened();
    if (options_.readOnly || (state != SqliteHistory::State::Damaged && state != SqliteHistory::State::Newer))
        return false;
    const Replacement done = Replace(state);
    if (tell_)
        tell_(done.notice);
    return history_->Usable();
}

std::optional<int64_t> HistoryFile::Save(const RunSummary& summary, const TestRecord& record,
                                         const std::optional<CueList>& cues)
{
    auto id = history_->Save(summary, record, cues);
    if (!id && Replaced_After_Failure())
        id = history_->Save(summary, record, cues);
    return id;
}

template <class Read>
auto HistoryFile::Read_Again_If_Replaced(Read read)
{
    auto result = read(*history_);
    if (!result && Replaced_After_Failure())
        result = read(*history_);
    return result;
}

std::optional<std::vector<RunSummary>> HistoryFile::List()
{
    return Read_Again_If_Replaced([](SqliteHistory& h) { return h.List(); });
}

std::optional<int64_t> HistoryFile::Count(EpreuveChoice choice)
{
    return Read_Again_If_Replaced([choice](SqliteHistory& h) { return h.Count(choice); });
}

std::optional<std::vector<RunSummary>> HistoryFile::Page(const RunPage& page)
{
    return Read_Again_If_Replaced([&page](SqliteHistory& h) { return h.Page(page); });
}

std::optional<std::vector<RunPoint>> HistoryFile::Points()
{
    return Read_Again_If_Replaced([](SqliteHistory& h) { return h.Points(); });
}

std::optional<StoredRun> HistoryFile::Load(int64_t id)
{
    auto run = history_->Load(id);
    if (!run)
        Replaced_After_Failure();
    return run;
}

bool HistoryFile::Remove(int64_t id)
{
    const bool removed = history_->Remove(id);
    if (!removed)
        Replaced_After_Failure();
    return removed;
}

std::optional<int64_t> HistoryFile::Fill_Trends(int runs)
{
    return Read_Again_If_Replaced([runs](SqliteHistory& h) { return h.Fill_Trends(runs); });
}

HistoryOpening Open_History_File(const fs::path& file, HistoryOptions options)
{
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    HistoryOpening opening;
    opening.history = std::make_unique<HistoryFile>(file, options);
    const SqliteHistory::State state = opening.history->Opened();
    switch (state) {
    case SqliteHistory::State::Ready:
        return opening;
    case SqliteHistory::State::Locked:
        opening.notice = "Le fichier de l'historique des tests est bloqué par un autre programme. ";
        opening.notice += opening.history->Usable() ? "Tant qu'il le restera, les tests ne seront pas conservés."
                                                    : NotKept;
        return opening;
    case SqliteHistory::State::ReadOnly:
        opening.notice = std::string(
                             "Le fichier de l'historique des tests ne peut pas être modifié depuis ce compte. ") +
                         PastRunsShown;
        return opening;
    case SqliteHistory::State::Unusable:
        opening.notice = std::string("L'historique des tests ne peut pas être ouvert dans le dossier « ") +
                         file.parent_path().string() + " ». " + NotKept;
        return opening;
    case SqliteHistory::State::Damaged:
    case SqliteHistory::State::Newer:
        break;
    }
    if (options.readOnly) {
        opening.notice = std::string(Reason(state)) + " " + NotKept;
        return opening;
    }
    HistoryFile::Replacement done = opening.history->Replace(state);
    opening.setAside = std::move(done.setAside);
    opening.notice = std::move(done.notice);
    return opening;
}

bool Carry_History(const fs::path& from, const fs::path& to)
{
    sqlite3* source = nullptr;
    sqlite3* copy = nullptr;
    const NewFile temporary = Create_Unique_File(to, 0644);
    bool carried = temporary.fd >= 0;
    if (carried) {
        ::close(temporary.fd);
        carried = Open_Sqlite_Read_Only(from, &source) == SQLITE_OK &&
                  sqlite3_open_v2(temporary.path.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                                  nullptr) == SQLITE_OK;
    }
    if (carried) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
        carried = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        carried = sqlite3_backup_finish(backup) == SQLITE_OK && carried;
    }
    carried = sqlite3_close(copy) == SQLITE_OK && carried;
    sqlite3_close(source);
    std::error_code ec;
    // The copy takes the history's name only whole, and only while that
    // name is free.
    carried = carried && !Name_Taken(to) && (fs::rename(temporary.path, to, ec), !ec);
    if (!carried && temporary.fd >= 0) {
        fs::remove(temporary.path, ec);
        fs::remove(temporary.path.string() + "-journal", ec);
    }
    return carried;
}

HistoryOpening Open_Program_History(HistoryOptions options)
{
    const fs::path file = History_File_Path();
    const fs::path beside = Program_Folder() / HistoryFileName;
    std::error_code ec;
    if (fs::equivalent(file.parent_path(), beside.parent_path(), ec) || Name_Taken(file) || !Name_Taken(beside))
        return Open_History_File(file, options);
    fs::create_directories(file.parent_path(), ec);
    if (Carry_History(beside, file))
        return Open_History_File(file, options);
    // The runs stay in sight where they are.
    options.readOnly = true;
    HistoryOpening opening = Open_History_File(beside, options);
    if (opening.history->Opened() == SqliteHistory::State::ReadOnly)
        opening.notice = "L'historique des tests n'a pas pu être copié dans le dossier « " +
                         file.parent_path().string() + " », où les réglages sont désormais enregistrés. " +
                         PastRunsShown;
    return opening;
}

bool First_Start(const HistoryOpening& opening)
{
    if (!opening.notice.empty())
        return false;
    for (const EpreuveChoice runs : {EpreuveChoice::Both, EpreuveChoice::Practice})
        if (opening.history->Count(runs) != 0)
            return false;
    return true;
}

}  // namespace kelvo
