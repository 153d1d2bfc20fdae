#include "history/SqliteHistory.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <system_error>
#include <tuple>

#include "history/HistorySchema.h"
#include "history/RecordCodec.h"
#include "history/RunFields.h"
#include "settings/OwnFile.h"

namespace kelvo {

namespace {

// One prepared statement, finalised with its scope.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) : rc_(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr)) {}
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_OK while every call so far succeeded, else the first failure.
    int Rc() const { return rc_; }

    void Bind(int at, const FieldValue& value)
    {
        if (rc_ != SQLITE_OK)
            return;
        if (const auto* i = std::get_if<int64_t>(&value))
            rc_ = sqlite3_bind_int64(stmt_, at, *i);
        else if (const auto* d = std::get_if<double>(&value))
            rc_ = sqlite3_bind_double(stmt_, at, *d);
        else if (const auto* s = std::get_if<std::string>(&value))
            rc_ = sqlite3_bind_text(stmt_, at, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        else
            rc_ = sqlite3_bind_null(stmt_, at);
    }
    void Bind_Blob(int at, const std::string& bytes)
    {
        if (rc_ == SQLITE_OK)
            rc_ = sqlite3_bind_blob(stmt_, at, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
    }

    // True while a row is there; false at the end or on a failure (Rc()).
    bool Next_Row()
    {
        if (rc_ != SQLITE_OK)
            return false;
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            rc_ = rc;
        return false;
    }
    // Runs a statement that returns no row.
    bool Run() { return !Next_Row() && rc_ == SQLITE_OK; }
    // Ready to run again with new values, while every call so far succeeded.
    void Reset()
    {
        if (rc_ == SQLITE_OK) {
            rc_ = sqlite3_reset(stmt_);
            sqlite3_clear_bindings(stmt_);
        }
    }

    FieldValue Column(int at) const
    {
        switch (sqlite3_column_type(stmt_, at)) {
        case SQLITE_INTEGER:
            return sqlite3_column_int64(stmt_, at);
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt_, at);
        case SQLITE_TEXT:
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, at)),
                               static_cast<size_t>(sqlite3_column_bytes(stmt_, at)));
        default:
            return {};
        }
    }
    std::string_view Text(int at) const
    {
        const unsigned char* text = sqlite3_column_text(stmt_, at);
        return {reinterpret_cast<const char*>(text), text ? static_cast<size_t>(sqlite3_column_bytes(stmt_, at)) : 0};
    }
    std::string_view Blob(int at) const
    {
        const void* data = sqlite3_column_blob(stmt_, at);
        return {static_cast<const char*>(data), data ? static_cast<size_t>(sqlite3_column_bytes(stmt_, at)) : 0};
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

SqliteHistory::State State_Of_Failure(int rc)
{
    switch (rc & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
        return SqliteHistory::State::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return SqliteHistory::State::Locked;
    default:
        return SqliteHistory::State::Unusable;
    }
}

uint32_t Big_Endian(const unsigned char* p)
{
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// A database file shorter than its own header says it is: cut short by a
// copy or a full disk. SQLite would only find out page by page. Looked at
// without waiting: a FIFO or a folder is no file cut short.
bool Cut_Short(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    unsigned char header[100];
    struct stat st {};
    const bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                      ::pread(fd, header, sizeof header, 0) == static_cast<ssize_t>(sizeof header);
    ::close(fd);
    if (!read || std::memcmp(header, "SQLite format 3", 16) != 0)
        return false;
    const uint32_t pageSize = header[16] << 8 | header[17];
    const uint32_t pages = Big_Endian(header + 28);
    // The page count is only meaningful while the change counter matches the
    // "version valid for" number.
    if (pages == 0 || Big_Endian(header + 24) != Big_Endian(header + 92))
        return false;
    return static_cast<uint64_t>(st.st_size) < uint64_t{pages} * (pageSize == 1 ? 65536u : pageSize);
}

// Whether `file` has a WAL beside it that holds anything.
bool Holds_Wal(const std::filesystem::path& file)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(file.string() + "-wal", ec);
    return !ec && size > 0;
}

// "a, b, c" of every field's name, the id's only `withId`.
std::string Field_Names(bool withId)
{
    std::string names;
    for (const RunField& f : Run_Fields())
        if (withId || f.name != "id")
            names += (names.empty() ? "" : ", ") + f.name;
    return names;
}

// A practice run's plan and pace, after the runs' own columns: NULL for a test.
constexpr const char* PracticeColumns =
    "level, tasks, duration_ms, step_ms, amplitude, pace_rule, final_step_ms, mean_step_ms";
constexpr int PracticeColumnCount = 8;

// The six tasks as the bits of the `tasks` column.
int64_t Task_Bits(const TaskSet& t)
{
    return (t.stick ? 1 : 0) | (t.lever ? 2 : 0) | (t.pedals ? 4 : 0) | (t.pattern ? 8 : 0) | (t.numbers ? 16 : 0) |
           (t.tones ? 32 : 0);
}

TaskSet Tasks_Of(int64_t bits)
{
    return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, (bits & 16) != 0, (bits & 32) != 0};
}

