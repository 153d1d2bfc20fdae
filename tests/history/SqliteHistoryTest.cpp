#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "common/Parcours.h"
#include "history/HistoryCsv.h"
#include "history/HistorySchema.h"
#include "history/Progression.h"
#include "history/RecordCodec.h"
#include "history/RunFields.h"
#include "history/SqliteHistory.h"
#include "support/FaultyVfs.h"
#include "support/MadeUpCues.h"
#include "support/MadeUpHistory.h"
#include "support/SqlStatement.h"
#include "support/TempDir.h"

namespace kelvo {
namespace {

using testing_support::Made_Up_Run;
using testing_support::SqlStatement;
using testing_support::TempDir;

// A connection of the test's own, beside the history's.
class Db {
public:
    explicit Db(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~Db() { sqlite3_close(db_); }
    int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }
    std::string Text(const std::string& sql)
    {
        SqlStatement s(db_, sql);
        return s.Step() == SQLITE_ROW ? s.Text(0) : "";
    }
    sqlite3* Handle() { return db_; }

private:
    sqlite3* db_ = nullptr;
};

void Expect_Same_Run(const StoredRun& back, const StoredRun& saved, const std::string& what)
{
    SCOPED_TRACE(what);
    RunSummary expected = saved.summary;
    expected.id = back.summary.id;
    EXPECT_EQ(back.summary, expected);
    EXPECT_TRUE(Same_Record(back.record, saved.record));
    // A practice run's figures are of its plan's tasks, kept as they were given.
    if (back.summary.epreuve != 0) {
        EXPECT_EQ(Compute_Figures(back.record, back.summary.epreuve), back.summary.figures);
    }
}

TEST(SqliteHistory, RunsReadBackWholeWithTheFiguresOfTheirRecords)
{
    TempDir dir;
    const auto file = dir / "h.sqlite";
    StoredRun second = Made_Up_Run(1, 2, 1);
    second.summary.timing.reset();  // a run that did not say how it kept time
    second.summary.devices = {0, DeviceJoystick4, DeviceNone, DeviceMouse};
    second.summary.sensitivities = {0, 1.5f, 20, 0.1f};
    StoredRun third = Made_Up_Run(2, 3, 2);
    third.record.Clear();  // no tone answered, nothing deflected: the figures that have no value
    third.record.SampleIndex = 10;
    third.summary.figures = Compute_Figures(third.record, 2);
    ASSERT_FALSE(third.summary.figures.speed[1]);
    ASSERT_FALSE(third.summary.figures.tones->meanReactionMs);
    const StoredRun runs[] = {Made_Up_Run(2, 1, 0), second, third};

    std::vector<int64_t> ids;
    {
        SqliteHistory history(file);
        ASSERT_EQ(history.Opened(), SqliteHistory::State::Ready);
        for (const StoredRun& run : runs) {
            const auto id = history.Save(run.summary, run.record);
            ASSERT_TRUE(id) << history.Last_Error();
            ids.push_back(*id);
        }
    }
    // Read again by a program started later.
    SqliteHistory history(file);
    ASSERT_EQ(history.Opened(), SqliteHistory::State::Ready);
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto back = history.Load(ids[i]);
        ASSERT_TRUE(back) << i;
        EXPECT_EQ(back->summary.id, ids[i]);
        Expect_Same_Run(*back, runs[i], "run " + std::to_string(i));
    }
    EXPECT_FALSE(history.Load(999));

    const auto list = history.List();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0].id, ids[2]) << "newest first";
    EXPECT_EQ((*list)[2].id, ids[0]);
    EXPECT_EQ((*list)[1].figures, runs[1].summary.figures);

    Db db(file);
    EXPECT_EQ(db.Text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(db.Text("PRAGMA user_version"), std::to_string(HistoryVersion));
}

TEST(SqliteHistory, RemoveTakesTheRunAndItsRecordOnly)
{
    SqliteHistory history(":memory:");
    ASSERT_EQ(history.Opened(), SqliteHistory::State::Ready);
    testing_support::Fill_History(history, 3);
    const auto before = history.List();
    ASSERT_TRUE(before && before->size() == 3);
    const int64_t gone = (*before)[1].id;

    EXPECT_TRUE(history.Remove(gone));
    EXPECT_FALSE(history.Remove(gone)) << "a run is removed once";
    EXPECT_FALSE(history.Load(gone));
    const auto after = history.List();
    ASSERT_TRUE(after);
    ASSERT_EQ(after->size(), 2u);
    EXPECT_EQ((*after)[0].id, (*before)[0].id);
    EXPECT_EQ((*after)[1].id, (*before)[2].id);
    EXPECT_TRUE(history.Load((*after)[1].id));
}

// Seven runs a day apart, Epreuve 2 and 1 in turn (ids 1..7), with the
// speed 1 and reaction times below; run 7's tones were not played.
void Fill_Sorted_History(RunHistory& history)
{
    const std::optional<float> speed[] = {0.5f, 0.3f, std::nullopt, 0.3f, 0.9f, 0.1f, 0.7f};
    const int32_t reaction[] = {400, 0, 300, 0, 500, 0, 200};
    for (int i = 0; i < 7; ++i) {
        StoredRun run = Made_Up_Run(i % 2 ? 1 : 2, static_cast<uint32_t>(i + 1), i);
        run.summary.figures.speed[1] = speed[i];
        if (run.summary.figures.tones)
            run.summary.figures.tones->meanReactionMs = reaction[i];
        run.summary.timing->soundPlayed = i != 6;
        ASSERT_EQ(history.Save(run.summary, run.record), i + 1);
    }
}

