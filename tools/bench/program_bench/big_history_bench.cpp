// What a long history costs: the real program from its launch to its menu on
// screen with a history of many runs whose file is out of the page cache,
// against an empty history; the progress window on screen; saving a run into
// that history; the peak memory at the menu and in the progress window,
// against a history of 1000 runs; the switch of the progress window's curves
// to the catch-up time and the cue costs and back; the one opening that
// brings a history of the version before the trends up to date, for 1000 runs
// and for many; and the batches that then give the many runs their trends,
// as the menu calls them while it waits for the user. The histories are made up in
// `folder` (about 100 kB a run: 2 GB for 20000 runs) and removed at the end.
//
//   xvfb-run -a -s "-screen 0 1024x768x24" kelvo_big_history_bench <kelvo> <folder> [runs, default 20000]
//   kelvo_big_history_bench --progression <history file>   (one progress window; run by the above)
//   kelvo_big_history_bench --switching <history file>     (its curves switched; the same)
//   kelvo_big_history_bench --update <history file>        (one opening that brings it up to date; the same)
//   kelvo_big_history_bench --fill <history file>          (its trends filled a batch at a time; the same)
//   kelvo_big_history_bench --make <history file> <runs>    (only makes the history, for a profiler)
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "history/HistoryFile.h"
#include "history/window/ProgressionForm.h"
#include "support/KelvoProcess.h"
#include "support/MadeUpCues.h"
#include "support/MadeUpHistory.h"
#include "support/Percentile.h"
#include "ui/Appearance.h"
#include "ui/Artwork.h"
#include "ui/SkinColors.h"