// The pace an adaptive run reached, when both its step lengths are there and
// are lengths a run can have: a file may hold anything, an infinite or a
// huge length too, that would become no integer.
std::optional<PaceReached> Pace_From(const FieldValue& finalStep, const FieldValue& meanStep)
{
    const auto finalMs = As_Whole_In<int32_t>(finalStep);
    const auto meanMs = As_Real(meanStep);
    constexpr double Longest = std::numeric_limits<int32_t>::max();
    if (!finalMs || !meanMs || !(std::fabs(*meanMs) <= Longest))
        return std::nullopt;
    return PaceReached{*finalMs, *meanMs};
}

RunSummary Summary_From(const Statement& row)
{
    RunSummary summary;
    int at = 0;
    for (const RunField& f : Run_Fields())
        f.set(summary, row.Column(at++));
    if (const auto level = As_Whole_In<int16_t>(row.Column(at))) {
        RunPlan& plan = summary.plan;
        plan.level = *level;
        plan.tasks = Tasks_Of(As_Whole(row.Column(at + 1)).value_or(0));
        plan.durationMs = As_Whole_In<int32_t>(row.Column(at + 2)).value_or(0);
        plan.stepMs = As_Whole_In<int32_t>(row.Column(at + 3)).value_or(0);
        plan.amplitude = As_Whole_In<int16_t>(row.Column(at + 4)).value_or(TestAmplitude);
        plan.pace = As_Whole(row.Column(at + 5)) == int64_t{1} ? PaceRule::Adaptive : PaceRule::Fixed;
        summary.pace = Pace_From(row.Column(at + 6), row.Column(at + 7));
    }
    return summary;
}

// What the charts read of each run, as Point_Of() makes it of a whole
// summary: its time, the test, the indices, the reaction time and errors,
// whether the tones played (runs with tones only) and the timing that says whether
// the run was disturbed.
constexpr const char* PointColumns =
    "id, finished_utc, epreuve, speed_1, speed_2, speed_3, speed_4, precision_1, "
    "precision_2, precision_3, precision_4, reaction_ms, sound_played, longest_gap_ms, empty_rows, off_steps, "
    "worst_step_error_ms, tone_errors";
constexpr const char* PointPaceColumns = ", final_step_ms, mean_step_ms";

// A run's trend, in the order of TrendColumns.
constexpr const char* TrendColumns =
    "catch_up_1, catch_up_2, catch_up_3, catch_up_4, tone_cost_1, tone_cost_2, tone_cost_3, tone_cost_4, "
    "flash_cost_1, flash_cost_2, flash_cost_3, flash_cost_4, number_cost_1, number_cost_2, number_cost_3, "
    "number_cost_4";
// Where the trend's figures start in a point's row: after PointColumns and
// PointPaceColumns.
constexpr int PointTrendAt = 20;

// Calls `figure` with each of the trend's figures, in the order of TrendColumns.
template <typename Trend, typename Figure>
void For_Each_Trend_Figure(Trend& trend, Figure figure)
{
    for (size_t v = 1; v <= 4; ++v)
        figure(trend.catchUpMs[v]);
    for (auto& kind : trend.cueCost)
        for (size_t v = 1; v <= 4; ++v)
            figure(kind[v]);
}

// "INSERT INTO trends ..." with the run's id as ?1 and its figures after it.
std::string Insert_Trend()
{
    const RunTrend none;
    std::string marks = "?";
    For_Each_Trend_Figure(none, [&](const std::optional<float>&) { marks += ", ?"; });
    return std::string("INSERT INTO trends (run_id, ") + TrendColumns + ") VALUES (" + marks + ")";
}

void Bind_Trend(Statement& insert, int64_t id, const RunTrend& trend)
{
    int at = 1;
    insert.Bind(at++, id);
    For_Each_Trend_Figure(trend, [&](const std::optional<float>& figure) {
        insert.Bind(at++, figure ? FieldValue(double{*figure}) : FieldValue());
    });
}

RunTrend Trend_From(const Statement& row, int at)
{
    RunTrend trend;
    For_Each_Trend_Figure(trend, [&](std::optional<float>& figure) {
        if (const auto value = As_Real(row.Column(at++)))
            figure = static_cast<float>(*value);
    });
    return trend;
}