// The table's runs a page at a time, sorted and chosen by the history: the
// pages one after the other give the whole order, whatever the page's size.
TEST(SqliteHistory, ThePagesOfTheTableInTheOrderOfAColumn)
{
    SqliteHistory history(":memory:");
    ASSERT_NO_FATAL_FAILURE(Fill_Sorted_History(history));
    const struct {
        const char* what;
        EpreuveChoice choice;
        int column;
        bool ascending;
        std::vector<int64_t> ids;
    } cases[] = {
        {"newest first", EpreuveChoice::Both, TableDate, false, {7, 6, 5, 4, 3, 2, 1}},
        {"oldest first", EpreuveChoice::Both, TableDate, true, {1, 2, 3, 4, 5, 6, 7}},
        {"speed 1, lowest first, none last, the newest of equals first",
         EpreuveChoice::Both,
         TableFirstSpeed,
         true,
         {6, 4, 2, 1, 7, 5, 3}},
        {"speed 1, highest first, none first", EpreuveChoice::Both, TableFirstSpeed, false, {3, 5, 7, 1, 4, 2, 6}},
        {"Epreuve 2 only", EpreuveChoice::Two, TableFirstSpeed, true, {1, 7, 5, 3}},
        {"Epreuve 1 only, newest first", EpreuveChoice::One, TableDate, false, {6, 4, 2}},
        {"reaction: the run without tones has none", EpreuveChoice::Both, TableReaction, true, {3, 1, 5, 7, 6, 4, 2}},
        {"a column that is none: by date", EpreuveChoice::Both, 99, false, {7, 6, 5, 4, 3, 2, 1}},
        {"a negative column: by date", EpreuveChoice::Both, -1, true, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(history.Count(c.choice), static_cast<int64_t>(c.ids.size())) << c.what;
        for (const int64_t size : {1, 3, 7, 10}) {
            std::vector<int64_t> ids;
            for (int64_t first = 0; first < 10; first += size) {
                const auto page = history.Page({c.choice, c.column, c.ascending, first, size});
                ASSERT_TRUE(page) << c.what;
                EXPECT_LE(static_cast<int64_t>(page->size()), size);
                for (const RunSummary& run : *page)
                    ids.push_back(run.id);
            }
            EXPECT_EQ(ids, c.ids) << c.what << ", pages of " << size;
        }
    }
    // A page holds whole summaries.
    EXPECT_EQ(history.Page({EpreuveChoice::Both, TableDate, false, 2, 1})->at(0), history.List()->at(2));
}

TEST(SqliteHistory, ThePointsOfEveryRunOldestFirst)
{
    SqliteHistory history(":memory:");
    ASSERT_NO_FATAL_FAILURE(Fill_Sorted_History(history));
    // Saved last, finished first (a clock set back): its time puts it first.
    StoredRun early = Made_Up_Run(2, 8, -1);
    early.summary.timing->worstStepErrorMs = 12;
    ASSERT_EQ(history.Save(early.summary, early.record), 8);
    const auto points = history.Points();
    ASSERT_TRUE(points);
    ASSERT_EQ(points->size(), 8u);
    const std::vector<RunSummary> runs = *history.List();  // newest first
    for (size_t i = 0; i < 8; ++i) {
        RunPoint expected = *Point_Of(runs[7 - i]);
        expected.trend = Run_Trend(history.Load(expected.id)->record, std::nullopt);
        EXPECT_EQ((*points)[i], expected) << i;
    }
    EXPECT_EQ((*points)[0].id, 8);
    EXPECT_EQ((*points)[0].when, testing_support::FirstMadeUpRun - 86400);
    EXPECT_TRUE((*points)[0].disturbed);
    EXPECT_FALSE((*points)[1].disturbed);
    EXPECT_TRUE((*points)[7].silent);
    EXPECT_FALSE((*points)[6].silent) << "Epreuve 1";
    EXPECT_FALSE((*points)[5].silent);

    // A time that cannot be read has no place on the axis.
    StoredRun undated = Made_Up_Run(1, 9, 9);
    undated.summary.finishedUtc = "hier";
    ASSERT_TRUE(history.Save(undated.summary, undated.record));
    EXPECT_EQ(history.Points()->size(), 8u);

    SqliteHistory closed(std::filesystem::path("/nonexistent/folder/h.sqlite"));
    EXPECT_FALSE(closed.Points());
    EXPECT_FALSE(closed.Count(EpreuveChoice::Both));
    EXPECT_FALSE(closed.Page({}));
}

// A practice run with tones whose tones were not played is marked on the
// charts as an Epreuve 2 is; one without tones never is.
TEST(SqliteHistory, APracticeRunWithSilentTonesIsMarkedAsSuchOnTheCharts)
{
    SqliteHistory history(":memory:");
    struct Case {
        int16_t level;
        bool played;
        bool silent;
    };
    const Case cases[] = {{5, false, true}, {5, true, false}, {1, false, false}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        StoredRun run = Made_Up_Run(2, static_cast<uint32_t>(20 + i), static_cast<int>(i));
        run.summary.epreuve = 0;
        run.summary.plan = Level_Plan(cases[i].level);
        run.summary.timing->soundPlayed = cases[i].played;
        ASSERT_TRUE(history.Save(run.summary, run.record));
    }
    const auto points = history.Points();
    ASSERT_TRUE(points);
    ASSERT_EQ(points->size(), std::size(cases));
    const std::vector<RunSummary> runs = *history.List();  // newest first
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ((*points)[i].silent, cases[i].silent) << i;
        EXPECT_EQ((*points)[i].silent, Point_Of(runs[std::size(cases) - 1 - i])->silent) << i;
    }
    // The table sorts a reaction time of tones not played as none: last
    // when ascending.
    const auto page = history.Page(
        {.choice = EpreuveChoice::Practice, .column = TableReaction, .ascending = true, .first = 0, .count = 10});
    ASSERT_TRUE(page);
    ASSERT_EQ(page->size(), std::size(cases));
    EXPECT_TRUE(Tones_Not_Played(page->back()));
}

