#include "history/HistoryFile.h"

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

HistoryOpening Open_History_File(const fs::path& file, HistoryOptions options)
{
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    HistoryOpening opening;
    opening.history = std::make_unique<SqliteHistory>(file, options);
    const SqliteHistory::State state = opening.history->Opened();
    if (state == SqliteHistory::State::Ready)
        return opening;

    if (state == SqliteHistory::State::Locked) {
        opening.notice = "Le fichier de l'historique des tests est bloqué par un autre programme. ";
        opening.notice += opening.history->Usable() ? "Tant qu'il le restera, les tests ne seront pas conservés."
                                                    : NotKept;
        return opening;
    }
    if (state == SqliteHistory::State::ReadOnly) {
        opening.notice = std::string(
                             "Le fichier de l'historique des tests ne peut pas être modifié depuis ce compte. ") +
                         PastRunsShown;
        return opening;
    }
    if (state == SqliteHistory::State::Unusable) {
        opening.notice = std::string("L'historique des tests ne peut pas être ouvert dans le dossier « ") +
                         file.parent_path().string() + " ». " + NotKept;
        return opening;
    }
    // Closed before it is moved, so that nothing of ours holds it. When it
    // cannot be moved, it is opened again as it is: it stays unused.
    opening.history.reset();
    const fs::path aside = Aside_Path(file);
    const bool moved = Move_Aside(file, aside);
    opening.history = std::make_unique<SqliteHistory>(file, options);
    if (moved)
        opening.setAside = aside;
    if (moved && opening.history->Opened() == SqliteHistory::State::Ready)
        opening.notice = std::string(Reason(state)) + " Il a été mis de côté sous le nom « " +
                         aside.filename().string() + " » et un nouvel historique a été commencé.";
    else
        opening.notice = std::string(Reason(state)) + " " + NotKept;
    return opening;
}

}  // namespace kelvo
