#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "history/RunFields.h"
#include "history/RunReading.h"
#include "history/StoredRun.h"
#include "support/MadeUpHistory.h"
#include "support/ScopedEnv.h"

namespace kelvo {
namespace {

using testing_support::ScopedEnv;

// The seconds of a UTC text, across leap days and centuries.
TEST(StoredRun, UtcTextsReadBackToTheirSeconds)
{
    const struct {
        const char* text;
        std::time_t seconds;
    } cases[] = {
        {"1970-01-01T00:00:00Z", 0},          {"1969-12-31T23:59:59Z", -1},        {"1999-12-31T23:59:59Z", 946684799},
        {"2000-02-29T23:59:59Z", 951868799},  {"2000-03-01T00:00:00Z", 951868800}, {"2024-02-29T12:00:00Z", 1709208000},
        {"2100-03-01T00:00:00Z", 4107542400},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Parse_Utc_Time(c.text), c.seconds) << c.text;
        EXPECT_EQ(Utc_Time_Text(c.seconds), c.text);
    }
}

// A column read back as a whole number: a real number towards zero, one
// that no 64-bit number holds, as a damaged file may give, as nothing.
TEST(RunFields, WholeNumbersOfWhateverTheFileHolds)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        FieldValue value;
        std::optional<int64_t> whole;
    } cases[] = {
        {int64_t{-7}, -7},
        {2.9, 2},
        {-2.9, -2},
        {9.2e18, int64_t{9200000000000000000}},
        {-9223372036854775808.0, std::numeric_limits<int64_t>::min()},
        {9223372036854775808.0, std::nullopt},
        {-1e300, std::nullopt},
        {inf, std::nullopt},
        {-inf, std::nullopt},
        {std::nan(""), std::nullopt},
        {std::string("12"), std::nullopt},
        {FieldValue{}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(As_Whole(c.value), c.whole) << Csv_Field(c.value, RunField::Real);

    // A test's number of 1e300 is none.
    RunSummary run;
    for (const RunField& f : Run_Fields())
        if (f.name == "epreuve")
            f.set(run, 1e300);
    EXPECT_EQ(run.epreuve, 0);
}

// The local time as a machine in Paris writes it, summer and winter.
TEST(StoredRun, MomentsInUtcAndInLocalTimeWithItsOffset)
{
    ScopedEnv tz("TZ", "Europe/Paris");
    tzset();
    const std::time_t winter = 1709294400;  // 2024-03-01 12:00:00 UTC
    const std::time_t summer = 1719835200;  // 2024-07-01 12:00:00 UTC
    EXPECT_EQ(Utc_Time_Text(winter), "2024-03-01T12:00:00Z");
    EXPECT_EQ(Local_Time_Text(winter), "2024-03-01T13:00:00+01:00");
    EXPECT_EQ(Local_Time_Text(summer), "2024-07-01T14:00:00+02:00");
    EXPECT_EQ(Parse_Utc_Time(Utc_Time_Text(summer)), summer);
    for (const char* bad :
         {"", "2024-03-01T12:00:00", "2024-03-01 12:00:00Z", "2024-03-01T12:00:00Zjunk", "2024-3-01T12:00:00Z",
          "2024-13-01T12:00:00Z", "2024-03-00T12:00:00Z", "2024-03-01T12:00:0xZ"})
        EXPECT_FALSE(Parse_Utc_Time(bad)) << bad;
    EXPECT_EQ(Display_Date("2024-07-01T14:00:00+02:00"), "01/07/2024 14:00");
    EXPECT_EQ(Display_Date("hier"), "hier");

    ScopedEnv back("TZ", nullptr);
    tzset();
}

TEST(StoredRun, ASummaryTakesTheCommandsTheFiguresAndTheTiming)
{
    TestRecord record;
    testing_support::Fill_Synthetic_Run(record, {.epreuve = 1});
    CommandConfig commands;
    commands.CommandDevice = {0, DeviceJoystick1, DeviceMouse, DeviceNone};
    commands.CommandSensitivity = {0, 3, 12.5f, 20};
    RunTiming timing;
    timing.samplesPerSecond = 998.5;
    const RunSummary s = Summarise_Run(record, 1, commands, timing, 1709294400, "1.3");
    EXPECT_EQ(s.id, 0);
    EXPECT_EQ(s.epreuve, 1);
    EXPECT_EQ(s.finishedUtc, "2024-03-01T12:00:00Z");
    EXPECT_EQ(s.devices, commands.CommandDevice);
    EXPECT_EQ(s.sensitivities, commands.CommandSensitivity);
    EXPECT_EQ(s.figures, Compute_Figures(record, 1));
    EXPECT_FALSE(s.figures.tones);
    ASSERT_TRUE(s.timing);
    EXPECT_EQ(s.timing->samplesPerSecond, 998.5);
    EXPECT_EQ(s.version, "1.3");
}

TEST(RunReading, WordsOfTheReport)
{
    RunSummary s = testing_support::Made_Up_Run(2, 1, 0).summary;
    s.devices = {0, DeviceJoystick1 + 1, DeviceMouse, DeviceNone};
    s.sensitivities = {0, 12.5f, 10, 1};
    EXPECT_EQ(Command_Line(s, 1), "Commande 1 (manche, main droite)\u00a0: Controleur 2, sensibilité 12");
    // As the options dialog shows it: to the nearest whole, a half to the even one.
    EXPECT_EQ(Command_Line(s, 3), "Commande 3 (palonnier, pieds)\u00a0: Aucun, sensibilité 1");
    s.finishedLocal = "2024-03-01T13:25:30+01:00";
    s.finishedUtc = "2024-03-01T12:25:30Z";
    EXPECT_EQ(Run_Title(s), "Epreuve 2, terminée le 01/03/2024 à 13:25 (12:25 UTC)");

    EXPECT_EQ(Speed_Reading(0.312f),
              "31\u00a0% de chaque déviation gardés en moyenne pendant l'étape (0 %\u00a0: ramené aussitôt\u00a0; 100 "
              "%\u00a0: jamais "
              "ramené)");
    EXPECT_EQ(Speed_Reading(std::nullopt), "aucune déviation enregistrée");
    EXPECT_EQ(Precision_Reading(7.4, 2),
              "à la déviation suivante, l'indicateur était en moyenne à 7,4 de son repère (0\u00a0: sur le "
              "repère\u00a0; 50\u00a0: "
              "mauvais)");
    EXPECT_EQ(
        Precision_Reading(0.5, 1),
        "à la déviation suivante, il restait en moyenne 0,5 centièmes d'inclinaison (0\u00a0: à plat sur le repère)");
    EXPECT_EQ(
        Tone_Reading({412, 1, 15}),
        "réponse aux sons en 412\u00a0ms en moyenne\u00a0; 1 erreur (mauvais bouton ou appui sans son) pour 15 sons "
        "répondus");
    EXPECT_EQ(Tone_Reading({std::nullopt, 0, 0}),
              "aucun son n'a reçu de réponse\u00a0; 0 erreur (mauvais bouton ou appui sans son) pour 0 son répondu");

    RunTiming timing;
    timing.samplesPerSecond = 1000.4;
    timing.longestGapMs = 3;
    timing.emptyRows = 2;
    timing.soundPlayed = false;
    EXPECT_EQ(
        Timing_Reading(timing, Epreuve2Tasks),
        "Mesures\u00a0: 1000 par seconde, plus long écart 3 ms, 2 lignes vides sur 6000\u00a0; les sons n'ont pas pu "
        "être joués.");
    EXPECT_EQ(Timing_Reading(timing, Epreuve1Tasks),
              "Mesures\u00a0: 1000 par seconde, plus long écart 3 ms, 2 lignes vides sur 6000.");
    EXPECT_EQ(Timing_Reading(std::nullopt, Epreuve2Tasks), "");
    // A practice run counts the rows of its own length, one every 30 ms.
    for (const auto& [ms, rows] : {std::pair{60'000, "2000"}, {90'000, "3000"}, {120'000, "4000"}})
        EXPECT_EQ(
            Timing_Reading(timing, TaskSet{.stick = true}, ms),
            std::string("Mesures\u00a0: 1000 par seconde, plus long écart 3 ms, 2 lignes vides sur ") + rows + ".");
}

// A kept run's timing line says its tones were not played whenever it had
// tones that reached no audio output: an Epreuve 2 or a practice run with
// "Sons"; never for a run without tones, nor when the tones were heard.
TEST(RunReading, AKeptRunSaysItsTonesWereNotPlayed)
{
    const std::string silent = "\u00a0; les sons n'ont pas pu être joués.";
    const struct {
        int16_t epreuve;
        TaskSet practised;
        int32_t durationMs;
        bool soundPlayed;
        const char* rows;
        bool saysSilent;
    } cases[] = {
        {2, {}, 0, false, "6000", true},
        {2, {}, 0, true, "6000", false},
        {1, {}, 0, false, "6000", false},
        {0, {.stick = true, .tones = true}, 60'000, false, "2000", true},
        {0, {.tones = true}, 120'000, false, "4000", true},
        {0, {.tones = true}, 120'000, true, "4000", false},
        {0, {.lever = true, .pattern = true}, 90'000, false, "3000", false},
    };
    for (const auto& c : cases) {
        RunSummary run;
        run.epreuve = c.epreuve;
        run.plan.tasks = c.practised;
        run.plan.durationMs = c.durationMs;
        run.timing = RunTiming{.samplesPerSecond = 33.3, .soundPlayed = c.soundPlayed};
        const std::string line = Timing_Reading(run);
        SCOPED_TRACE(line);
        EXPECT_TRUE(line.starts_with("Mesures\u00a0: 33 par seconde, plus long écart 0 ms, 0 ligne vide sur " +
                                     std::string(c.rows)));
        EXPECT_EQ(line.ends_with(silent), c.saysSilent);
    }
}

// A run lasts as its plan says when it is a practice run, 180 s when it is a
// test whatever its plan holds, and 180 s for a practice plan that says no
// length.
TEST(StoredRun, ARunLastsAsItsPracticePlanSays)
{
    const struct {
        int16_t epreuve;
        int32_t planMs;
        int32_t expected;
    } cases[] = {{0, 60'000, 60'000}, {0, 90'000, 90'000}, {0, 0, 180'000}, {1, 60'000, 180'000}, {2, 0, 180'000}};
    for (const auto& c : cases) {
        RunSummary run;
        run.epreuve = c.epreuve;
        run.plan.durationMs = c.planMs;
        EXPECT_EQ(Run_Duration_Ms(run), c.expected) << c.epreuve << " " << c.planMs;
    }
}

}  // namespace
}  // namespace kelvo