// Epreuve 1 has no tones: whether they were played is left empty, in the
// file and the CSV. A file of the earlier program, which wrote 1 there,
// opens (to write or only to read) as it is and reads the same.
TEST(SqliteHistory, WhetherTheTonesPlayedIsEmptyForEpreuve1)
{
    TempDir dir;
    const auto file = dir / "h.sqlite";
    {
        SqliteHistory history(file);
        ASSERT_NO_FATAL_FAILURE(Fill_Sorted_History(history));
    }
    {
        Db db(file);
        EXPECT_EQ(db.Text("SELECT group_concat(coalesce(sound_played, 'vide'), ' ') FROM runs ORDER BY id"),
                  "1 vide 1 vide 1 vide 0");
        ASSERT_EQ(db.Exec("UPDATE runs SET sound_played = 1 WHERE epreuve = 1"), SQLITE_OK);
    }
    for (const bool readOnly : {false, true}) {
        SqliteHistory history(file, {.readOnly = readOnly});
        ASSERT_TRUE(history.Usable()) << history.Last_Error();
        const auto runs = history.List();
        ASSERT_TRUE(runs);
        ASSERT_EQ(runs->size(), 7u);
        for (const RunSummary& run : *runs)
            EXPECT_EQ(Run_Fields()[Run_Fields().size() - 2].get(run),
                      run.epreuve == 1 ? FieldValue() : FieldValue(int64_t{run.id != 7}))
                << run.id;
    }
    EXPECT_EQ(Db(file).Text("SELECT count(*) FROM runs WHERE sound_played = 1 AND epreuve = 1"), "3")
        << "the file is left as it was";
    EXPECT_EQ(Db(file).Text("PRAGMA user_version"), std::to_string(HistoryVersion));
}

// What a file of the first version held: the v1 tables and a run written as
// that version wrote it.
void Write_Version_1_File(const std::filesystem::path& file, const StoredRun& run)
{
    Db db(file);
    ASSERT_EQ(db.Exec("PRAGMA journal_mode = WAL"), SQLITE_OK);
    ASSERT_EQ(db.Exec(History_Version_1()), SQLITE_OK);
    const RunSummary& s = run.summary;
    const RunFigures& f = s.figures;
    const std::string columns =
        "finished_utc, finished_local, epreuve, device_1, device_2, device_3, sensitivity_1, sensitivity_2, "
        "sensitivity_3, speed_1, speed_2, speed_3, speed_4, precision_1, precision_2, precision_3, precision_4, "
        "answered_tones, tone_errors, reaction_ms, pattern_shown, pattern_typed, number_shown_1, number_shown_2, "
        "number_shown_3, number_shown_4, number_typed_1, number_typed_2, number_typed_3, number_typed_4, "
        "number_errors, samples_per_second, longest_gap_ms, empty_rows, version";
    std::string marks = "?";
    for (size_t i = 1; i < 35; ++i)
        marks += ", ?";
    SqlStatement insert(db.Handle(), "INSERT INTO runs (" + columns + ") VALUES (" + marks + ")");
    insert.Bind(s.finishedUtc).Bind(s.finishedLocal).Bind(2).Bind(1).Bind(2).Bind(2).Bind(10.0).Bind(10.0).Bind(10.0);
    for (size_t v = 1; v <= 4; ++v)
        insert.Bind(double{*f.speed[v]});
    for (size_t v = 1; v <= 4; ++v)
        insert.Bind(*f.precision[v]);
    insert.Bind(f.tones->answeredTones).Bind(f.tones->toneErrors).Bind(*f.tones->meanReactionMs);
    for (const int value : {12, 11, 7, 5, 1, 29, 7, 5, 2, 29, 1})
        insert.Bind(value);
    insert.Bind(1000.5).Bind(4).Bind(3).Bind(std::string("1.2"));
    ASSERT_EQ(insert.Step(), SQLITE_DONE) << sqlite3_errmsg(db.Handle());

    SqlStatement record(db.Handle(), "INSERT INTO records (run_id, format, data) VALUES (1, 1, ?)");
    ASSERT_EQ(record.Bind_Blob(Encode_Record(run.record)).Step(), SQLITE_DONE);
}