// Nothing for a run whose time cannot be read: it has no place on the time
// axis. A file older than TrendsVersion has no trend to read.
std::optional<RunPoint> Point_From(const Statement& row, bool withTrend)
{
    const auto when = Parse_Utc_Time(row.Text(1));
    if (!when)
        return std::nullopt;
    RunPoint p;
    p.id = As_Whole(row.Column(0)).value_or(0);
    p.when = *when;
    p.epreuve = As_Whole_In<int16_t>(row.Column(2)).value_or(0);
    for (int v = 1; v <= 4; ++v) {
        if (const auto speed = As_Real(row.Column(2 + v)))
            p.speed[static_cast<size_t>(v)] = static_cast<float>(*speed);
        p.precision[static_cast<size_t>(v)] = As_Real(row.Column(6 + v));
    }
    p.reactionMs = As_Whole_In<int32_t>(row.Column(11));
    // Whether the tones played is kept for a run with tones only (an Epreuve
    // 2, a practice run of "Sons"); an Epreuve 1 of an earlier program may
    // have it all the same.
    p.silent = p.epreuve != 1 && As_Whole(row.Column(12)) == int64_t{0};
    RunTiming timing;
    int32_t RunTiming::*const counts[] = {&RunTiming::longestGapMs, &RunTiming::emptyRows, &RunTiming::offSteps,
                                          &RunTiming::worstStepErrorMs};
    for (int i = 0; i < 4; ++i)
        timing.*counts[i] = As_Whole_In<int32_t>(row.Column(13 + i)).value_or(0);
    p.disturbed = Timing_Degraded(timing);
    p.toneErrors = As_Whole_In<int16_t>(row.Column(17));
    p.pace = Pace_From(row.Column(18), row.Column(19));
    if (withTrend)
        p.trend = Trend_From(row, PointTrendAt);
    return p;
}

// What a column of the table sorts by, in SQL. Only these texts, chosen by
// the column's number, ever go into an ORDER BY. A reaction time of tones
// that were not played sorts as none.
std::string Sort_Expression(int column)
{
    static constexpr const char* Expressions[TableColumns] = {
        "finished_utc",
        "epreuve",
        "speed_1",
        "speed_2",
        "speed_3",
        "speed_4",
        "precision_1",
        "precision_2",
        "precision_3",
        "precision_4",
        "CASE WHEN epreuve <> 1 AND sound_played = 0 THEN NULL ELSE reaction_ms END",
        "tone_errors",
        "abs(pattern_typed - pattern_shown)",
        "number_errors",
    };
    return Expressions[column >= 0 && column < TableColumns ? column : TableDate];
}

// The rows of `choice`: a condition on the test bound as ?1, or none.
std::string Where(EpreuveChoice choice)
{
    switch (choice) {
    case EpreuveChoice::Both:
        return " WHERE epreuve <> 0";
    case EpreuveChoice::Practice:
        return " WHERE epreuve = 0";
    default:
        return " WHERE epreuve = ?1";
    }
}

bool Binds_Epreuve(EpreuveChoice choice)
{
    return choice == EpreuveChoice::One || choice == EpreuveChoice::Two;
}

std::string Order_By(int column, bool ascending)
{
    const char* way = ascending ? " ASC" : " DESC";
    if (column == TableDate || column < 0 || column >= TableColumns)
        return std::string(" ORDER BY finished_utc") + way + ", id" + way;
    const std::string e = Sort_Expression(column);
    return " ORDER BY (" + e + ") IS NULL" + way + ", " + e + way + ", finished_utc DESC, id DESC";
}

}  // namespace

std::filesystem::path Refused_History_File(const std::filesystem::path& file)
{
    const bool shared = Folder_Shared(file.parent_path());
    const FileUse main = Check_Own_File(file);
    if (main == FileUse::NotRegular || (shared && main != FileUse::Usable && main != FileUse::Missing))
        return file;
    if (shared)
        for (const char* companion : {"-wal", "-shm", "-journal"}) {
            const std::filesystem::path beside = file.string() + companion;
            const FileUse use = Check_Own_File(beside);
            if (use != FileUse::Usable && use != FileUse::Missing)
                return beside;
        }
    return {};
}

int Open_Sqlite_Read_Only(const std::filesystem::path& file, sqlite3** db, const char* vfs)
{
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || std::strchr("/-._~", c))
            uri += static_cast<char>(c);
        else {
            static constexpr char Hex[] = "0123456789ABCDEF";
            uri += {'%', Hex[c >> 4], Hex[c & 15]};
        }
    }
    const bool shared = Folder_Shared(file.parent_path());
    if (!Holds_Wal(file) || (shared && Check_Own_File(file.string() + "-wal") != FileUse::Usable))
        uri += "?immutable=1";
    return sqlite3_open_v2(
        uri.c_str(), db,
        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | (shared ? SQLITE_OPEN_NOFOLLOW : 0), vfs);
}