namespace {

namespace fs = std::filesystem;
using namespace kelvo;
using testing_support::Percentile;
using SteadyClock = std::chrono::steady_clock;

constexpr int SeedRuns = 20;
constexpr int Starts = 7;
constexpr int Updates = 3;

double Ms_Since(SteadyClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

bool Exec(sqlite3* db, const std::string& sql)
{
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(db));
    return false;
}

// ", a, b, c": the columns of `table` but the `left` ones.
std::string Columns_But(sqlite3* db, const std::string& table, const std::vector<std::string>& left)
{
    std::string columns;
    sqlite3_stmt* info = nullptr;
    sqlite3_prepare_v2(db, ("PRAGMA table_info(" + table + ")").c_str(), -1, &info, nullptr);
    while (sqlite3_step(info) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        if (std::find(left.begin(), left.end(), name) == left.end())
            columns += ", " + name;
    }
    sqlite3_finalize(info);
    return columns;
}

// A history of `count` runs in `file`: twenty runs of a candidate in training
// saved with their cue lists by the program's own code, then copied in turn,
// each with its record, cue list and trend, an hour after the one before, in
// one transaction. Runs and records follow one another in the file as saves
// one by one lay them out.
bool Make_History(const fs::path& file, int count)
{
    {
        HistoryOpening opening = Open_History_File(file);
        for (int i = 0; i < std::min(count, SeedRuns); ++i) {
            const StoredRun run = testing_support::Made_Up_Run(i % 2 ? 1 : 2, static_cast<uint32_t>(i + 1), i);
            if (!opening.history->Save(run.summary, run.record, testing_support::Made_Up_Cues(run.record)))
                return std::fprintf(stderr, "a seed run was not saved\n"), false;
        }
    }
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    const std::string columns = Columns_But(db, "runs", {"id", "finished_utc", "finished_local"});
    bool ok = Exec(db, "PRAGMA journal_mode = DELETE") && Exec(db, "PRAGMA synchronous = OFF") && Exec(db, "BEGIN");
    sqlite3_stmt* run = nullptr;
    sqlite3_stmt* record = nullptr;
    sqlite3_stmt* cues = nullptr;
    sqlite3_stmt* trend = nullptr;
    sqlite3_prepare_v2(db,
                       ("INSERT INTO runs (finished_utc, finished_local" + columns + ") SELECT ?1, ?2" + columns +
                        " FROM runs WHERE id = ?3")
                           .c_str(),
                       -1, &run, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO records (run_id, format, data) SELECT ?1, format, data FROM records "
                       "WHERE run_id = ?2",
                       -1, &record, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO cues (run_id, format, data) SELECT ?1, format, data FROM cues WHERE run_id = ?2",
                       -1, &cues, nullptr);
    const std::string figures = Columns_But(db, "trends", {"run_id"});
    sqlite3_prepare_v2(
        db,
        ("INSERT INTO trends (run_id" + figures + ") SELECT ?1" + figures + " FROM trends WHERE run_id = ?2").c_str(),
        -1, &trend, nullptr);
    for (int i = SeedRuns; ok && i < count; ++i) {
        const std::time_t when = testing_support::FirstMadeUpRun + static_cast<std::time_t>(i) * 3600;
        const std::string utc = Utc_Time_Text(when);
        const std::string local = Local_Time_Text(when);
        sqlite3_bind_text(run, 1, utc.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(run, 2, local.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(run, 3, 1 + i % SeedRuns);
        ok = sqlite3_step(run) == SQLITE_DONE;
        sqlite3_reset(run);
        const int64_t id = sqlite3_last_insert_rowid(db);
        for (sqlite3_stmt* beside : {record, cues, trend}) {
            sqlite3_bind_int64(beside, 1, id);
            sqlite3_bind_int(beside, 2, 1 + i % SeedRuns);
            ok = ok && sqlite3_step(beside) == SQLITE_DONE;
            sqlite3_reset(beside);
        }
    }
    for (sqlite3_stmt* statement : {run, record, cues, trend})
        sqlite3_finalize(statement);
    ok = ok && Exec(db, "COMMIT") && Exec(db, "PRAGMA journal_mode = WAL");
    sqlite3_close(db);
    return ok;
}

// Drops `file` from the page cache, as after a reboot.
void Drop_From_Cache(const fs::path& file)
{
    for (const std::string& name : {file.string(), file.string() + "-wal"}) {
        const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

struct Launch {
    double ms = -1;
    double peakMb = 0;
};

Launch Start_To_Menu(WindowWatch& screen, const fs::path& program, const fs::path& folder)
{
    Drop_From_Cache(folder / HistoryFileName);
    Launch launch;
    const auto start = SteadyClock::now();
    KelvoProcess kelvo(program, folder);
    if (!screen.Wait_For("Kelvo", 60'000))
        return launch;
    launch.ms = Ms_Since(start);
    kelvo.Kill(SIGTERM);
    launch.peakMb = static_cast<double>(kelvo.Peak_Kilobytes()) / 1024;
    return launch;
}

// The progress window's curves are switched this many times, to an
// indicator's catch-up time and cue costs and back.
constexpr int Switches = 7;

// One progress window over `file`, in this process: "<ms> <peak kB>"; or,
// `switching`, its curves switched from the indices of an indicator to the
// catch-up time and cue costs and back, each switch timed until the window has drawn it: "<ms to> <ms back>",
// the medians.
int Progression_Only(int argc, char** argv, const fs::path& file, bool switching)
{
    QApplication app(argc, argv);
    Set_Up_Appearance(app);
    Skin skin;
    Build_Skin_Colors(skin);
    skin.SkinType = 2;
    const SkinPictures pictures = SkinPictures::Load();
    HistoryOpening opening = Open_History_File(file);
    RunHistory* history = opening.history.get();
    const auto start = SteadyClock::now();
    auto* progress = new ProgressionForm(*history, skin, pictures, {});
    progress->show();
    if (!QTest::qWaitForWindowExposed(progress, 30'000))
        return std::fprintf(stderr, "the progress window never came on screen\n"), 1;
    QApplication::processEvents();
    if (!switching) {
        const double ms = Ms_Since(start);
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        std::printf("%.1f %ld\n", ms, usage.ru_maxrss);
        delete progress;
        return 0;
    }
    std::vector<double> to, back;
    for (int i = 0; i < Switches; ++i) {
        progress->ComboIndicateur()->setCurrentIndex(i % 4);
        QApplication::processEvents();
        for (const int curves : {ProgressionForm::TrendCurves, 0}) {
            const auto switched = SteadyClock::now();
            progress->ComboCourbes()->setCurrentIndex(curves);
            progress->repaint();
            QApplication::processEvents();
            (curves ? to : back).push_back(Ms_Since(switched));
        }
    }
    std::sort(to.begin(), to.end());
    std::sort(back.begin(), back.end());
    std::printf("%.1f %.1f\n", Percentile(to, 0.5), Percentile(back, 0.5));
    delete progress;
    return 0;
}

// One opening of `file`, as the program's start opens it, in this process:
// "<ms> <peak kB>".
int Update_Only(const fs::path& file)
{
    const auto start = SteadyClock::now();
    HistoryOpening opening = Open_History_File(file);
    const double ms = Ms_Since(start);
    if (opening.history->Opened() != SqliteHistory::State::Ready || !opening.notice.empty())
        return std::fprintf(stderr, "the history did not open: %s\n", opening.history->Last_Error().c_str()), 1;
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("%.1f %ld\n", ms, usage.ru_maxrss);
    return 0;
}

// Every run of `file`, as the program's start opens it, given its trend a
// batch at a time, as the menu does while it waits, in this process: "<median
// ms of a batch> <worst ms> <s for them all>".
int Fill_Only(const fs::path& file)
{
    HistoryOpening opening = Open_History_File(file);
    if (opening.history->Opened() != SqliteHistory::State::Ready)
        return std::fprintf(stderr, "the history did not open: %s\n", opening.history->Last_Error().c_str()), 1;
    std::vector<double> batches;
    const auto start = SteadyClock::now();
    for (std::optional<int64_t> left = 1; left != 0;) {
        const auto batch = SteadyClock::now();
        left = opening.history->Fill_Trends(TrendBatch);
        batches.push_back(Ms_Since(batch));
        if (!left)
            return std::fprintf(stderr, "a batch failed: %s\n", opening.history->Last_Error().c_str()), 1;
    }
    const double total = Ms_Since(start);
    std::sort(batches.begin(), batches.end());
    std::printf("%.2f %.2f %.2f\n", Percentile(batches, 0.5), batches.back(), total / 1000);
    return 0;
}

// The figures that this program prints with `option` over `file`, in a
// process of its own, so that its memory is its own; nothing when it fails
// or prints fewer than `count`.
std::optional<std::vector<double>> Own_Process(const char* self, const char* option, const fs::path& file,
                                               size_t count = 2)
{
    const std::string command = std::string("'") + self + "' " + option + " '" + file.string() + "'";
    FILE* out = ::popen(command.c_str(), "r");
    if (!out)
        return std::nullopt;
    std::vector<double> figures;
    for (double figure = 0; figures.size() < count && std::fscanf(out, "%lf", &figure) == 1;)
        figures.push_back(figure);
    if (::pclose(out) != 0 || figures.size() < count)
        return std::nullopt;
    return figures;
}

void Print(const char* what, std::vector<double> values, const char* unit)
{
    std::sort(values.begin(), values.end());
    std::printf("%-44s median %7.1f %s   worst %7.1f %s\n", what, Percentile(values, 0.5), unit, values.back(), unit);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::string(argv[1]) == "--progression")
        return Progression_Only(argc, argv, argv[2], false);
    if (argc == 3 && std::string(argv[1]) == "--switching")
        return Progression_Only(argc, argv, argv[2], true);
    if (argc == 3 && std::string(argv[1]) == "--update")
        return Update_Only(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "--fill")
        return Fill_Only(argv[2]);
    if (argc == 4 && std::string(argv[1]) == "--make")
        return Make_History(argv[2], std::max(SeedRuns, std::atoi(argv[3]))) ? 0 : 1;
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <kelvo> <folder> [runs]\n", argv[0]);
        return 2;
    }
    const int count = argc > 3 ? std::max(1000, std::atoi(argv[3])) : 20000;
    WindowWatch screen;
    if (!screen.Ready())
        return std::fprintf(stderr, "no X server at $DISPLAY\n"), 1;

    std::string pattern = (fs::path(argv[2]) / "kelvo-big-history-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return std::fprintf(stderr, "no folder in %s\n", argv[2]), 1;
    const fs::path root = pattern;
    const fs::path empty = root / "vide", small = root / "mille", big = root / "grand";
    for (const fs::path& folder : {empty, small, big})
        fs::create_directories(folder);
    int status = 0;
    const auto made = SteadyClock::now();
    if (!Make_History(small / HistoryFileName, 1000) || !Make_History(big / HistoryFileName, count)) {
        fs::remove_all(root);
        return std::fprintf(stderr, "the histories could not be made\n"), 1;
    }
    std::printf("made-up histories: 1000 and %d runs (%.0f MB) in %.0f s\n", count,
                static_cast<double>(fs::file_size(big / HistoryFileName)) / 1048576, Ms_Since(made) / 1000);
    std::fflush(stdout);

    // The three kinds of start in turn, so that whatever else the machine
    // does weighs on each alike.
    std::vector<double> emptyMs, bigMs, smallPeak, bigPeak;
    for (const fs::path& folder : {empty, small, big})
        Start_To_Menu(screen, Install_Program(argv[1], folder), folder);  // writes the settings of a first start
    for (int i = 0; status == 0 && i < Starts; ++i) {
        for (const fs::path& folder : {empty, small, big}) {
            const Launch launch = Start_To_Menu(screen, folder / fs::path(argv[1]).filename(), folder);
            if (launch.ms < 0) {
                std::printf("the menu never came on screen\n");
                status = 1;
                break;
            }
            if (folder == empty)
                emptyMs.push_back(launch.ms);
            else if (folder == small)
                smallPeak.push_back(launch.peakMb);
            else {
                bigMs.push_back(launch.ms);
                bigPeak.push_back(launch.peakMb);
            }
        }
    }

    std::vector<double> windowMs, windowSmallPeak, windowBigPeak;
    for (int i = 0; status == 0 && i < Starts; ++i) {
        const auto small1000 = Own_Process(argv[0], "--progression", small / HistoryFileName);
        const auto large = Own_Process(argv[0], "--progression", big / HistoryFileName);
        if (!small1000 || !large) {
            std::printf("the progress window never came on screen\n");
            status = 1;
            break;
        }
        windowMs.push_back(large->at(0));
        windowSmallPeak.push_back(small1000->at(1) / 1024);
        windowBigPeak.push_back(large->at(1) / 1024);
    }

    std::vector<double> switchTo, switchBack;
    for (int i = 0; status == 0 && i < Starts; ++i) {
        const auto ms = Own_Process(argv[0], "--switching", big / HistoryFileName);
        if (!ms) {
            std::printf("the progress window's curves could not be switched\n");
            status = 1;
            break;
        }
        switchTo.push_back(ms->at(0));
        switchBack.push_back(ms->at(1));
    }

    std::vector<double> saves;
    if (status == 0) {
        HistoryOpening opening = Open_History_File(big / HistoryFileName);
        for (int i = 0; i < 20; ++i) {
            const StoredRun run = testing_support::Made_Up_Run(static_cast<int16_t>(1 + i % 2), 100u + i, count + i);
            const auto start = SteadyClock::now();
            if (!opening.history->Save(run.summary, run.record)) {
                std::printf("a run was not saved: %s\n", opening.history->Last_Error().c_str());
                status = 1;
                break;
            }
            saves.push_back(Ms_Since(start));
        }
    }

    // The first start after the trends came: each history made as the
    // version before left it, out of the page cache, and opened once.
    std::vector<double> updateSmallMs, updateBigMs, updateSmallPeak, updateBigPeak;
    for (int i = 0; status == 0 && i < Updates; ++i) {
        for (const fs::path& folder : {small, big}) {
            const fs::path file = folder / HistoryFileName;
            testing_support::Make_Older(file, CuesVersion);
            Drop_From_Cache(file);
            const auto update = Own_Process(argv[0], "--update", file);
            if (!update) {
                std::printf("the history of the version before was not brought up to date\n");
                status = 1;
                break;
            }
            (folder == small ? updateSmallMs : updateBigMs).push_back(update->at(0));
            (folder == small ? updateSmallPeak : updateBigPeak).push_back(update->at(1) / 1024);
        }
    }
    // The many runs of the history brought up to date given their trends,
    // each batch timed.
    std::vector<double> batchMedian, batchWorst, fillS;
    for (int i = 0; status == 0 && i < Updates; ++i) {
        const fs::path file = big / HistoryFileName;
        if (i > 0) {
            testing_support::Make_Older(file, CuesVersion);
            if (!Own_Process(argv[0], "--update", file)) {
                std::printf("the history of the version before was not brought up to date\n");
                status = 1;
                break;
            }
        }
        Drop_From_Cache(file);
        const auto fill = Own_Process(argv[0], "--fill", file, 3);
        if (!fill) {
            std::printf("the runs were not given their trends\n");
            status = 1;
            break;
        }
        batchMedian.push_back(fill->at(0));
        batchWorst.push_back(fill->at(1));
        fillS.push_back(fill->at(2));
    }
    fs::remove_all(root);
    if (status != 0)
        return status;

    const std::string runs = std::to_string(count) + " runs";
    std::printf("launch to menu, history out of the page cache:\n");
    Print("  empty history", emptyMs, "ms");
    Print(("  " + runs).c_str(), bigMs, "ms");
    std::printf("  ratio of the medians: %.2f (target 1.2 at most)\n",
                Percentile(bigMs, 0.5) / Percentile(emptyMs, 0.5));
    Print(("progress window on screen, " + runs).c_str(), windowMs, "ms");
    Print(("curves to catch-up and cue costs, " + runs).c_str(), switchTo, "ms");
    Print(("curves back to the indices, " + runs).c_str(), switchBack, "ms");
    Print(("saving a run, " + runs).c_str(), saves, "ms");
    Print("peak memory at the menu, 1000 runs", smallPeak, "MB");
    Print(("peak memory at the menu, " + runs).c_str(), bigPeak, "MB");
    Print("peak memory in the progress window, 1000 runs", windowSmallPeak, "MB");
    Print(("peak memory in the progress window, " + runs).c_str(), windowBigPeak, "MB");
    std::printf("memory at the menu over 1000 runs: %+.1f MB (target 20 at most)\n",
                Percentile(bigPeak, 0.5) - Percentile(smallPeak, 0.5));
    std::printf("memory in the progress window over 1000 runs: %+.1f MB (target 20 at most)\n",
                Percentile(windowBigPeak, 0.5) - Percentile(windowSmallPeak, 0.5));
    std::printf("first opening of a history of the version before the trends, out of the page cache:\n");
    Print("  opened, 1000 runs", updateSmallMs, "ms");
    Print(("  opened, " + runs).c_str(), updateBigMs, "ms");
    Print("  peak memory, 1000 runs", updateSmallPeak, "MB");
    Print(("  peak memory, " + runs).c_str(), updateBigPeak, "MB");
    std::printf("its runs given their trends afterwards, %d a batch, %s:\n", TrendBatch, runs.c_str());
    Print("  a batch, median of the fills", batchMedian, "ms");
    Print("  a batch, worst of the fills", batchWorst, "ms");
    Print("  every run given its trend", fillS, "s");
    return 0;
}
