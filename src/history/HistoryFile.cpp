#include "history/HistoryFile.h"

#include <sqlite3.h>
#include <unistd.h>

#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "settings/OwnFile.h"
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

HistoryOptions Reading_Only()
{
    HistoryOptions options;
    options.readOnly = true;
    return options;
}

// What the user is told of a file of the history that this account will not
// open.
std::string Not_Own_File(const fs::path& file)
{
    return "Le fichier «\u00a0" + file.filename().string() + "\u00a0» du dossier «\u00a0" +
           file.parent_path().string() + "\u00a0» n'est pas un fichier ordinaire de ce compte.";
}

// The runs of `theirs` that `ours` does not hold: a run that ended at the same
// second in the same test is the same run. Each is named once.
std::vector<int64_t> Runs_Missing(const std::vector<RunIdentity>& theirs, const std::vector<RunIdentity>& ours)
{
    std::set<std::pair<std::string, int16_t>> held;
    for (const RunIdentity& run : ours)
        held.emplace(run.finishedUtc, run.epreuve);
    std::vector<int64_t> missing;
    for (const RunIdentity& run : theirs)
        if (held.emplace(run.finishedUtc, run.epreuve).second)
            missing.push_back(run.id);
    return missing;
}

struct Gathered {
    int64_t added = 0;
    bool heldEvery = false;  // `from` held every run that `into` held before
};

// Adds to `into` every run of the history `from` that it does not hold yet,
// with its record and cue list; `from` is only read. Nothing when `from`
// could not be read whole or a run could not be added.
std::optional<Gathered> Gather_Runs(const fs::path& from, HistoryFile& into)
{
    SqliteHistory other(from, Reading_Only());
    const auto theirs = other.Identities();
    const auto ours = into.Identities();
    if (!theirs || !ours)
        return std::nullopt;
    Gathered gathered;
    gathered.heldEvery = Runs_Missing(*ours, *theirs).empty();
    for (const int64_t id : Runs_Missing(*theirs, *ours)) {
        const auto stored = other.Load(id);
        if (!stored || !into.Save(stored->summary, stored->record, stored->cues))
            return std::nullopt;
        ++gathered.added;
    }
    return gathered;
}

// The history in the program's folder, opened: the runs kept in the user's
// folder `other` that it does not hold are added to it. A file that was
// carried from it (it holds every run the history here held) is set aside
// then, never to be added again; any other, the history of another copy of
// Kelvo, stays where it is.
void Gather_Into(HistoryOpening& opening, const fs::path& other)
{
    if (other.empty() || !Name_Taken(other) || opening.history->Opened() != SqliteHistory::State::Ready ||
        !Refused_History_File(other).empty())
        return;
    const std::string folder = other.parent_path().string();
    const auto gathered = Gather_Runs(other, *opening.history);
    const fs::path aside = Aside_Path(other);
    std::string told;
    if (!gathered)
        told = "Des tests conservés dans le dossier «\u00a0" + folder +
               "\u00a0» n'ont pas pu être ajoutés à l'historique des tests\u00a0: ils y restent.";
    else if (gathered->heldEvery && Move_Aside(other, aside)) {
        if (gathered->added > 0)
            told = "Les tests conservés dans le dossier «\u00a0" + folder +
                   "\u00a0» ont été ajoutés à l'historique des tests\u00a0; son fichier a été mis de côté sous le nom "
                   "«\u00a0" +
                   aside.filename().string() + "\u00a0».";
    } else if (gathered->added > 0)
        told = "Les tests conservés dans le dossier «\u00a0" + folder +
               "\u00a0» ont été ajoutés à l'historique des tests.";
    if (!told.empty())
        opening.notice += (opening.notice.empty() ? "" : "\n\n") + told;
}