TEST(SqliteHistory, AVersion1FileIsMigratedWithItsRunsIntact)
{
    TempDir dir;
    const auto file = dir / "h.sqlite";
    const StoredRun run = Made_Up_Run(2, 5, 30);
    ASSERT_NO_FATAL_FAILURE(Write_Version_1_File(file, run));

    SqliteHistory history(file);
    ASSERT_EQ(history.Opened(), SqliteHistory::State::Ready) << history.Last_Error();
    EXPECT_EQ(Db(file).Text("PRAGMA user_version"), std::to_string(HistoryVersion));
    const auto back = history.Load(1);
    ASSERT_TRUE(back);
    EXPECT_TRUE(Same_Record(back->record, run.record));
    EXPECT_EQ(back->summary.figures, run.summary.figures);
    EXPECT_EQ(back->summary.version, "1.2");
    // What version 1 kept of the timing is there; what it did not is at its defaults.
    ASSERT_TRUE(back->summary.timing);
    EXPECT_EQ(back->summary.timing->samplesPerSecond, 1000.5);
    EXPECT_EQ(back->summary.timing->longestGapMs, 4);
    EXPECT_EQ(back->summary.timing->emptyRows, 3);
    EXPECT_EQ(back->summary.timing->samples, 0);
    EXPECT_TRUE(back->summary.timing->soundPlayed);
    EXPECT_EQ(history.Points()->at(0).trend, RunTrend{}) << "not computed at opening";
    EXPECT_EQ(history.Fill_Trends(10), 0);
    EXPECT_EQ(history.Points()->at(0).trend, Run_Trend(run.record, std::nullopt));
    EXPECT_TRUE(history.Points()->at(0).trend.catchUpMs[1]);

    // The migrated file takes new runs with every field.
    const StoredRun next = Made_Up_Run(1, 6, 1);
    const auto id = history.Save(next.summary, next.record);
    ASSERT_TRUE(id);
    Expect_Same_Run(*history.Load(*id), next, "a run saved after the migration");
}

// A practice run as the history keeps it: a free adaptive run of the stick
// and the tones, on the seventh day.
StoredRun Made_Up_Practice_Run()
{
    StoredRun run = Made_Up_Run(2, 11, 7);
    run.summary.epreuve = 0;
    run.summary.plan = {.epreuve = 0,
                        .level = 0,
                        .tasks = {.stick = true, .tones = true},
                        .durationMs = 120'000,
                        .stepMs = 1500,
                        .amplitude = 80,
                        .pace = PaceRule::Adaptive};
    run.summary.pace = PaceReached{1300, 1487.5};
    return run;
}

