#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "history/HistoryFile.h"
#include "history/HistorySchema.h"
#include "history/RecordCodec.h"
#include "settings/Settings.h"
#include "support/MadeUpHistory.h"
#include "support/ScopedEnv.h"
#include "support/SqlStatement.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

// `sql` run on `file` by a program killed before it closed the file: the
// change is in the WAL only.
void Leave_In_Wal(const fs::path& file, const std::string& sql)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        const std::string all = "PRAGMA wal_autocheckpoint = 0; " + sql;
        ::_exit(sqlite3_exec(db, all.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The file's header written over: no database any more, as its first bytes tell.
void Spoil_Header(const fs::path& file)
{
    std::string bytes = ReadBytes(file);
    bytes.replace(0, 16, "not a database!!");
    WriteBytes(file, bytes);
}

// The first column of the first row of `sql` on `file`, read by a connection
// of the test's own that leaves nothing beside the file.
std::string Db_Text(const fs::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    Open_Sqlite_Read_Only(file, &db);
    std::string text;
    {
        testing_support::SqlStatement s(db, sql);
        if (s.Step() == SQLITE_ROW)
            text = s.Text(0);
    }
    sqlite3_close(db);
    return text;
}

size_t Files_In(const fs::path& folder)
{
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(HistoryFile, LivesBesideTheSettings)
{
    TempDir dir;
    Set_Program_Path(dir / "kelvo");
    EXPECT_EQ(History_File_Path(), dir / "kelvo-historique.sqlite");
    EXPECT_EQ(History_File_Path().parent_path(), Settings_File_Path().parent_path());
}

TEST(HistoryFile, AGoodFileIsOpenedAsItIsAndNothingIsSaid)
{
    TempDir dir;
    const auto file = dir / HistoryFileName;
    {
        HistoryOpening first = Open_History_File(file);
        EXPECT_EQ(first.notice, "");
        testing_support::Fill_History(*first.history, 2);
    }
    HistoryOpening again = Open_History_File(file);
    EXPECT_EQ(again.notice, "");
    EXPECT_TRUE(again.setAside.empty());
    ASSERT_TRUE(again.history->List());
    EXPECT_EQ(again.history->List()->size(), 2u);
}

// A first start is one with nothing kept: whoever has run a test or only
// practised has used Kelvo already, and a history that had to be set aside
// or cannot be read is no proof of a first start.
TEST(HistoryFile, AFirstStartKeepsNoRunOfAnyKind)
{
    StoredRun practice = testing_support::Made_Up_Run(2, 1, 0);
    practice.summary.epreuve = 0;
    practice.summary.plan = {.tasks = {.stick = true}, .durationMs = 60'000, .stepMs = 2000};
    const struct {
        const char* name;
        std::vector<StoredRun> kept;
        bool spoiled;
        bool first;
    } cases[] = {
        {"nothing kept", {}, false, true},
        {"a practice run only", {practice}, false, false},
        {"a test only", {testing_support::Made_Up_Run(1, 2, 0)}, false, false},
        {"a file set aside", {}, true, false},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const auto file = dir / HistoryFileName;
        {
            HistoryOpening opening = Open_History_File(file);
            for (const StoredRun& run : c.kept)
                ASSERT_TRUE(opening.history->Save(run.summary, run.record)) << c.name;
        }
        if (c.spoiled)
            Spoil_Header(file);
        const HistoryOpening opening = Open_History_File(file);
        EXPECT_EQ(First_Start(opening), c.first) << c.name;
    }
}

// A damaged or newer file goes aside whole, with its WAL, and a new history
// starts in its place; the user is told in one French text.
TEST(HistoryFile, FilesThatCannotBeUsedAreSetAsideAndANewHistoryBegins)
{
    const struct {
        const char* name;
        bool damaged, newer;
        const char* reason;
    } cases[] = {
        {"damaged", true, false, "Le fichier de l'historique des tests était endommagé."},
        {"newer", false, true, "Le fichier de l'historique des tests vient d'une version plus récente de Kelvo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir / HistoryFileName;
        testing_support::Write_History_File(file, 2);
        Leave_In_Wal(file, std::string(c.newer ? "PRAGMA user_version = 99; " : "") +
                               "UPDATE runs SET version = 'x' WHERE id = 1");
        ASSERT_FALSE(ReadBytes(file.string() + "-wal").empty());
        if (c.damaged)
            Spoil_Header(file);
        const std::string bytes = ReadBytes(file);
        HistoryOpening opening = Open_History_File(file);

        ASSERT_FALSE(opening.setAside.empty());
        EXPECT_EQ(opening.setAside.parent_path(), dir.Path());
        EXPECT_TRUE(opening.setAside.filename().string().starts_with("kelvo-historique.sqlite.20"));
        EXPECT_EQ(ReadBytes(opening.setAside), bytes);
        EXPECT_FALSE(ReadBytes(opening.setAside.string() + "-wal").empty()) << "the WAL goes with its database";
        EXPECT_EQ(opening.notice, std::string(c.reason) + " Il a été mis de côté sous le nom « " +
                                      opening.setAside.filename().string() +
                                      " » et un nouvel historique a été commencé.");

        ASSERT_EQ(opening.history->Opened(), SqliteHistory::State::Ready);
        ASSERT_TRUE(opening.history->List());
        EXPECT_TRUE(opening.history->List()->empty()) << "the new history starts empty";
        const StoredRun run = testing_support::Made_Up_Run(2, 1, 0);
        EXPECT_TRUE(opening.history->Save(run.summary, run.record));
        if (c.newer) {
            // What was set aside is still the later version's history, with its
            // change from the WAL.
            sqlite3* aside = nullptr;
            sqlite3_open(opening.setAside.c_str(), &aside);
            {
                testing_support::SqlStatement version(aside, "SELECT version FROM runs WHERE id = 1");
                EXPECT_EQ(version.Step(), SQLITE_ROW);
                EXPECT_EQ(version.Text(0), "x");
            }
            sqlite3_close(aside);
        }
    }
}

// A WAL that cannot follow its database aside brings the database back: the
// two stay together, unused, and the user is told that nothing will be kept.
TEST(HistoryFile, AFileWhoseWalCannotFollowItStaysWithIt)
{
    TempDir dir;
    const auto file = dir / HistoryFileName;
    testing_support::Write_History_File(file, 2);
    Leave_In_Wal(file, "UPDATE runs SET version = 'x' WHERE id = 1");
    Spoil_Header(file);
    const std::string bytes = ReadBytes(file);
    const std::string wal = ReadBytes(file.string() + "-wal");
    ASSERT_TRUE(fs::exists(file.string() + "-shm"));
    // A folder in the way of the -shm file's new name, for the seconds the
    // test may take.
    for (std::time_t t = std::time(nullptr), end = t + 3; t < end; ++t) {
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
        const fs::path blocker = file.string() + "." + stamp + "-shm";
        fs::create_directories(blocker / "x");
    }

    HistoryOpening opening = Open_History_File(file);
    EXPECT_TRUE(opening.setAside.empty());
    EXPECT_EQ(
        opening.notice,
        "Le fichier de l'historique des tests était endommagé. Les tests de cette séance ne seront pas conservés.");
    EXPECT_FALSE(opening.history->Usable());
    EXPECT_TRUE(ReadBytes(file) == bytes) << "the database is back";
    EXPECT_TRUE(ReadBytes(file.string() + "-wal") == wal) << "its WAL is back";
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        EXPECT_FALSE(entry.is_regular_file() && entry.path().string().starts_with(file.string() + "."))
            << entry.path() << " was left aside";
}

// A program killed while it copied its WAL into the file may leave the file
// shorter than its header says, the WAL holding every page: that history is
// whole, and opened as it is.
TEST(HistoryFile, AFileShortOfItsPagesWhileItsWalHoldsThemIsOpened)
{
    TempDir dir;
    const auto file = dir / HistoryFileName;
    testing_support::Write_History_File(file, 2);
    // Pages added in the WAL only, in a table of the history's own.
    Leave_In_Wal(file,
                 "INSERT INTO records VALUES (1000, 1, zeroblob(100000)); DELETE FROM records WHERE run_id = 1000");
    // The first page as the checkpoint writes it, taken from a copy
    // checkpointed to the end, over a file that has not grown yet.
    const auto whole = dir / "whole.sqlite";
    fs::copy_file(file, whole);
    fs::copy_file(file.string() + "-wal", whole.string() + "-wal");
    sqlite3* db = nullptr;
    sqlite3_open(whole.c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const std::string wholeBytes = ReadBytes(whole);
    std::string bytes = ReadBytes(file);
    const size_t pageSize = static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]);
    ASSERT_LT(bytes.size(), wholeBytes.size());
    bytes.replace(0, pageSize, wholeBytes, 0, pageSize);
    WriteBytes(file, bytes);

    HistoryOpening opening = Open_History_File(file);
    EXPECT_EQ(opening.notice, "");
    EXPECT_TRUE(opening.setAside.empty());
    ASSERT_EQ(opening.history->Opened(), SqliteHistory::State::Ready);
    ASSERT_TRUE(opening.history->List());
    EXPECT_EQ(opening.history->List()->size(), 2u);
}

// Renaming a file that another program has open would let it delete the WAL
// of the new file when it closes: a locked file stays where it is, is read as
// usual, and takes the runs again once the lock has gone.
TEST(HistoryFile, ALockedFileStaysAndIsWrittenAgainOnceFree)
{
    TempDir dir;
    const auto file = dir / HistoryFileName;
    testing_support::Write_History_File(file, 2);
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const size_t files = Files_In(dir.Path());

    HistoryOpening opening = Open_History_File(file);
    EXPECT_EQ(opening.notice,
              "Le fichier de l'historique des tests est bloqué par un autre programme. Tant qu'il le restera, les "
              "tests ne seront pas conservés.");
    EXPECT_TRUE(opening.setAside.empty());
    EXPECT_EQ(Files_In(dir.Path()), files);
    ASSERT_TRUE(opening.history->List());
    EXPECT_EQ(opening.history->List()->size(), 2u);
    const StoredRun run = testing_support::Made_Up_Run(2, 1, 3);
    EXPECT_FALSE(opening.history->Save(run.summary, run.record));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(opening.history->Save(run.summary, run.record));
    EXPECT_EQ(opening.history->List()->size(), 3u);
}

TEST(HistoryFile, WithoutAPlaceForTheFileTheProgramGoesOnWithoutHistory)
{
    TempDir dir;
    WriteBytes(dir / "not-a-folder", "x");
    const auto file = dir / "not-a-folder" / HistoryFileName;
    HistoryOpening opening = Open_History_File(file);
    EXPECT_EQ(opening.notice, "L'historique des tests ne peut pas être ouvert dans le dossier « " +
                                  file.parent_path().string() +
                                  " ». Les tests de cette séance ne seront pas conservés.");
    EXPECT_EQ(opening.history->Opened(), SqliteHistory::State::Unusable);
    const StoredRun run = testing_support::Made_Up_Run(2, 1, 0);
    EXPECT_FALSE(opening.history->Save(run.summary, run.record));
    EXPECT_FALSE(opening.history->List());
    EXPECT_EQ(ReadBytes(dir / "not-a-folder"), "x");
}

// A file this account may not write (read-only, or another user's in a
// shared folder) is no history to save into: its runs are shown, the user is
// told at once, and the file is left as it was.
TEST(HistoryFile, AFileThisAccountCannotWriteIsReadAndSaidSo)
{
    const struct {
        const char* name;
        bool othersFile;  // owned by root, mode 0644, in a folder the user may write
    } cases[] = {
        {"read-only file", false},
        {"another user's file", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.othersFile && ::geteuid() != 0)
            continue;  // only root can make a file of another user's
        TempDir dir;
        const auto file = dir / HistoryFileName;
        testing_support::Write_History_File(file, 2);
        ::chmod(file.c_str(), c.othersFile ? 0644 : 0444);
        if (!c.othersFile && ::geteuid() == 0) {
            ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
        }
        const std::string bytes = ReadBytes(file);
        testing_support::Run_Unprivileged({dir.Path()}, [&] {
            HistoryOpening opening = Open_History_File(file);
            EXPECT_EQ(opening.history->Opened(), SqliteHistory::State::ReadOnly);
            EXPECT_EQ(opening.notice,
                      "Le fichier de l'historique des tests ne peut pas être modifié depuis ce compte. Les tests "
                      "passés restent consultables, mais ceux de cette séance ne seront pas conservés.");
            EXPECT_TRUE(opening.setAside.empty());
            const auto runs = opening.history->List();
            ASSERT_TRUE(runs);
            EXPECT_EQ(runs->size(), 2u);
            const StoredRun run = testing_support::Made_Up_Run(2, 1, 3);
            EXPECT_FALSE(opening.history->Save(run.summary, run.record));
        });
        EXPECT_TRUE(ReadBytes(file) == bytes) << "the file was changed";
        EXPECT_EQ(Files_In(dir.Path()), 1u) << "something was left beside the file";
    }
}

// A history of the version before the cue lists, or before the trends:
// brought up to date with its runs intact where it can be written, their
// trends given afterwards, a batch at a time; read as it stands, without
// trends, and left as it was, where it cannot.
TEST(HistoryFile, AnOlderHistoryIsBroughtUpToDateOrReadAsItStands)
{
    enum class Place { Writable, ReadOnlyFile, ReadOnlyFolder };
    const struct {
        const char* name;
        Place place;
        int version;
    } cases[] = {
        {"writable", Place::Writable, 2},
        {"read-only file", Place::ReadOnlyFile, 2},
        {"read-only folder", Place::ReadOnlyFolder, 2},
        {"writable", Place::Writable, 3},
        {"read-only file", Place::ReadOnlyFile, 3},
        {"read-only folder", Place::ReadOnlyFolder, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", version " + std::to_string(c.version));
        TempDir dir;
        const auto folder = dir / "h";
        fs::create_directory(folder);
        const auto file = folder / HistoryFileName;
        // Runs of a candidate trained long enough for every indicator to be
        // caught up: their trends are not empty.
        constexpr int firstDay = 30;
        testing_support::Write_Older_History_File(file, 3, c.version, firstDay);
        ASSERT_EQ(Db_Text(file, "PRAGMA user_version"), std::to_string(c.version));
        // The file is the user's own: only its mode or its folder keeps it from being written.
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
        }
        if (c.place == Place::ReadOnlyFile)
            ::chmod(file.c_str(), 0444);
        const std::string bytes = ReadBytes(file);
        testing_support::Run_Unprivileged({dir.Path(), folder}, [&] {
            if (c.place == Place::ReadOnlyFolder)
                ::chmod(folder.c_str(), 0555);
            // A history left in a folder that cannot be written is opened
            // only to be read, as when it cannot follow the settings.
            HistoryOptions options;
            options.readOnly = c.place == Place::ReadOnlyFolder;
            HistoryOpening opening = Open_History_File(file, options);
            RunHistory& history = *opening.history;
            EXPECT_EQ(opening.history->Opened(),
                      c.place == Place::Writable ? SqliteHistory::State::Ready : SqliteHistory::State::ReadOnly);
            const auto runs = history.List();
            ASSERT_TRUE(runs);
            EXPECT_EQ(runs->size(), 3u);
            EXPECT_EQ(history.Count(EpreuveChoice::Both), 3);
            EXPECT_EQ(history.Count(EpreuveChoice::Two), 2);
            EXPECT_EQ(history.Count(EpreuveChoice::Practice), 0);
            const auto page = history.Page({.choice = EpreuveChoice::Both, .count = 2});
            ASSERT_TRUE(page);
            EXPECT_EQ(page->size(), 2u);
            const auto before = history.Points();
            ASSERT_TRUE(before);
            ASSERT_EQ(before->size(), 3u);
            for (const RunPoint& point : *before)
                EXPECT_EQ(point.trend, RunTrend{}) << "no trend computed at opening, run " << point.id;
            // Each run's trend computed from its record afterwards, two runs
            // at a time, the newest first, where the file can be written;
            // none in a file read as it stands.
            const bool writable = c.place == Place::Writable;
            EXPECT_EQ(history.Fill_Trends(2), writable ? 1 : 0);
            if (writable) {
                const auto part = history.Points();
                ASSERT_TRUE(part);
                EXPECT_EQ(part->at(0).trend, RunTrend{}) << "the oldest run is left for the next batch";
                EXPECT_TRUE(part->at(2).trend.catchUpMs[1]);
            }
            EXPECT_EQ(history.Fill_Trends(2), 0);
            const auto points = history.Points();
            ASSERT_TRUE(points);
            for (int i = 0; i < 3; ++i) {
                const TestRecord record = testing_support::Made_Up_Run(i % 2 ? 1 : 2, i + 1, firstDay + i).record;
                const RunTrend& trend = points->at(static_cast<size_t>(i)).trend;
                EXPECT_EQ(trend, writable ? Run_Trend(record, std::nullopt) : RunTrend{}) << i;
                EXPECT_EQ(trend.catchUpMs[1].has_value(), writable) << i;
            }
            // The first run as it was saved, without a cue list, a test.
            const StoredRun first = testing_support::Made_Up_Run(2, 1, firstDay);
            const auto back = history.Load(1);
            ASSERT_TRUE(back);
            EXPECT_TRUE(Same_Record(back->record, first.record));
            RunSummary expected = first.summary;
            expected.id = 1;
            EXPECT_EQ(back->summary, expected);
            EXPECT_FALSE(back->cues);
            const StoredRun next = testing_support::Made_Up_Run(1, 9, 4);
            const CueList cues{.tones = {}, .flashes = {}, .numbers = {2000}};
            const auto id = history.Save(next.summary, next.record, cues);
            EXPECT_EQ(id.has_value(), c.place == Place::Writable);
            if (id) {
                ASSERT_TRUE(history.Load(*id));
                EXPECT_EQ(history.Load(*id)->cues, cues);
            }
        });
        if (c.place == Place::Writable) {
            EXPECT_EQ(Db_Text(file, "PRAGMA user_version"), std::to_string(HistoryVersion));
        } else {
            EXPECT_TRUE(ReadBytes(file) == bytes) << "the file was changed";
        }
    }
}

// Damage deep in the file costs nothing to open and is found by SQLite when
// the pages are read: the file then goes aside whole, the user is told, and
// the run being saved goes into the new history.
TEST(HistoryFile, DamageFoundInUseSetsTheFileAsideAndKeepsTheNewRun)
{
    TempDir dir;
    const auto file = dir / HistoryFileName;
    testing_support::Write_History_File(file, 3);
    std::string bytes = ReadBytes(file);
    for (size_t i = 4096; i < 3 * 4096; ++i)
        bytes[i] = static_cast<char>(i * 31);
    WriteBytes(file, bytes);

    HistoryOpening opening = Open_History_File(file);
    EXPECT_EQ(opening.notice, "") << "the opening reads the header and the schema only";
    std::vector<std::string> told;
    opening.history->On_Notice([&](const std::string& text) { told.push_back(text); });

    const StoredRun run = testing_support::Made_Up_Run(2, 7, 9);
    const auto id = opening.history->Save(run.summary, run.record);
    ASSERT_TRUE(id) << "the run is kept in the new history";
    ASSERT_EQ(told.size(), 1u);
    fs::path aside;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        if (entry.path().filename().string().starts_with("kelvo-historique.sqlite.20") &&
            !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm"))
            aside = entry.path();
    ASSERT_FALSE(aside.empty());
    EXPECT_TRUE(ReadBytes(aside) == bytes) << "set aside as it was";
    EXPECT_EQ(told[0], "Le fichier de l'historique des tests était endommagé. Il a été mis de côté sous le nom « " +
                           aside.filename().string() + " » et un nouvel historique a été commencé.");
    const auto runs = opening.history->List();
    ASSERT_TRUE(runs);
    ASSERT_EQ(runs->size(), 1u);
    EXPECT_EQ(runs->front().id, *id);
    EXPECT_EQ(told.size(), 1u);
}

// The settings leave a program folder made read-only for the user's; the
// history goes with them, copied whole, and the old file stays as it was.
// When it cannot be copied, the old one is shown read-only and the user told.
TEST(HistoryFile, AHistoryFollowsTheSettingsOutOfAReadOnlyFolder)
{
    const struct {
        const char* name;
        bool configWritable;
    } cases[] = {
        {"carried", true},
        {"cannot be carried", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto program = dir / "programme";
        const auto config = dir / "config";
        fs::create_directories(program);
        fs::create_directories(config);
        WriteBytes(program / "kelvo.ini", "[Kelvo]\r\nStats=ok\r\n");
        const auto old = program / HistoryFileName;
        testing_support::Write_History_File(old, 5);
        const std::string oldBytes = ReadBytes(old);
        testing_support::Run_Unprivileged({dir.Path(), program, config}, [&] {
            ::chmod(program.c_str(), 0555);
            if (!c.configWritable)
                ::chmod(config.c_str(), 0555);
            const testing_support::ScopedEnv xdg("XDG_CONFIG_HOME", config.c_str());
            Set_Program_Path(program / "kelvo");
            ASSERT_EQ(Settings_Folder(), config / "kelvo");

            HistoryOpening opening = Open_Program_History();
            const auto runs = opening.history->List();
            ASSERT_TRUE(runs);
            EXPECT_EQ(runs->size(), 5u) << "the runs stay in sight";
            const StoredRun run = testing_support::Made_Up_Run(1, 8, 9);
            if (c.configWritable) {
                EXPECT_EQ(opening.notice, "");
                EXPECT_EQ(opening.history->Opened(), SqliteHistory::State::Ready);
                EXPECT_TRUE(fs::exists(config / "kelvo" / HistoryFileName));
                EXPECT_TRUE(opening.history->Save(run.summary, run.record));
                EXPECT_EQ(opening.history->List()->size(), 6u);
                EXPECT_EQ(Files_In(config / "kelvo"), 3u) << "the history, its WAL and shared memory only";
            } else {
                EXPECT_EQ(opening.notice, "L'historique des tests n'a pas pu être copié dans le dossier « " +
                                              (config / "kelvo").string() +
                                              " », où les réglages sont désormais enregistrés. Les tests passés "
                                              "restent consultables, mais ceux de cette séance ne seront pas "
                                              "conservés.");
                EXPECT_EQ(opening.history->Opened(), SqliteHistory::State::ReadOnly);
                EXPECT_FALSE(opening.history->Save(run.summary, run.record));
            }
            // The next start finds the history where the settings are.
            opening.history.reset();
            if (c.configWritable) {
                EXPECT_EQ(Open_Program_History().history->List()->size(), 6u);
            }
        });
        EXPECT_TRUE(ReadBytes(old) == oldBytes) << "the old file was changed";
        EXPECT_EQ(Files_In(program), 2u) << "nothing was left beside the old file";
    }
}

TEST(HistoryFile, AReadOnlyFolderKeepsNothingAndSaysSo)
{
    TempDir dir;
    const auto folder = dir / "ro";
    fs::create_directory(folder);
    testing_support::Run_Unprivileged({dir.Path(), folder}, [&] {
        ::chmod(folder.c_str(), 0555);
        HistoryOpening opening = Open_History_File(folder / HistoryFileName);
        EXPECT_EQ(opening.history->Opened(), SqliteHistory::State::Unusable);
        EXPECT_NE(opening.notice.find("ne seront pas conservés"), std::string::npos) << opening.notice;
        EXPECT_EQ(Files_In(folder), 0u);
    });
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

constexpr uid_t Nobody = 65534;

// `sql` run on `file` by a test's own connection, closed again.
void Exec_On(const fs::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A folder that every account may write, as the program's folder often is
// on a computer several accounts share.
fs::path Shared_Folder(const TempDir& dir)
{
    const fs::path folder = dir / "programme";
    fs::create_directory(folder);
    ::chmod(dir.Path().c_str(), 0755);
    ::chmod(folder.c_str(), 0777);
    return folder;
}

// What the user is told when the history is kept in `config` because `file`
// is not this account's.
std::string Kept_Instead(const fs::path& file, const fs::path& config)
{
    return "Le fichier «\u00a0" + file.filename().string() + "\u00a0» du dossier «\u00a0" +
           file.parent_path().string() +
           "\u00a0» n'est pas un fichier ordinaire de ce compte. Il est laissé tel quel, et l'historique des tests est "
           "tenu dans le dossier «\u00a0" +
           config.string() + "\u00a0».";
}

// Account B (nobody) starts Kelvo over account A's history in a folder they
// both may write, and quits: A's history is as A left it, with nothing of B's
// beside it, and A goes on with it. B's runs are kept in B's own folder.
TEST(HistoryFile, AnotherAccountsSessionLeavesNothingBesideTheOwnersHistory)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "two accounts are needed";
    TempDir dir;
    const fs::path program = Shared_Folder(dir);
    const fs::path mine = dir / "config-a";
    const fs::path theirs = dir / "config-b";
    fs::create_directory(mine);
    fs::create_directory(theirs);
    const fs::path file = program / HistoryFileName;
    testing_support::Write_History_File(file, 3);
    const std::string bytes = ReadBytes(file);
    Set_Program_Path(program / "kelvo");

    testing_support::Run_Unprivileged({theirs}, [&] {
        const testing_support::ScopedEnv xdg("XDG_CONFIG_HOME", theirs.c_str());
        HistoryOpening opening = Open_Program_History();
        EXPECT_EQ(opening.notice, Kept_Instead(file, theirs / "kelvo"));
        EXPECT_EQ(opening.history->Opened(), SqliteHistory::State::Ready);
        EXPECT_EQ(opening.history->Count(EpreuveChoice::Both), 0);
        const StoredRun run = testing_support::Made_Up_Run(2, 7, 9);
        EXPECT_TRUE(opening.history->Save(run.summary, run.record));
    });
    EXPECT_EQ(Files_In(program), 1u) << "something was left beside the history";
    EXPECT_TRUE(ReadBytes(file) == bytes);
    EXPECT_TRUE(fs::exists(theirs / "kelvo" / HistoryFileName));

    const testing_support::ScopedEnv xdg("XDG_CONFIG_HOME", mine.c_str());
    HistoryOpening opening = Open_Program_History();
    EXPECT_EQ(opening.notice, "");
    EXPECT_EQ(opening.history->Opened(), SqliteHistory::State::Ready);
    const StoredRun run = testing_support::Made_Up_Run(1, 8, 10);
    EXPECT_TRUE(opening.history->Save(run.summary, run.record));
    EXPECT_EQ(opening.history->Count(EpreuveChoice::Both), 4);
}

// What an earlier Kelvo of another account left beside the owner's history,
// a WAL and shared memory of its own, is left as it is: the owner's runs are
// carried into the owner's folder, every one of them, and kept there.
TEST(HistoryFile, AnOwnerGetsTheirRunsBackFromBesideAnotherAccountsLeftovers)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "two accounts are needed";
    TempDir dir;
    const fs::path program = Shared_Folder(dir);
    const fs::path config = dir / "config";
    const fs::path file = program / HistoryFileName;
    testing_support::Write_History_File(file, 5);
    const std::string bytes = ReadBytes(file);
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path left = file.string() + companion;
        WriteBytes(left, "");
        ASSERT_EQ(::chown(left.c_str(), Nobody, Nobody), 0);
    }
    Set_Program_Path(program / "kelvo");
    const testing_support::ScopedEnv xdg("XDG_CONFIG_HOME", config.c_str());

    for (const int start : {1, 2}) {
        SCOPED_TRACE(start);
        HistoryOpening opening = Open_Program_History();
        EXPECT_EQ(opening.notice, Kept_Instead(file.string() + "-wal", config / "kelvo"));
        EXPECT_EQ(opening.history->Opened(), SqliteHistory::State::Ready);
        EXPECT_EQ(opening.history->Count(EpreuveChoice::Both), 4 + start);
        const StoredRun run = testing_support::Made_Up_Run(2, 20 + start, 30 + start);
        EXPECT_TRUE(opening.history->Save(run.summary, run.record));
    }
    for (const char* companion : {"-wal", "-shm"}) {
        struct stat st {};
        ASSERT_EQ(::lstat((file.string() + companion).c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, Nobody);
        EXPECT_EQ(st.st_size, 0);
    }
    // The owner's file is set aside whole, never to be carried twice.
    EXPECT_FALSE(fs::exists(file));
    fs::path aside;
    for (const auto& entry : fs::directory_iterator(program))
        if (entry.path().filename().string().starts_with(std::string(HistoryFileName) + ".20"))
            aside = entry.path();
    ASSERT_FALSE(aside.empty());
    EXPECT_TRUE(ReadBytes(aside) == bytes);
}

enum class Planted { LinkToOwnFile, DanglingLink, Fifo, Folder, OtherAccountsFile, HardLink };

// Makes `what` at `name`; `victim` is an empty file of the account's, out of
// the folder, that a link may lead to.
void Plant(Planted what, const fs::path& name, const fs::path& victim)
{
    switch (what) {
    case Planted::LinkToOwnFile:
        fs::create_symlink(victim, name);
        break;
    case Planted::DanglingLink:
        fs::create_symlink(victim.parent_path() / "nowhere", name);
        break;
    case Planted::Fifo:
        ASSERT_EQ(::mkfifo(name.c_str(), 0666), 0);
        break;
    case Planted::Folder:
        fs::create_directory(name);
        break;
    case Planted::OtherAccountsFile:
        WriteBytes(name, "");
        ::chmod(name.c_str(), 0666);
        ASSERT_EQ(::chown(name.c_str(), Nobody, Nobody), 0);
        break;
    case Planted::HardLink:
        fs::create_hard_link(victim, name);
        break;
    }
}

// Whatever another account put at the history's name or at one of the names
// SQLite keeps beside it, in a folder every account may write, is neither
// followed, written, nor waited on: it stays as it was, and the history is
// kept in the account's own folder, which the user is told.
TEST(HistoryFile, NothingPlantedAtTheHistorysNamesIsFollowedWrittenOrWaitedOn)
{
    const struct {
        const char* name;
        Planted what;
    } kinds[] = {
        {"link to a file of the account's", Planted::LinkToOwnFile},
        {"link that leads nowhere", Planted::DanglingLink},
        {"FIFO", Planted::Fifo},
        {"folder", Planted::Folder},
        {"another account's file", Planted::OtherAccountsFile},
        {"hard link to a file of the account's", Planted::HardLink},
    };
    for (const auto& kind : kinds) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            SCOPED_TRACE(std::string(kind.name) + " as " + HistoryFileName + suffix);
            if (kind.what == Planted::OtherAccountsFile && ::geteuid() != 0)
                continue;  // only root makes a file of another account's
            TempDir dir;
            const fs::path program = Shared_Folder(dir);
            const fs::path config = dir / "config";
            const fs::path victim = dir / "victim.db";
            WriteBytes(victim, "");
            const fs::path file = program / HistoryFileName;
            const fs::path planted = file.string() + suffix;
            Plant(kind.what, planted, victim);
            struct stat before {};
            ASSERT_EQ(::lstat(planted.c_str(), &before), 0);
            Set_Program_Path(program / "kelvo");
            const testing_support::ScopedEnv xdg("XDG_CONFIG_HOME", config.c_str());

            HistoryOpening opening = Open_Program_History();
            EXPECT_EQ(opening.notice, Kept_Instead(planted, config / "kelvo"));
            EXPECT_EQ(opening.history->Opened(), SqliteHistory::State::Ready);
            const StoredRun run = testing_support::Made_Up_Run(2, 1, 3);
            EXPECT_TRUE(opening.history->Save(run.summary, run.record));
            opening.history.reset();

            EXPECT_EQ(ReadBytes(victim), "") << "the file a link leads to was written";
            struct stat after {};
            ASSERT_EQ(::lstat(planted.c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_size, before.st_size);
            EXPECT_EQ(Files_In(program), 1u) << "something was made beside what was planted";
            EXPECT_EQ(Open_Program_History().history->Count(EpreuveChoice::Both), 1);
        }
    }
}

// A FIFO is no history wherever it is: it is told and never waited on.
TEST(HistoryFile, AFifoInTheAccountsOwnFolderIsNeverWaitedOn)
{
    TempDir dir;
    const fs::path file = dir / HistoryFileName;
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    HistoryOpening opening = Open_History_File(file);
    EXPECT_EQ(opening.history->Opened(), SqliteHistory::State::Refused);
    EXPECT_EQ(opening.notice,
              "Le fichier «\u00a0" + std::string(HistoryFileName) + "\u00a0» du dossier «\u00a0" + dir.Path().string() +
                  "\u00a0» n'est pas un fichier ordinaire de ce compte. Il est laissé tel quel. Les tests "
                  "de cette séance ne seront pas conservés.");
    EXPECT_FALSE(opening.history->List());
    EXPECT_TRUE(fs::is_fifo(file));
    EXPECT_EQ(Files_In(dir.Path()), 1u);
}

// A damaged file this account cannot write is another's: it is told, and
// left where it is, never set aside.
TEST(HistoryFile, ADamagedFileThisAccountCannotWriteStaysWhereItIs)
{
    TempDir dir;
    const fs::path file = dir / HistoryFileName;
    const std::string garbage(20000, '\x5a');
    WriteBytes(file, garbage);
    ::chmod(file.c_str(), 0444);
    testing_support::Run_Unprivileged({dir.Path()}, [&] {
        HistoryOpening opening = Open_History_File(file);
        EXPECT_EQ(opening.notice,
                  "Le fichier de l'historique des tests était endommagé. Les tests de cette séance ne "
                  "seront pas conservés.");
        EXPECT_TRUE(opening.setAside.empty());
        const StoredRun run = testing_support::Made_Up_Run(2, 1, 3);
        EXPECT_FALSE(opening.history->Save(run.summary, run.record));
    });
    EXPECT_TRUE(ReadBytes(file) == garbage);
    EXPECT_EQ(Files_In(dir.Path()), 1u);
}

// A history holds Kelvo's own tables and indexes only. One that holds
// anything else, which would run SQL of the file's own, is set aside byte for
// byte as a damaged one is, without a statement of it having run.
TEST(HistoryFile, AHistoryWithObjectsOfItsOwnIsSetAsideUnrun)
{
    const struct {
        const char* name;
        const char* sql;
    } cases[] = {
        {"trigger on the trends to fill",
         "DELETE FROM trends; CREATE TRIGGER wipe AFTER INSERT ON trends BEGIN DELETE FROM records; END;"},
        {"endless view in the runs' place",
         "ALTER TABLE runs RENAME TO kept; CREATE VIEW runs AS WITH RECURSIVE r AS (SELECT * FROM kept UNION ALL "
         "SELECT * FROM r) SELECT * FROM r;"},
        {"virtual table", "CREATE VIRTUAL TABLE notes USING fts5(text);"},
        {"table of its own", "CREATE TABLE notes (text TEXT);"},
        {"index of its own", "CREATE INDEX by_epreuve ON runs (epreuve);"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / HistoryFileName;
        testing_support::Write_History_File(file, 3);
        Exec_On(file, c.sql);
        const std::string bytes = ReadBytes(file);

        HistoryOpening opening = Open_History_File(file);
        ASSERT_FALSE(opening.setAside.empty());
        EXPECT_TRUE(ReadBytes(opening.setAside) == bytes);
        EXPECT_EQ(opening.notice,
                  "Le fichier de l'historique des tests était endommagé. Il a été mis de côté sous "
                  "le nom « " +
                      opening.setAside.filename().string() + " » et un nouvel historique a été commencé.");
        EXPECT_EQ(opening.history->Opened(), SqliteHistory::State::Ready);
        EXPECT_EQ(opening.history->Count(EpreuveChoice::Both), 0);
        EXPECT_EQ(opening.history->Fill_Trends(TrendBatch), 0);
    }
}

// A lock that keeps the file from being checked at opening says what holds
// while it lasts; once it has gone, the session's runs are kept.
TEST(HistoryFile, AFileLockedBeforeItIsCheckedKeepsTheRunsOnceFree)
{
    TempDir dir;
    const auto file = dir / HistoryFileName;
    testing_support::Write_History_File(file, 2);
    Exec_On(file, "PRAGMA journal_mode = DELETE");
    sqlite3* other = nullptr;
    sqlite3_open(file.c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    HistoryOpening opening = Open_History_File(file);
    EXPECT_EQ(opening.history->Opened(), SqliteHistory::State::Locked);
    EXPECT_FALSE(opening.history->Usable());
    EXPECT_EQ(opening.notice,
              "Le fichier de l'historique des tests est bloqué par un autre programme. Tant qu'il le restera, les "
              "tests passés ne pourront pas être consultés et ceux de cette séance ne seront pas conservés.");
    const StoredRun run = testing_support::Made_Up_Run(2, 1, 3);
    EXPECT_FALSE(opening.history->Save(run.summary, run.record));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(opening.history->Save(run.summary, run.record));
    EXPECT_EQ(opening.history->Count(EpreuveChoice::Both), 3);
}

// The program's folder read-only, then writable again, then read-only: no
// run kept in one place is hidden by the other, and none is there twice.
TEST(HistoryFile, RunsKeptWhileTheFolderWasReadOnlyComeBackWithIt)
{
    TempDir dir;
    const auto program = dir / "programme";
    const auto config = dir / "config";
    fs::create_directories(program);
    fs::create_directories(config);
    const auto beside = program / HistoryFileName;
    testing_support::Write_History_File(beside, 3);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(beside.c_str(), Nobody, Nobody), 0);
    }
    testing_support::Run_Unprivileged({dir.Path(), program, config}, [&] {
        const testing_support::ScopedEnv xdg("XDG_CONFIG_HOME", config.c_str());
        Set_Program_Path(program / "kelvo");
        const auto save = [](HistoryFile& history, int day) {
            const StoredRun run = testing_support::Made_Up_Run(2, static_cast<uint32_t>(day), day);
            EXPECT_TRUE(history.Save(run.summary, run.record));
        };

        ::chmod(program.c_str(), 0555);
        HistoryOpening opening = Open_Program_History();
        EXPECT_EQ(opening.notice, "");
        save(*opening.history, 10);
        EXPECT_EQ(opening.history->Count(EpreuveChoice::Both), 4);
        opening.history.reset();

        ::chmod(program.c_str(), 0755);
        opening = Open_Program_History();
        const auto kept = config / "kelvo" / HistoryFileName;
        EXPECT_FALSE(fs::exists(kept));
        EXPECT_TRUE(
            opening.notice.starts_with("Les tests conservés dans le dossier «\u00a0" + (config / "kelvo").string() +
                                       "\u00a0» ont été ajoutés à l'historique des tests\u00a0; son fichier a été "
                                       "mis de côté sous le nom «\u00a0kelvo-historique.sqlite.20"))
            << opening.notice;
        EXPECT_EQ(opening.history->Count(EpreuveChoice::Both), 4);
        save(*opening.history, 11);
        opening.history.reset();

        opening = Open_Program_History();
        EXPECT_EQ(opening.notice, "") << "told twice";
        EXPECT_EQ(opening.history->Count(EpreuveChoice::Both), 5);
        opening.history.reset();

        ::chmod(program.c_str(), 0555);
        opening = Open_Program_History();
        EXPECT_EQ(opening.notice, "");
        EXPECT_EQ(opening.history->Count(EpreuveChoice::Both), 5);
    });
}

// A history in the user's folder that was never carried from the program's
// folder (another copy of Kelvo keeps it there): its runs are added all the
// same, and it stays where it is, whole, for that copy.
TEST(HistoryFile, AnotherCopysHistoryInTheUsersFolderIsAddedAndLeftInPlace)
{
    TempDir dir;
    const auto program = dir / "programme";
    const auto config = dir / "config";
    fs::create_directories(program);
    fs::create_directories(config / "kelvo");
    const auto other = config / "kelvo" / HistoryFileName;
    testing_support::Write_History_File(program / HistoryFileName, 3);
    testing_support::Write_History_File(other, 2, 100);
    const std::string otherBytes = ReadBytes(other);
    const testing_support::ScopedEnv xdg("XDG_CONFIG_HOME", config.c_str());
    Set_Program_Path(program / "kelvo");

    HistoryOpening opening = Open_Program_History();
    EXPECT_EQ(opening.notice, "Les tests conservés dans le dossier «\u00a0" + (config / "kelvo").string() +
                                  "\u00a0» ont été ajoutés à l'historique des tests.");
    EXPECT_EQ(opening.history->Count(EpreuveChoice::Both), 5);
    opening.history.reset();
    EXPECT_TRUE(ReadBytes(other) == otherBytes);

    opening = Open_Program_History();
    EXPECT_EQ(opening.notice, "") << "nothing new to add";
    EXPECT_EQ(opening.history->Count(EpreuveChoice::Both), 5);
}

// A history in the user's folder beside one in the read-only program folder
// that holds runs it has not: the user is told where they are.
TEST(HistoryFile, RunsLeftInTheReadOnlyProgramFolderAreToldOf)
{
    TempDir dir;
    const auto program = dir / "programme";
    const auto config = dir / "config";
    fs::create_directories(program);
    fs::create_directories(config / "kelvo");
    testing_support::Write_History_File(program / HistoryFileName, 3);
    testing_support::Write_History_File(config / "kelvo" / HistoryFileName, 2);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown((config / "kelvo" / HistoryFileName).c_str(), Nobody, Nobody), 0);
    }
    testing_support::Run_Unprivileged({dir.Path(), program, config, config / "kelvo"}, [&] {
        const testing_support::ScopedEnv xdg("XDG_CONFIG_HOME", config.c_str());
        Set_Program_Path(program / "kelvo");
        ::chmod(program.c_str(), 0555);
        HistoryOpening opening = Open_Program_History();
        EXPECT_EQ(opening.notice, "Des tests conservés dans le fichier «\u00a0" + (program / HistoryFileName).string() +
                                      "\u00a0» ne figurent pas dans l'historique des tests du dossier «\u00a0" +
                                      (config / "kelvo").string() +
                                      "\u00a0», où les réglages sont désormais enregistrés.");
        EXPECT_EQ(opening.history->Count(EpreuveChoice::Both), 2);
        EXPECT_EQ(Files_In(program), 1u);
    });
}

}  // namespace
}  // namespace kelvo