SqliteHistory::SqliteHistory(const std::filesystem::path& file, HistoryOptions options) : file_(file), options_(options)
{
    state_ = Open();
    if (state_ != State::Ready && state_ != State::Locked && state_ != State::ReadOnly)
        Close();
}

bool SqliteHistory::Ready_To_Use()
{
    if (!db_ && state_ == State::Locked) {
        state_ = Open();
        if (state_ != State::Ready && state_ != State::Locked && state_ != State::ReadOnly)
            Close();
    }
    return db_ != nullptr;
}

SqliteHistory::~SqliteHistory()
{
    Close();
}

void SqliteHistory::Close()
{
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteHistory::Fail(int rc)
{
    lastError_ = db_ && sqlite3_errcode(db_) == rc ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (db_ && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // A damaged page met in use: the file is written no more, and whoever
    // holds the history sees it Damaged.
    if (State_Of_Failure(rc) == State::Damaged && state_ != State::Damaged) {
        state_ = State::Damaged;
        Close();
    }
    return false;
}

int SqliteHistory::Exec(const char* sql)
{
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        Fail(rc);
    return rc;
}

SqliteHistory::State SqliteHistory::Open()
{
    // A lock met while the file is checked leaves it unchecked, maybe of a
    // later version: it is closed, never to be written to until checked.
    if (const State checked = Check(); checked != State::Ready)
        return checked == State::Locked ? (Close(), State::Locked) : checked;
    if (options_.readOnly || onlyRead_)
        return State::ReadOnly;
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // SQLite opens a file this account may not write read-only, without a
    // word: every save would then fail.
    if (sqlite3_db_readonly(db_, "main") == 1)
        return State::ReadOnly;
    // Whether another program holds the write lock now. The file is ours
    // and up to date: it stays open, to be written once the lock has gone.
    if (const int rc = Exec("BEGIN IMMEDIATE"); rc != SQLITE_OK)
        return State_Of_Failure(rc);
    Exec("ROLLBACK");
    return State::Ready;
}

SqliteHistory::State SqliteHistory::Check()
{
    const bool inMemory = file_ == ":memory:";
    // Nothing is opened that another account may have put in the file's
    // place, and nothing that is no file: opening a FIFO would wait for ever.
    bool shared = false;
    if (!inMemory) {
        if (const std::filesystem::path refused = Refused_History_File(file_); !refused.empty()) {
            lastError_ = refused.string() + " is not a regular file of this account's";
            return State::Refused;
        }
        shared = Folder_Shared(file_.parent_path());
        // A file this account cannot write is opened for reading only, as
        // SQLite would leave a WAL and shared memory of this account's
        // beside it that the file's owner could not use.
        onlyRead_ = Check_Own_File(file_) != FileUse::Missing && ::access(file_.c_str(), W_OK) != 0;
    }
    // A program killed while it copied its WAL into the file may leave the
    // file shorter than its header says, with every page still in the WAL:
    // SQLite reads them from there.
    if (!inMemory && !Holds_Wal(file_) && Cut_Short(file_))
        return State::Damaged;
    const int opened = options_.readOnly || onlyRead_
                           ? Open_Sqlite_Read_Only(file_, &db_, options_.vfs)
                           : sqlite3_open_v2(file_.c_str(), &db_,
                                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX |
                                                 (shared ? SQLITE_OPEN_NOFOLLOW : 0),
                                             options_.vfs);
    if (opened != SQLITE_OK)
        return Fail(opened), State::Unusable;
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, options_.busyTimeoutMs);
    // Until the file proves ours, closing it must not fold its WAL into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The file's schema runs nothing but SQLite's plain functions, and SQL
    // cannot write the schema or the file's pages directly.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    if (const State objects = Own_Objects(); objects != State::Ready)
        return objects;

    int64_t version = 0;
    {
        Statement read(db_, "PRAGMA user_version");
        if (read.Next_Row())
            version = std::get<int64_t>(read.Column(0));
        if (read.Rc() != SQLITE_OK)
            return Fail(read.Rc()), State_Of_Failure(read.Rc());
    }
    if (version > HistoryVersion)
        return State::Newer;
    if (version == 0) {
        // A database of some other program's is not ours to fill.
        Statement tables(db_, "SELECT 1 FROM sqlite_master LIMIT 1");
        if (tables.Next_Row())
            return State::Damaged;
        if (tables.Rc() != SQLITE_OK)
            return Fail(tables.Rc()), State_Of_Failure(tables.Rc());
    }

    // Nothing is changed in a file only read, nor in one this account cannot
    // write: one of an earlier version is read as it stands, once its runs
    // have every column.
    if (options_.readOnly || onlyRead_ || (!inMemory && sqlite3_db_readonly(db_, "main") == 1)) {
        if (version < CompleteRunsVersion)
            return State::Unusable;
        version_ = version;
        return Has_Every_Column() ? State::Ready : State::Damaged;
    }
    {
        Statement wal(db_, "PRAGMA journal_mode = WAL");
        const bool row = wal.Next_Row();
        if (wal.Rc() != SQLITE_OK)
            return Fail(wal.Rc()), State_Of_Failure(wal.Rc());
        const FieldValue mode = row ? wal.Column(0) : FieldValue();
        if (mode != FieldValue(std::string(inMemory ? "memory" : "wal")))
            return State::Unusable;
    }
    // A commit is on the disk when Save returns.
    if (const int rc = Exec("PRAGMA synchronous = FULL"); rc != SQLITE_OK)
        return State_Of_Failure(rc);
    if (version < HistoryVersion) {
        if (const State made = Bring_Up_To_Date(version); made != State::Ready)
            return made;
    }
    version_ = HistoryVersion;

    return Has_Every_Column() ? State::Ready : State::Damaged;
}

SqliteHistory::State SqliteHistory::Own_Objects()
{
    static constexpr std::string_view Tables[] = {"runs", "records", "cues", "practice", "trends", "sqlite_sequence"};
    const auto own_table = [](std::string_view name) {
        return std::find(std::begin(Tables), std::end(Tables), name) != std::end(Tables);
    };
    Statement objects(db_, "SELECT type, name, tbl_name FROM sqlite_master");
    while (objects.Next_Row()) {
        const std::string_view type = objects.Text(0);
        const std::string_view name = objects.Text(1);
        const std::string_view table = objects.Text(2);
        const bool own = type == "table"   ? own_table(name) && name == table
                         : type == "index" ? (name == "runs_by_time" && table == "runs") ||
                                                 (name.starts_with("sqlite_autoindex_") && own_table(table))
                                           : false;
        if (!own) {
            lastError_ = "the file holds the " + std::string(type) + " " + std::string(name);
            return State::Damaged;
        }
    }
    // A schema SQLite cannot read is damage.
    if (const int rc = objects.Rc(); rc != SQLITE_OK)
        return Fail(rc), State_Of_Failure(rc);
    return State::Ready;
}

// A file that says it is ours must have every column of ours.
bool SqliteHistory::Has_Every_Column()
{
    Statement columns(db_, std::string("SELECT ") + Field_Names(true) + " FROM runs LIMIT 0");
    Statement records(db_, "SELECT run_id, format, data FROM records LIMIT 0");
    if (columns.Rc() == SQLITE_OK && records.Rc() == SQLITE_OK) {
        if (version_ < CuesVersion)
            return true;
        Statement cues(db_, "SELECT run_id, format, data FROM cues LIMIT 0");
        Statement practice(db_, std::string("SELECT run_id, ") + PracticeColumns + " FROM practice LIMIT 0");
        if (cues.Rc() == SQLITE_OK && practice.Rc() == SQLITE_OK) {
            if (version_ < TrendsVersion)
                return true;
            Statement trends(db_, std::string("SELECT run_id, ") + TrendColumns + " FROM trends LIMIT 0");
            if (trends.Rc() == SQLITE_OK)
                return true;
        }
    }
    lastError_ = sqlite3_errmsg(db_);
    return false;
}

std::string SqliteHistory::Select_Summaries(const std::string& more) const
{
    if (version_ < CuesVersion)
        return "SELECT " + Field_Names(true) + ", NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL" + more + " FROM runs";
    return "SELECT " + Field_Names(true) + ", " + PracticeColumns + more +
           " FROM runs LEFT JOIN practice ON practice.run_id = runs.id";
}

// Version 1 made from nothing, then every change after `version`, in one
// transaction. The runs stored before the trends are given theirs later, a
// few at a time (Fill_Trends): a large history opens as quickly as a small one.
SqliteHistory::State SqliteHistory::Bring_Up_To_Date(int64_t version)
{
    if (const int rc = Exec("BEGIN IMMEDIATE"); rc != SQLITE_OK)
        return State_Of_Failure(rc);
    std::vector<const char*> changes;
    if (version == 0)
        changes.push_back(History_Version_1());
    const auto migrations = History_Migrations();
    for (int64_t v = std::max<int64_t>(version, 1); v < HistoryVersion; ++v)
        changes.push_back(migrations[static_cast<size_t>(v - 1)]);
    for (const char* change : changes)
        if (const int rc = Exec(change); rc != SQLITE_OK)
            return State_Of_Failure(rc);
    if (const int rc = Exec("COMMIT"); rc != SQLITE_OK)
        return State_Of_Failure(rc);
    return State::Ready;
}

// The runs without a trend, newest first, below `fillBelow_`: the runs above
// it have been given theirs, or were saved with it. Both the runs and the
// trends are found by their ids, so a batch reads only the runs it fills.
std::optional<int64_t> SqliteHistory::Fill_Trends(int runs)
{
    if (!Ready_To_Use())
        return std::nullopt;
    if (state_ == State::ReadOnly || version_ < TrendsVersion || fillBelow_ <= 0)
        return 0;
    if (Exec("BEGIN IMMEDIATE") != SQLITE_OK)
        return std::nullopt;
    // The runs without a trend are always the oldest: they are filled newest
    // first, and every run saved comes with its trend. So when the oldest run
    // has one, all have. Else the runs left are counted once, by the first
    // call, as the runs less the trends (a run and its trend are removed
    // together): both counts read an index or a table of a few figures, where
    // looking for the runs without a trend would read every run. The later
    // batches take theirs off; a run removed meanwhile is only counted a batch
    // too long.
    int64_t counted = 0;
    if (fillLeft_)
        counted = *fillLeft_;
    else {
        Statement count(db_,
                        "SELECT CASE WHEN EXISTS (SELECT 1 FROM trends WHERE run_id = (SELECT min(id) FROM runs)) "
                        "THEN 0 ELSE (SELECT count(*) FROM runs) - (SELECT count(*) FROM trends) END");
        if (!count.Next_Row())
            return Fail(count.Rc() != SQLITE_OK ? count.Rc() : SQLITE_ERROR), std::nullopt;
        counted = std::max<int64_t>(std::get<int64_t>(count.Column(0)), 0);
    }
    if (counted == 0) {
        Exec("ROLLBACK");
        fillBelow_ = 0;
        fillLeft_ = 0;
        return 0;
    }
    // A run whose record cannot be read is given a row of NULLs all the
    // same, never to be tried again; one whose cue list cannot be read, its
    // catch-up times only.
    Statement missing(db_,
                      "SELECT runs.id, records.format, records.data, cues.format, cues.data FROM runs "
                      "LEFT JOIN records ON records.run_id = runs.id LEFT JOIN cues ON cues.run_id = runs.id "
                      "WHERE runs.id < ?1 AND NOT EXISTS (SELECT 1 FROM trends WHERE trends.run_id = runs.id) "
                      "ORDER BY runs.id DESC LIMIT ?2");
    missing.Bind(1, fillBelow_);
    missing.Bind(2, int64_t{std::max(runs, 0)});
    Statement insert(db_, Insert_Trend());
    int64_t below = fillBelow_;
    int filled = 0;
    TestRecord record;
    while (missing.Next_Row()) {
        below = std::get<int64_t>(missing.Column(0));
        RunTrend trend;
        if (missing.Column(1) == FieldValue(int64_t{RecordFormat}) && Decode_Record(missing.Blob(2), record)) {
            std::optional<CueList> cues;
            if (missing.Column(3) == FieldValue(int64_t{CueFormat}))
                cues = Decode_Cues(missing.Blob(4));
            trend = Run_Trend(record, cues);
        }
        Bind_Trend(insert, below, trend);
        if (!insert.Run())
            break;
        insert.Reset();
        ++filled;
    }
    if (const int rc = missing.Rc() != SQLITE_OK ? missing.Rc() : insert.Rc(); rc != SQLITE_OK)
        return Fail(rc), std::nullopt;
    // Fewer runs than asked for: none is left below the last one.
    const int64_t left = filled < runs ? 0 : std::max<int64_t>(counted - filled, 0);
    if (Exec("COMMIT") != SQLITE_OK)
        return std::nullopt;
    fillBelow_ = left > 0 ? below : 0;
    fillLeft_ = left;
    return left;
}

std::optional<int64_t> SqliteHistory::Save(const RunSummary& summary, const TestRecord& record,
                                           const std::optional<CueList>& cues)
{
    if (!Ready_To_Use())
        return std::nullopt;
    const RunTrend trend = Run_Trend(record, cues);
    const std::string encoded = Encode_Record(record);
    if (encoded.empty() || Exec("BEGIN IMMEDIATE") != SQLITE_OK)
        return std::nullopt;

    std::string marks;
    for (size_t i = 1; i < Run_Fields().size(); ++i)
        marks += i == 1 ? "?" : ", ?";
    Statement run(db_, std::string("INSERT INTO runs (") + Field_Names(false) + ") VALUES (" + marks + ")");
    int at = 1;
    for (const RunField& f : Run_Fields())
        if (f.name != "id")
            run.Bind(at++, f.get(summary));
    if (!run.Run())
        return Fail(run.Rc()), std::nullopt;
    const int64_t id = sqlite3_last_insert_rowid(db_);

    Statement data(db_, "INSERT INTO records (run_id, format, data) VALUES (?, ?, ?)");
    data.Bind(1, id);
    data.Bind(2, int64_t{RecordFormat});
    data.Bind_Blob(3, encoded);
    if (!data.Run())
        return Fail(data.Rc()), std::nullopt;
    if (cues) {
        Statement list(db_, "INSERT INTO cues (run_id, format, data) VALUES (?, ?, ?)");
        const std::string bytes = Encode_Cues(*cues);
        list.Bind(1, id);
        list.Bind(2, int64_t{CueFormat});
        list.Bind_Blob(3, bytes);
        if (!list.Run())
            return Fail(list.Rc()), std::nullopt;
    }
    Statement trendRow(db_, Insert_Trend());
    Bind_Trend(trendRow, id, trend);
    if (!trendRow.Run())
        return Fail(trendRow.Rc()), std::nullopt;
    if (summary.epreuve == 0) {
        const RunPlan& plan = summary.plan;
        Statement practice(db_, std::string("INSERT INTO practice (run_id, ") + PracticeColumns +
                                    ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        practice.Bind(1, id);
        practice.Bind(2, int64_t{plan.level});
        practice.Bind(3, Task_Bits(plan.tasks));
        practice.Bind(4, int64_t{plan.durationMs});
        practice.Bind(5, int64_t{plan.stepMs});
        practice.Bind(6, int64_t{plan.amplitude});
        practice.Bind(7, int64_t{plan.pace == PaceRule::Adaptive ? 1 : 0});
        practice.Bind(8, summary.pace ? FieldValue(int64_t{summary.pace->finalStepMs}) : FieldValue());
        practice.Bind(9, summary.pace ? FieldValue(summary.pace->meanStepMs) : FieldValue());
        if (!practice.Run())
            return Fail(practice.Rc()), std::nullopt;
    }
    if (Exec("COMMIT") != SQLITE_OK)
        return std::nullopt;
    return id;
}

std::optional<std::vector<RunSummary>> SqliteHistory::List()
{
    if (!Ready_To_Use())
        return std::nullopt;
    Statement rows(db_, Select_Summaries() + " ORDER BY finished_utc DESC, id DESC");
    std::vector<RunSummary> runs;
    while (rows.Next_Row())
        runs.push_back(Summary_From(rows));
    if (rows.Rc() != SQLITE_OK)
        return Fail(rows.Rc()), std::nullopt;
    return runs;
}

std::optional<int64_t> SqliteHistory::Count(EpreuveChoice choice)
{
    if (!Ready_To_Use())
        return std::nullopt;
    Statement count(db_, "SELECT count(*) FROM runs" + Where(choice));
    if (Binds_Epreuve(choice))
        count.Bind(1, int64_t{static_cast<int>(choice)});
    if (!count.Next_Row())
        return Fail(count.Rc() != SQLITE_OK ? count.Rc() : SQLITE_ERROR), std::nullopt;
    return std::get<int64_t>(count.Column(0));
}

std::optional<std::vector<RunSummary>> SqliteHistory::Page(const RunPage& page)
{
    if (!Ready_To_Use())
        return std::nullopt;
    Statement rows(
        db_, Select_Summaries() + Where(page.choice) + Order_By(page.column, page.ascending) + " LIMIT ?2 OFFSET ?3");
    if (Binds_Epreuve(page.choice))
        rows.Bind(1, int64_t{static_cast<int>(page.choice)});
    rows.Bind(2, std::max<int64_t>(page.count, 0));
    rows.Bind(3, std::max<int64_t>(page.first, 0));
    std::vector<RunSummary> runs;
    runs.reserve(static_cast<size_t>(std::clamp<int64_t>(page.count, 0, 1000)));
    while (rows.Next_Row())
        runs.push_back(Summary_From(rows));
    if (rows.Rc() != SQLITE_OK)
        return Fail(rows.Rc()), std::nullopt;
    return runs;
}

std::optional<std::vector<RunPoint>> SqliteHistory::Points(PointFigures figures)
{
    if (!Ready_To_Use())
        return std::nullopt;
    Statement counted(db_, "SELECT count(*) FROM runs");
    if (!counted.Next_Row())
        return Fail(counted.Rc() != SQLITE_OK ? counted.Rc() : SQLITE_ERROR), std::nullopt;
    const int64_t count = std::get<int64_t>(counted.Column(0));
    // The table is read in its own order, page after page, and the points
    // sorted here: through the index of times, each run would be a search of
    // its own.
    std::string columns = std::string("SELECT ") + PointColumns;
    std::string tables = " FROM runs";
    if (version_ >= CuesVersion) {
        columns += PointPaceColumns;
        tables += " LEFT JOIN practice ON practice.run_id = runs.id";
    } else {
        columns += ", NULL, NULL";
    }
    const bool withTrend = version_ >= TrendsVersion && figures == PointFigures::WithTrends;
    if (withTrend) {
        columns += std::string(", ") + TrendColumns;
        tables += " LEFT JOIN trends ON trends.run_id = runs.id";
    }
    Statement rows(db_, columns + tables);
    std::vector<RunPoint> points;
    points.reserve(static_cast<size_t>(count));
    while (rows.Next_Row())
        if (const auto point = Point_From(rows, withTrend))
            points.push_back(*point);
    if (rows.Rc() != SQLITE_OK)
        return Fail(rows.Rc()), std::nullopt;
    std::sort(points.begin(), points.end(),
              [](const RunPoint& a, const RunPoint& b) { return std::tie(a.when, a.id) < std::tie(b.when, b.id); });
    return points;
}

std::optional<StoredRun> SqliteHistory::Load(int64_t id)
{
    if (!Ready_To_Use())
        return std::nullopt;
    Statement row(db_, Select_Summaries(", records.format, records.data") +
                           " JOIN records ON records.run_id = runs.id WHERE runs.id = ?");
    row.Bind(1, id);
    if (!row.Next_Row()) {
        if (row.Rc() != SQLITE_OK)
            Fail(row.Rc());
        return std::nullopt;
    }
    const int formatAt = static_cast<int>(Run_Fields().size()) + PracticeColumnCount;
    std::optional<StoredRun> run(std::in_place);
    run->summary = Summary_From(row);
    if (row.Column(formatAt) != FieldValue(int64_t{RecordFormat}) ||
        !Decode_Record(row.Blob(formatAt + 1), run->record)) {
        lastError_ = std::string("the record of run ") + std::to_string(id) + " cannot be read";
        return std::nullopt;
    }
    if (version_ >= CuesVersion) {
        Statement cues(db_, "SELECT format, data FROM cues WHERE run_id = ?");
        cues.Bind(1, id);
        if (cues.Next_Row()) {
            // A cue list that cannot be read leaves the run without one: its
            // record and figures are whole all the same.
            if (cues.Column(0) == FieldValue(int64_t{CueFormat}))
                run->cues = Decode_Cues(cues.Blob(1));
        } else if (cues.Rc() != SQLITE_OK)
            return Fail(cues.Rc()), std::nullopt;
    }
    return run;
}

bool SqliteHistory::Remove(int64_t id)
{
    if (!Ready_To_Use() || Exec("BEGIN IMMEDIATE") != SQLITE_OK)
        return false;
    Statement record(db_, "DELETE FROM records WHERE run_id = ?");
    record.Bind(1, id);
    Statement cues(db_, "DELETE FROM cues WHERE run_id = ?");
    cues.Bind(1, id);
    Statement practice(db_, "DELETE FROM practice WHERE run_id = ?");
    practice.Bind(1, id);
    Statement trend(db_, "DELETE FROM trends WHERE run_id = ?");
    trend.Bind(1, id);
    Statement run(db_, "DELETE FROM runs WHERE id = ?");
    run.Bind(1, id);
    if (!record.Run())
        return Fail(record.Rc());
    if (!cues.Run())
        return Fail(cues.Rc());
    if (!practice.Run())
        return Fail(practice.Rc());
    if (!trend.Run())
        return Fail(trend.Rc());
    if (!run.Run())
        return Fail(run.Rc());
    if (sqlite3_changes(db_) != 1)
        return Fail(SQLITE_NOTFOUND);
    return Exec("COMMIT") == SQLITE_OK;
}

}  // namespace kelvo

namespace kelvo {

std::optional<std::vector<RunIdentity>> SqliteHistory::Identities()
{
    if (!Ready_To_Use())
        return std::nullopt;
    Statement rows(db_, "SELECT finished_utc, epreuve, id FROM runs ORDER BY id");
    std::vector<RunIdentity> runs;
    while (rows.Next_Row())
        runs.push_back({std::string(rows.Text(0)), As_Whole_In<int16_t>(rows.Column(1)).value_or(-1),
                        As_Whole(rows.Column(2)).value_or(0)});
    if (rows.Rc() != SQLITE_OK)
        return Fail(rows.Rc()), std::nullopt;
    return runs;
}

}  // namespace kelvo