// Every cue of a run, each kind at its extremes, comes back bit for bit.
TEST(SqliteHistory, ARunKeepsItsCueListAndAPracticeRunItsPlan)
{
    TempDir dir;
    const auto file = dir / "h.sqlite";
    const CueList cues{.tones = {{0, 1}, {2030, 2}, {179'990, 1}},
                       .flashes = {{4000, false}, {6010, true}},
                       .numbers = {-1, 90'000, INT32_MAX}};
    const StoredRun test = Made_Up_Run(2, 1, 0);
    const StoredRun practice = Made_Up_Practice_Run();
    StoredRun level = Made_Up_Run(1, 12, 8);
    level.summary.epreuve = 0;
    level.summary.plan = {.epreuve = 0,
                          .level = 4,
                          .tasks = Epreuve1Tasks,
                          .durationMs = 90'000,
                          .stepMs = 2000,
                          .amplitude = 100,
                          .pace = PaceRule::Fixed};
    {
        SqliteHistory history(file);
        ASSERT_EQ(history.Save(test.summary, test.record, cues), 1);
        ASSERT_EQ(history.Save(practice.summary, practice.record, CueList{}), 2);
        ASSERT_EQ(history.Save(level.summary, level.record), 3);
    }
    SqliteHistory history(file);
    const auto back = history.Load(1);
    ASSERT_TRUE(back);
    Expect_Same_Run(*back, test, "the test");
    EXPECT_EQ(back->cues, cues);
    const auto backPractice = history.Load(2);
    ASSERT_TRUE(backPractice);
    Expect_Same_Run(*backPractice, practice, "the free practice run");
    EXPECT_EQ(backPractice->cues, CueList{});
    const auto backLevel = history.Load(3);
    ASSERT_TRUE(backLevel);
    Expect_Same_Run(*backLevel, level, "the level, at a fixed pace, saved without cues");
    EXPECT_FALSE(backLevel->cues);

    // The practice runs are listed apart, never among the tests'.
    EXPECT_EQ(history.Count(EpreuveChoice::Both), 1);
    EXPECT_EQ(history.Count(EpreuveChoice::One), 0);
    EXPECT_EQ(history.Count(EpreuveChoice::Two), 1);
    EXPECT_EQ(history.Count(EpreuveChoice::Practice), 2);
    const auto tests = history.Page({.choice = EpreuveChoice::Both, .count = 10});
    ASSERT_TRUE(tests);
    ASSERT_EQ(tests->size(), 1u);
    EXPECT_EQ(tests->front().id, 1);
    const auto practised = history.Page({.choice = EpreuveChoice::Practice, .count = 10});
    ASSERT_TRUE(practised);
    ASSERT_EQ(practised->size(), 2u);
    EXPECT_EQ(practised->front().id, 3) << "newest first";
    EXPECT_EQ(practised->back().plan, practice.summary.plan);
    const auto points = history.Points();
    ASSERT_TRUE(points);
    ASSERT_EQ(points->size(), 3u);
    EXPECT_EQ(points->at(1).pace, (PaceReached{1300, 1487.5}));
    EXPECT_FALSE(points->at(2).pace) << "a fixed pace reaches none";
    const ProgressSeries inTests = Progress_Of(*points, EpreuveChoice::Both, IndexKind::Speed, 1);
    ASSERT_EQ(inTests.runs.size(), 1u);
    EXPECT_EQ(inTests.runs.front().runId, 1);
    EXPECT_EQ(Progress_Of(*points, EpreuveChoice::Practice, IndexKind::Speed, 1).runs.size(), 2u);

    // Removing a run takes its cues and plan with it.
    ASSERT_TRUE(history.Remove(2));
    EXPECT_EQ(Db(file).Text("SELECT count(*) FROM practice") + Db(file).Text("SELECT count(*) FROM cues"), "11");
}

// A file may hold any number where a whole one is read: one that is not
// finite or does not fit is read as none, never as a number of its own.
TEST(SqliteHistory, NumbersThatFitNoIntegerAreReadAsNone)
{
    const struct {
        const char* finalStep;
        const char* meanStep;
        std::optional<PaceReached> pace;
    } cases[] = {
        {"1300", "1487.5", PaceReached{1300, 1487.5}},
        {"1300.0", "1487.5", PaceReached{1300, 1487.5}},
        {"1300", "9e999", std::nullopt},
        {"1300", "-9e999", std::nullopt},
        {"9e999", "1487.5", std::nullopt},
        {"1e300", "1487.5", std::nullopt},
        {"4294967296", "1487.5", std::nullopt},
        {"1300", "1e300", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.finalStep) + ", " + c.meanStep);
        TempDir dir;
        const auto file = dir / "h.sqlite";
        const StoredRun practice = Made_Up_Practice_Run();
        {
            SqliteHistory history(file);
            ASSERT_EQ(history.Save(practice.summary, practice.record), 1);
        }
        ASSERT_EQ(Db(file).Exec(std::string("UPDATE practice SET final_step_ms = ") + c.finalStep +
                                ", mean_step_ms = " + c.meanStep +
                                "; UPDATE runs SET tone_errors = 9e999, reaction_ms = -1e19"),
                  SQLITE_OK);
        SqliteHistory history(file);
        const auto runs = history.List();
        ASSERT_TRUE(runs);
        ASSERT_EQ(runs->size(), 1u);
        EXPECT_EQ(runs->front().pace, c.pace);
        const auto points = history.Points();
        ASSERT_TRUE(points);
        ASSERT_EQ(points->size(), 1u);
        EXPECT_EQ(points->front().pace, c.pace);
        EXPECT_FALSE(points->front().toneErrors);
        EXPECT_FALSE(points->front().reactionMs);
    }
}

// A run's trend is computed from its record and cue list as it is saved, and
// goes with it.
TEST(SqliteHistory, ARunsTrendIsSavedWithItAndRemovedWithIt)
{
    TempDir dir;
    const auto file = dir / "h.sqlite";
    const StoredRun withCues = Made_Up_Run(2, 1, 20);
    const CueList cues = testing_support::Made_Up_Cues(withCues.record);
    const StoredRun without = Made_Up_Run(1, 2, 21);
    SqliteHistory history(file);
    ASSERT_EQ(history.Save(withCues.summary, withCues.record, cues), 1);
    ASSERT_EQ(history.Save(without.summary, without.record), 2);

    const RunTrend trend = Run_Trend(withCues.record, cues);
    // Not an empty trend read back as empty: every kind of cue has a figure,
    // the four numbers too.
    for (size_t kind = 0; kind < CueKinds; ++kind)
        ASSERT_TRUE(trend.cueCost[kind][1]) << kind;
    ASSERT_TRUE(trend.catchUpMs[1]);
    const auto points = history.Points();
    ASSERT_TRUE(points);
    ASSERT_EQ(points->size(), 2u);
    EXPECT_EQ(points->at(0).trend, trend);
    EXPECT_EQ(points->at(1).trend, Run_Trend(without.record, std::nullopt));
    EXPECT_TRUE(points->at(1).trend.catchUpMs[1]);
    EXPECT_EQ(points->at(1).trend.cueCost, RunTrend{}.cueCost) << "no cue list, no cost";
    // The indices alone, for the curves that draw no trend.
    const auto indices = history.Points(PointFigures::Indices);
    ASSERT_TRUE(indices);
    ASSERT_EQ(indices->size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        RunPoint expected = points->at(i);
        expected.trend = {};
        EXPECT_EQ(indices->at(i), expected) << i;
    }

    ASSERT_TRUE(history.Remove(1));
    EXPECT_EQ(Db(file).Text("SELECT group_concat(run_id) FROM trends"), "2");
    // The next run has an id of its own and its own trend only.
    ASSERT_EQ(history.Save(without.summary, without.record), 3);
    EXPECT_EQ(Db(file).Text("SELECT group_concat(run_id) FROM trends"), "2,3");
    EXPECT_EQ(history.Points()->at(1).trend, Run_Trend(without.record, std::nullopt));
}

// A file of the version before the trends, or before the cue lists, is
// brought up to date without a trend; each run is then given its own, a
// batch at a time and the newest first, from its record and, when the file
// kept it, its cue list. A record that cannot be read gives a row without a
// figure, never tried again, and keeps no other run from getting its own; a
// cue list that cannot be read gives no costs. A run saved meanwhile comes
// with its trend and is no part of the batches.
TEST(SqliteHistory, AnOlderFilesRunsAreGivenTheirTrendsAFewAtATime)
{
    const StoredRun runs[] = {Made_Up_Run(2, 1, 0), Made_Up_Run(1, 2, 10), Made_Up_Run(2, 3, 20), Made_Up_Run(2, 4, 30),
                              Made_Up_Run(2, 5, 40)};
    std::vector<std::optional<CueList>> cues;
    for (const StoredRun& run : runs)
        cues.push_back(testing_support::Made_Up_Cues(run.record));
    cues[3].reset();
    const StoredRun later = Made_Up_Run(1, 6, 50);
    const CueList laterCues = testing_support::Made_Up_Cues(later.record);
    for (const int version : {2, 3}) {
        SCOPED_TRACE("version " + std::to_string(version));
        TempDir dir;
        const auto file = dir / "h.sqlite";
        {
            SqliteHistory history(file);
            for (size_t i = 0; i < std::size(runs); ++i)
                ASSERT_TRUE(history.Save(runs[i].summary, runs[i].record, cues[i]));
        }
        {
            Db db(file);
            ASSERT_EQ(db.Exec("UPDATE records SET data = x'00010203' WHERE run_id = 3"), SQLITE_OK);
            ASSERT_EQ(db.Exec("UPDATE records SET format = 2 WHERE run_id = 2"), SQLITE_OK);
            ASSERT_EQ(db.Exec("UPDATE cues SET data = x'00' WHERE run_id = 1"), SQLITE_OK);
        }
        testing_support::Make_Older(file, version);

        SqliteHistory history(file);
        ASSERT_EQ(history.Opened(), SqliteHistory::State::Ready) << history.Last_Error();
        EXPECT_EQ(Db(file).Text("PRAGMA user_version"), std::to_string(HistoryVersion));
        EXPECT_EQ(Db(file).Text("SELECT count(*) FROM trends"), "0");
        const bool keptCues = version >= CuesVersion;
        const auto Trend_Of = [&](int64_t id) { return history.Points()->at(static_cast<size_t>(id - 1)).trend; };

        EXPECT_EQ(history.Fill_Trends(2), 3);
        EXPECT_EQ(Db(file).Text("SELECT group_concat(run_id) FROM trends"), "4,5");
        EXPECT_EQ(Trend_Of(5), Run_Trend(runs[4].record, keptCues ? cues[4] : std::nullopt));
        EXPECT_EQ(Trend_Of(4), Run_Trend(runs[3].record, std::nullopt));
        EXPECT_EQ(Trend_Of(5).cueCost[0][1].has_value(), keptCues);

        const auto id = history.Save(later.summary, later.record, laterCues);
        ASSERT_EQ(id, 6);
        EXPECT_EQ(Trend_Of(6), Run_Trend(later.record, laterCues));

        EXPECT_EQ(history.Fill_Trends(2), 1);
        EXPECT_EQ(Trend_Of(3), RunTrend{}) << "a damaged record";
        EXPECT_EQ(Trend_Of(2), RunTrend{}) << "a record of an unknown format";
        EXPECT_EQ(Db(file).Text("SELECT count(*) FROM trends WHERE run_id IN (2, 3) AND coalesce(" +
                                std::string("catch_up_1, catch_up_2, catch_up_3, catch_up_4, tone_cost_1, "
                                            "flash_cost_1, number_cost_1") +
                                ") IS NULL"),
                  "2")
            << "rows without a figure, not tried again";
        EXPECT_EQ(history.Fill_Trends(2), 0);
        EXPECT_EQ(Trend_Of(1), Run_Trend(runs[0].record, std::nullopt)) << "a damaged cue list";
        EXPECT_EQ(history.Fill_Trends(2), 0);
        EXPECT_EQ(Db(file).Text("SELECT group_concat(run_id) FROM (SELECT run_id FROM trends ORDER BY run_id)"),
                  "1,2,3,4,5,6");
        EXPECT_EQ(Trend_Of(6), Run_Trend(later.record, laterCues)) << "the run saved meanwhile kept its own";

        // Opened again, nothing is left to fill.
        SqliteHistory again(file);
        EXPECT_EQ(again.Fill_Trends(2), 0);
        EXPECT_EQ(Db(file).Text("SELECT count(*) FROM trends"), "6");
    }
}

// The runs left are counted by the first batch: one removed afterwards is
// counted a batch too long, and the fill still comes to its end.
TEST(SqliteHistory, ARunRemovedDuringTheFillDoesNotKeepItGoing)
{
    TempDir dir;
    const auto file = dir / "h.sqlite";
    testing_support::Write_Older_History_File(file, 5, CuesVersion);
    SqliteHistory history(file);
    ASSERT_EQ(history.Opened(), SqliteHistory::State::Ready) << history.Last_Error();
    EXPECT_EQ(history.Fill_Trends(2), 3);
    ASSERT_TRUE(history.Remove(1));
    EXPECT_EQ(history.Fill_Trends(2), 1);
    EXPECT_EQ(history.Fill_Trends(2), 0);
    EXPECT_EQ(history.Fill_Trends(2), 0);
    EXPECT_EQ(Db(file).Text("SELECT group_concat(run_id) FROM (SELECT run_id FROM trends ORDER BY run_id)"), "2,3,4,5");
}

// A disk that fills up while the file is brought up to date leaves the file
// as it was, to be brought up to date at the next start; one that fills up
// during a batch of trends leaves none of the batch, to be filled again.
TEST(SqliteHistory, ATrendsMigrationOrFillThatCannotBeWrittenLeavesTheFileAsItWas)
{
    testing_support::FaultyVfs::Register();
    TempDir dir;
    const auto file = dir / "h.sqlite";
    testing_support::Write_Older_History_File(file, 3, CuesVersion);
    {
        testing_support::FaultyVfs::Allow_Bytes(0);
        {
            SqliteHistory history(file, {.vfs = testing_support::FaultyVfs::Name});
            EXPECT_FALSE(history.Usable());
            EXPECT_GT(testing_support::FaultyVfs::Refused(), 0);
        }
        testing_support::FaultyVfs::Unlimited();
        EXPECT_EQ(Db(file).Text("PRAGMA user_version"), std::to_string(CuesVersion));
        EXPECT_EQ(Db(file).Text("SELECT count(*) FROM sqlite_master WHERE name = 'trends'"), "0");
    }
    SqliteHistory history(file, {.vfs = testing_support::FaultyVfs::Name});
    ASSERT_EQ(history.Opened(), SqliteHistory::State::Ready) << history.Last_Error();
    EXPECT_EQ(Db(file).Text("PRAGMA user_version"), std::to_string(HistoryVersion));
    testing_support::FaultyVfs::Allow_Bytes(0);
    EXPECT_FALSE(history.Fill_Trends(2));
    EXPECT_GT(testing_support::FaultyVfs::Refused(), 0);
    testing_support::FaultyVfs::Unlimited();
    EXPECT_EQ(Db(file).Text("SELECT count(*) FROM trends"), "0");
    EXPECT_EQ(history.Fill_Trends(2), 1) << "the batch that failed is done again";
    EXPECT_EQ(history.Fill_Trends(2), 0);
    EXPECT_EQ(Db(file).Text("SELECT count(*) FROM trends"), "3");
    EXPECT_EQ(history.List()->size(), 3u);
}

TEST(CueCodec, DamagedBytesGiveNoList)
{
    const CueList cues{.tones = {{10, 1}}, .flashes = {{20, true}}, .numbers = {30}};
    const std::string good = Encode_Cues(cues);
    ASSERT_EQ(good.size(), 12u + 6 + 5 + 4);
    EXPECT_EQ(Decode_Cues(good), cues);
    std::string badMark = good;
    badMark[12 + 6 + 4] = 2;
    std::string hugeCount = good;
    hugeCount[3] = '\x7f';
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"counts cut short", good.substr(0, 11)},
        {"last cue cut short", good.substr(0, good.size() - 1)},
        {"a byte too many", good + '\0'},
        {"a flash marked neither way", badMark},
        {"a count the bytes cannot hold", hugeCount},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(Decode_Cues(c.bytes)) << c.name;
    EXPECT_EQ(Decode_Cues(Encode_Cues(CueList{})), CueList{});
}

// A file that cannot be used is reported as such and left exactly as it was.
TEST(SqliteHistory, UnusableFilesAreToldApartAndLeftAlone)
{
    TempDir dir;
    const auto good = dir / "good.sqlite";
    testing_support::Write_History_File(good, 3);
    const std::string goodBytes = testing_support::ReadBytes(good);
    ASSERT_GT(goodBytes.size(), 100000u);

    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        SqliteHistory::State state;
        bool foundInUse = false;  // opening reads too little to find it: SQLite does when the pages are read
    } cases[] = {
        {"not a database", [](const auto& f) { testing_support::WriteBytes(f, std::string(5000, 'k')); },
         SqliteHistory::State::Damaged},
        {"cut short", [&](const auto& f) { testing_support::WriteBytes(f, goodBytes.substr(0, goodBytes.size() / 2)); },
         SqliteHistory::State::Damaged},
        {"pages overwritten",
         [&](const auto& f) {
             std::string bytes = goodBytes;
             for (size_t i = 4096; i < 3 * 4096; ++i)
                 bytes[i] = static_cast<char>(i * 31);
             testing_support::WriteBytes(f, bytes);
         },
         SqliteHistory::State::Damaged, true},
        {"another program's database",
         [](const auto& f) { Db(f).Exec("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine')"); },
         SqliteHistory::State::Damaged},
        {"a later version",
         [&](const auto& f) {
             testing_support::WriteBytes(f, goodBytes);
             Db(f).Exec("PRAGMA user_version = " + std::to_string(HistoryVersion + 1));
         },
         SqliteHistory::State::Newer},
    };
    for (const auto& c : cases) {
        const auto file = dir / (std::string(c.name) + ".sqlite");
        c.make(file);
        const std::string bytes = testing_support::ReadBytes(file);
        SqliteHistory history(file);
        if (c.foundInUse) {
            EXPECT_EQ(history.Opened(), SqliteHistory::State::Ready) << c.name;
            EXPECT_FALSE(history.List()) << c.name;
        }
        EXPECT_EQ(history.Opened(), c.state) << c.name;
        EXPECT_FALSE(history.Usable()) << c.name;
        const StoredRun run = Made_Up_Run(1, 1, 0);
        EXPECT_FALSE(history.Save(run.summary, run.record)) << c.name;
        EXPECT_FALSE(history.List()) << c.name;
        EXPECT_EQ(testing_support::ReadBytes(file), bytes) << c.name << ": the file was changed";
    }
}

TEST(SqliteHistory, AFileLockedByAnotherProgramIsToldAndFailsFast)
{
    TempDir dir;
    const auto file = dir / "h.sqlite";
    testing_support::Write_History_File(file, 2);
    SqliteHistory open(file);
    ASSERT_EQ(open.Opened(), SqliteHistory::State::Ready);

    Db other(file);
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    SqliteHistory later(file);
    EXPECT_EQ(later.Opened(), SqliteHistory::State::Locked);
    EXPECT_TRUE(later.Usable());
    // An open history cannot write while the lock lasts, and keeps what it has.
    const StoredRun run = Made_Up_Run(2, 9, 5);
    EXPECT_FALSE(open.Save(run.summary, run.record));
    EXPECT_FALSE(open.Remove(1));
    ASSERT_TRUE(open.List());
    EXPECT_EQ(open.List()->size(), 2u) << "readers are not kept out";

    ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
    EXPECT_TRUE(open.Save(run.summary, run.record));
    EXPECT_EQ(open.List()->size(), 3u);
}

// A lock held while the file is still being checked leaves it unchecked: it
// is closed, and not written once the lock has gone, whatever it turns out to be.
TEST(SqliteHistory, AFileLockedBeforeItIsCheckedIsNeverWritten)
{
    TempDir dir;
    const auto file = dir / "h.sqlite";
    testing_support::Write_History_File(file, 2);
    // A later version that keeps its journal beside it, as readers of WAL
    // files are never kept out.
    {
        Db later(file);
        ASSERT_EQ(later.Exec("PRAGMA journal_mode = DELETE"), SQLITE_OK);
        ASSERT_EQ(later.Exec("PRAGMA user_version = " + std::to_string(HistoryVersion + 1)), SQLITE_OK);
    }
    const std::string bytes = testing_support::ReadBytes(file);
    Db other(file);
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    SqliteHistory history(file);
    EXPECT_EQ(history.Opened(), SqliteHistory::State::Locked);
    EXPECT_FALSE(history.Usable());
    ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);

    const StoredRun run = Made_Up_Run(2, 9, 5);
    EXPECT_FALSE(history.Save(run.summary, run.record));
    EXPECT_FALSE(history.List());
    EXPECT_TRUE(testing_support::ReadBytes(file) == bytes) << "the file was changed";
}