// The history kept in the user's folder, `own`, because `refused`, beside the
// history in the program's folder (or that history itself), is not a file this
// account will open. A history of this account's own there, among files left
// by another account, has its runs carried over and is set aside; the files
// of the other account stay as they are.
HistoryOpening Open_Instead(const fs::path& beside, const fs::path& refused, const fs::path& own,
                            HistoryOptions options)
{
    std::error_code ec;
    fs::create_directories(own.parent_path(), ec);
    const bool ownHistory = Check_Own_File(beside) == FileUse::Usable;
    HistoryOpening opening;
    bool carried = false;
    if (ownHistory && !Name_Taken(own) && Carry_History(beside, own)) {
        opening = Open_History_File(own, options);
        carried = true;
    } else {
        opening = Open_History_File(own, options);
        carried = ownHistory && opening.history->Opened() == SqliteHistory::State::Ready &&
                  Gather_Runs(beside, *opening.history);
    }
    if (carried)
        fs::rename(beside, Aside_Path(beside), ec);
    std::string told = Not_Own_File(refused) +
                       " Il est laissé tel quel, et l'historique des tests est tenu dans le "
                       "dossier «\u00a0" +
                       own.parent_path().string() + "\u00a0».";
    if (!opening.notice.empty())
        told += "\n\n" + opening.notice;
    opening.notice = std::move(told);
    return opening;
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
    if (options_.readOnly || history_->Only_Read() ||
        (state != SqliteHistory::State::Damaged && state != SqliteHistory::State::Newer))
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

std::optional<std::vector<RunPoint>> HistoryFile::Points(PointFigures figures)
{
    return Read_Again_If_Replaced([figures](SqliteHistory& h) { return h.Points(figures); });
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
        // Once the lock has gone, the next run is saved all the same.
        opening.notice += opening.history->Usable()
                              ? "Tant qu'il le restera, les tests ne seront pas conservés."
                              : "Tant qu'il le restera, les tests passés ne pourront pas être consultés et ceux de "
                                "cette séance ne seront pas conservés.";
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
    case SqliteHistory::State::Refused:
        opening.notice = Not_Own_File(Refused_History_File(file)) + " Il est laissé tel quel. " + NotKept;
        return opening;
    case SqliteHistory::State::Damaged:
    case SqliteHistory::State::Newer:
        break;
    }
    // A file this account cannot write is not its to set aside.
    if (options.readOnly || opening.history->Only_Read()) {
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
    // Only a regular file, and in a folder other accounts can write only one
    // of this account's, is read.
    const FileUse use = Check_Own_File(from);
    if (use == FileUse::NotRegular || (Folder_Shared(from.parent_path()) && use != FileUse::Usable))
        return false;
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
    const fs::path userFolder = User_Config_Folder();
    const fs::path own = userFolder.empty() ? fs::path() : userFolder / HistoryFileName;
    std::error_code ec;
    const fs::path refused = Refused_History_File(beside);
    if (fs::equivalent(file.parent_path(), beside.parent_path(), ec)) {
        // In a folder other accounts can write, the history is kept in the
        // user's own folder when what is in the program's is not this
        // account's to open.
        if (!refused.empty() && !own.empty() && !fs::equivalent(userFolder, beside.parent_path(), ec))
            return Open_Instead(beside, refused, own, options);
        HistoryOpening opening = Open_History_File(beside, options);
        if (!fs::equivalent(userFolder, beside.parent_path(), ec))
            Gather_Into(opening, own);
        return opening;
    }
    if (Name_Taken(file) || !Name_Taken(beside) || !refused.empty()) {
        HistoryOpening opening = Open_History_File(file, options);
        // Runs kept beside the program that the history here does not hold
        // are not hidden: the user is told where they are.
        if (refused.empty() && Name_Taken(beside) && opening.history->Usable()) {
            SqliteHistory there(beside, Reading_Only());
            const auto theirs = there.Identities();
            const auto ours = opening.history->Identities();
            if (theirs && ours && !Runs_Missing(*theirs, *ours).empty())
                opening.notice += (opening.notice.empty() ? "" : "\n\n") +
                                  std::string("Des tests conservés dans le fichier «\u00a0") + beside.string() +
                                  "\u00a0» ne figurent pas dans l'historique des tests du dossier «\u00a0" +
                                  file.parent_path().string() + "\u00a0», où les réglages sont désormais enregistrés.";
        }
        return opening;
    }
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