// A file held in exclusive locking mode when the program starts cannot even
// be checked; once the lock goes, the next save checks it and lands.
TEST(SqliteHistory, AFileLockedAtStartTakesTheNextSaveOnceFree)
{
    TempDir dir;
    const auto file = dir / "h.sqlite";
    testing_support::Write_History_File(file, 2);
    auto other = std::make_unique<Db>(file);
    ASSERT_EQ(other->Exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT"), SQLITE_OK);
    SqliteHistory history(file);
    EXPECT_EQ(history.Opened(), SqliteHistory::State::Locked);
    EXPECT_FALSE(history.Usable());
    const StoredRun run = Made_Up_Run(2, 9, 5);
    EXPECT_FALSE(history.Save(run.summary, run.record)) << "still locked";

    other.reset();
    const auto id = history.Save(run.summary, run.record);
    ASSERT_TRUE(id);
    EXPECT_EQ(history.Opened(), SqliteHistory::State::Ready);
    ASSERT_TRUE(history.List());
    EXPECT_EQ(history.List()->size(), 3u);
    EXPECT_EQ(Db(file).Text("SELECT count(*) FROM runs"), "3");
}

TEST(SqliteHistory, AFullDiskLosesTheNewRunOnlyWhereverTheWriteStops)
{
    testing_support::FaultyVfs::Register();
    TempDir dir;
    const auto file = dir / "h.sqlite";
    const StoredRun run = Made_Up_Run(2, 4, 9);
    std::vector<StoredRun> kept;
    {
        SqliteHistory history(file);
        for (int i = 0; i < 3; ++i) {
            kept.push_back(Made_Up_Run(static_cast<int16_t>(1 + i % 2), static_cast<uint32_t>(10 + i), i));
            ASSERT_TRUE(history.Save(kept.back().summary, kept.back().record));
        }
    }
    // The disk fills up after 0 bytes, a few pages, and halfway through the record.
    for (const int64_t room : {int64_t{0}, int64_t{9000}, int64_t{40000}}) {
        SCOPED_TRACE("room for " + std::to_string(room) + " bytes");
        {
            SqliteHistory history(file, {.vfs = testing_support::FaultyVfs::Name});
            ASSERT_EQ(history.Opened(), SqliteHistory::State::Ready) << history.Last_Error();
            testing_support::FaultyVfs::Allow_Bytes(room);
            EXPECT_FALSE(history.Save(run.summary, run.record));
            EXPECT_GT(testing_support::FaultyVfs::Refused(), 0);
            EXPECT_FALSE(history.Remove(1)) << "no room to remove either";
            testing_support::FaultyVfs::Unlimited();
            const auto list = history.List();
            ASSERT_TRUE(list);
            EXPECT_EQ(list->size(), kept.size());
        }
        SqliteHistory again(file);
        ASSERT_EQ(again.Opened(), SqliteHistory::State::Ready) << again.Last_Error();
        const auto list = again.List();
        ASSERT_TRUE(list);
        ASSERT_EQ(list->size(), kept.size());
        for (size_t i = 0; i < kept.size(); ++i)
            Expect_Same_Run(*again.Load(static_cast<int64_t>(i + 1)), kept[i], "kept run " + std::to_string(i));
    }
}

}  // namespace
}  // namespace kelvo
