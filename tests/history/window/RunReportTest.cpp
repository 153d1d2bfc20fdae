/*
 * Tests for writing a run's report: the PDF report, the raw CSV record and the export dialog that
 * offers either. Each test builds a made-up stored run, either a test (Epreuve 1 or 2) or a
 * practice run, and writes it through Write_Run_Report, Export_Csv or Export_Run. The PDF is read
 * back as text with pdftotext, and each side is squeezed the same way before texts are compared.
 * Form feeds split that text into the first page and the details page. The later tests use a file
 * size limit, a missing folder, a user's own "<name>.tmp" file and links made by another account
 * to check that a failed or refused export leaves every existing file as it was.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QMessageBox>
#include <QRegularExpression>

#include "common/FinishedRun.h"
#include "history/HistoryCsv.h"
#include "history/RunReading.h"
#include "history/window/RunReport.h"
#include "results/GraphPicture.h"
#include "results/ResultFigures.h"
#include "results/RunDetails.h"
#include "support/FileSizeLimit.h"
#include "support/MadeUpCues.h"
#include "support/MadeUpHistory.h"
#include "support/OpenWindows.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

namespace kelvo {
namespace {

using testing_support::FileSizeLimit;
using testing_support::TempDir;

// Blanks and line breaks as pdftotext lays them out do not count, nor
// whether a blank is a non-breaking one, nor the "fi" the font joins.
QString Squeezed(QString text)
{
    return text.replace("\r\n", " ")
        .replace(QChar(0xA0), ' ')
        .replace(QChar(0xFB01), "fi")
        .replace(QRegularExpression("\\s+"), " ");
}

// Expected strings come from UTF-8 std::string values and are squeezed here under the same rules
// as the PDF text, so a line break pdftotext adds cannot fail a match.
QString Q(const std::string& s)
{
    return Squeezed(QString::fromStdString(s));
}

TEST(RunReport, ThePdfHoldsEveryFigureAndReadsEachIndex)
{
    // The test fails rather than being skipped when pdftotext cannot be run, because every later
    // check reads the PDF as text.
    ASSERT_TRUE(testing_support::Can_Read_Pdf()) << "pdftotext (poppler-utils, from install-deps.sh) is missing";
    TempDir dir;
    // Epreuve 2 runs first and then Epreuve 1, so the checks of the tone lines below are made with
    // tones and without them.
    for (const int16_t epreuve : {int16_t{2}, int16_t{1}}) {
        SCOPED_TRACE("Epreuve " + std::to_string(epreuve));
        const StoredRun run = testing_support::Made_Up_Run(epreuve, 3, 5);
        const QString path = QString::fromStdString((dir / ("r" + std::to_string(epreuve) + ".pdf")).string());
        // A null QPixmap is passed, so the report must still be written with no picture of the
        // graph.
        ASSERT_TRUE(Write_Run_Report(path, run.summary, run.record, QPixmap()));
        // Every PDF file starts with these magic bytes.
        EXPECT_TRUE(testing_support::ReadBytes(path.toStdString()).starts_with("%PDF-"));

        const QString text = Squeezed(testing_support::Pdf_Text(path));
        ASSERT_FALSE(text.isEmpty());
        // The time marks for a test run are 0, 90 and 180 seconds, and the orange-line caption
        // belongs to the deviation graph.
        std::vector<std::string> expected = {Run_Title(run.summary),
                                             "Rapport du test",
                                             "BILAN GRAPHIQUE",
                                             "T= 0sec",
                                             "T= 90sec",
                                             "T= 180sec",
                                             "Traits orange : chaque nouvelle déviation des indicateurs.",
                                             "MEMORISATION"};
        // Commands are numbered from 1 to 3, so each command line is expected once.
        for (int c = 1; c <= 3; ++c)
            expected.push_back(Command_Line(run.summary, c));
        const ResultCaptions captions = Compute_Results(run.record, epreuve);
        // The per-indicator arrays are read at indexes 1 to 4, and index 0 is never checked. Each
        // indicator gives four strings: its mean, its caption, its speed and its precision.
        for (int v = 1; v <= 4; ++v) {
            const auto at = static_cast<size_t>(v);
            expected.push_back(captions.Moyenne[at]);
            expected.push_back(CheckVarCaptions[at]);
            expected.push_back(Speed_Reading(run.summary.figures.speed[at]));
            expected.push_back(Precision_Reading(run.summary.figures.precision[at], v));
        }
        expected.push_back(captions.Memoire[1]);
        expected.push_back(Timing_Reading(run.summary));
        // Only Epreuve 2 adds a fifth mean, the tone reading and a second memory caption.
        if (epreuve == 2) {
            expected.push_back(captions.Moyenne[5]);
            expected.push_back(Tone_Reading(*run.summary.figures.tones));
            expected.push_back(captions.Memoire[2]);
        }
        for (const std::string& e : expected)
            EXPECT_TRUE(text.contains(Q(e))) << "missing: " << e;
        // Comparing with epreuve == 2 checks both ways: the reaction time and the number sequence
        // appear for Epreuve 2 and are absent for Epreuve 1.
        EXPECT_EQ(text.contains("Temps moyen de réaction"), epreuve == 2);
        EXPECT_EQ(text.contains("Suite de nombres"), epreuve == 2);
        // A test's report never carries the practice heading.
        EXPECT_FALSE(text.contains("ENTRAÎNEMENT"));
    }
}

// A practice run as the history keeps it: a made-up record, the plan, the
// pace and the figures of the tasks practised.
StoredRun Practice_Run(const RunPlan& plan, std::optional<PaceReached> pace)
{
    // The run starts as a made-up Epreuve 2 run so that its record has data for every task.
    // Setting epreuve to 0 is what marks it as practice, as the practice flag in the details test
    // reads it.
    StoredRun run = testing_support::Made_Up_Run(2, 3, 5);
    run.summary.epreuve = 0;
    run.summary.plan = plan;
    run.summary.pace = pace;
    FinishedRun finished;
    finished.Record = run.record;
    finished.plan = plan;
    finished.pace = pace;
    // The figures are computed again from a FinishedRun that carries the same record, plan and
    // pace. The report then shows figures for the practised tasks and not the Epreuve 2 figures
    // the made-up run came with.
    run.summary.figures = Run_Figures(finished);
    return run;
}

// The step is always 2000 ms, which is why every expected settings line reads "2,0 s".
RunPlan Practice_Plan(int16_t level, TaskSet tasks, int32_t durationMs, PaceRule pace)
{
    RunPlan plan;
    plan.level = level;
    plan.tasks = tasks;
    plan.durationMs = durationMs;
    plan.stepMs = 2000;
    plan.pace = pace;
    return plan;
}

// Tasks: stick, lever, pedals, pattern, numbers, tones.
const RunPlan StickLevel = Practice_Plan(1, {true, false, false, false, false, false}, 90'000, PaceRule::Fixed);
const RunPlan FreeAdaptive = Practice_Plan(0, {false, true, false, true, false, true}, 120'000, PaceRule::Adaptive);
const RunPlan TonesAlone = Practice_Plan(0, {false, false, false, false, false, true}, 60'000, PaceRule::Fixed);

// A practice run's report says what was practised, as its results window
// does, and holds the figures of those tasks only.
TEST(RunReport, APracticeReportHoldsItsSettingsAndItsTasksOnly)
{
    ASSERT_TRUE(testing_support::Can_Read_Pdf()) << "pdftotext (poppler-utils, from install-deps.sh) is missing";
    TempDir dir;
    // Each case lists strings that must appear on the first page and strings that must not. The
    // time marks follow the planned length: 0, 45 and 90 for 90 s, and 0, 60 and 120 for 2 min.
    const struct {
        RunPlan plan;
        std::optional<PaceReached> pace;
        std::vector<std::string> shown;
        std::vector<std::string> absent;
    } cases[] = {
        {StickLevel,
         std::nullopt,
         {"Entraînement : manche seul, 90 s, étapes de 2,0 s", "Niveau", CheckVarCaptions[1], CheckVarCaptions[2],
          "Entraînement, terminé le ", "Rapport d'entraînement", "COMMANDES", "Commande 1 (manche", "T= 0sec",
          "T= 45sec", "T= 90sec", "Traits orange", "vide sur 3000", "VITESSE ET PRECISION DES MOUVEMENTS"},
         {"Epreuve", CheckVarCaptions[3], CheckVarCaptions[4], "Temps moyen de réaction", "MEMORISATION",
          "Rythme atteint", "Rapport du test", "Commande 2", "Commande 3", "T= 180sec", "sur 6000"}},
        {FreeAdaptive,
         PaceReached{1800, 2120},
         {"Entraînement : levier, forme lumineuse et sons, 2 min, rythme adaptatif dès 2,0 s",
          "Rythme atteint : 1,8 s, en moyenne 2,1 s", CheckVarCaptions[3], "Temps moyen de réaction", "MEMORISATION",
          "Rapport d'entraînement", "Commande 2 (levier", "T= 60sec", "T= 120sec", "Traits orange", "vide sur 4000",
          "VITESSE ET PRECISION DES MOUVEMENTS"},
         {CheckVarCaptions[1], CheckVarCaptions[2], CheckVarCaptions[4], "Suite de nombres", "Niveau", "Commande 1",
          "Commande 3", "T= 90sec", "T= 180sec"}},
        // No indicator practised: no command to list, no deviation marked.
        {TonesAlone,
         std::nullopt,
         {"Entraînement : sons seuls, 1 min, étapes de 2,0 s", "Temps moyen de réaction", "T= 30sec", "T= 60sec",
          "vide sur 2000"},
         {"COMMANDES", "Commande ", CheckVarCaptions[1], CheckVarCaptions[3], "T= 90sec", "T= 180sec",
          "VITESSE ET PRECISION DES MOUVEMENTS", "Traits orange", "déviation des indicateurs"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.front());
        const StoredRun run = Practice_Run(c.plan, c.pace);
        // Every case writes to the same path, so each report replaces the one before it.
        const QString path = QString::fromStdString((dir / "p.pdf").string());
        ASSERT_TRUE(Write_Run_Report(path, run.summary, run.record, QPixmap()));
        // The first page: the second gives the details as the results
        // window's panel does, from what the record deflected, and this
        // made-up record deflected every indicator.
        const QString text = Squeezed(testing_support::Pdf_Text(path).section(QChar('\f'), 0, 0));
        for (const std::string& e : c.shown)
            EXPECT_TRUE(text.contains(Q(e))) << "missing: " << e;
        for (const std::string& e : c.absent)
            EXPECT_FALSE(text.contains(Q(e))) << "shown: " << e;
        // The details name the practice run beside the times over it.
        const QString whole = Squeezed(testing_support::Pdf_Text(path));
        // The whole text is searched here. The practice phrase appears only when tones were
        // practised, and the test phrase never appears in a practice report.
        EXPECT_EQ(whole.contains("Au fil de l'entraînement"), c.plan.tasks.tones);
        EXPECT_FALSE(whole.contains("Au fil de l'épreuve"));
    }
}

// The raw record of a practice run has its settings in a row above the
// header; a test's is the record alone, as it always was.
TEST(RunReport, ThePracticeCsvHasItsSettingsAboveTheRecord)
{
    const StoredRun free = Practice_Run(FreeAdaptive, PaceReached{1800, 2120});
    // The settings row quotes each field because they contain commas. It uses non-breaking blanks
    // before colons and units, and it ends in CRLF before the record's own header.
    EXPECT_EQ(Export_Csv(free),
              "\"Entraînement\u00a0: levier, forme lumineuse et sons, 2\u00a0min, rythme adaptatif dès "
              "2,0\u00a0s\",\"Rythme atteint\u00a0: 1,8\u00a0s, en moyenne 2,1\u00a0s\"\r\n" +
                  Record_Csv(free.record));
    const StoredRun level = Practice_Run(StickLevel, std::nullopt);
    // With a level, the second field of the settings row starts with "Niveau ". Only the first 80
    // bytes are printed when the check fails.
    EXPECT_TRUE(
        Export_Csv(level).starts_with("\"Entraînement\u00a0: manche seul, 90\u00a0s, étapes de 2,0\u00a0s\",Niveau "))
        << Export_Csv(level).substr(0, 80);
    for (const int16_t epreuve : {int16_t{1}, int16_t{2}}) {
        const StoredRun run = testing_support::Made_Up_Run(epreuve, 3, 5);
        // For a test, the export is exactly the record's CSV, with no row above it.
        EXPECT_EQ(Export_Csv(run), Record_Csv(run.record));
    }
}

// The second page holds the run's details as the results window's panel
// shows them, line by line; without the run's cues, what needs them is "—".
// A practice run's details name the practice run, a test's the test.
TEST(RunReport, TheSecondPageHoldsTheRunsDetails)
{
    ASSERT_TRUE(testing_support::Can_Read_Pdf()) << "pdftotext (poppler-utils, from install-deps.sh) is missing";
    TempDir dir;
    // The four cases share these headings by kind, so the test reports are checked against the
    // test wording and the practice reports against the practice wording.
    const std::vector<std::string> testWords = {"LES TROIS TIERS DE L'ÉPREUVE", "Signaux pendant l'épreuve"};
    const std::vector<std::string> practiceWords = {"LES TROIS TIERS DE L'ENTRAÎNEMENT",
                                                    "Signaux pendant l'entraînement"};
    const struct {
        const char* name;
        StoredRun run;
        bool tones;
        std::vector<std::string> shown;
        const char* absent;  // in any case
    } cases[] = {
        {"Epreuve 2", testing_support::Made_Up_Run(2, 3, 5), true, testWords, "entraînement"},
        {"Epreuve 1", testing_support::Made_Up_Run(1, 3, 5), false, testWords, "entraînement"},
        {"free practice", Practice_Run(FreeAdaptive, PaceReached{1800, 2120}), true, practiceWords, "épreuve"},
        {"tones alone", Practice_Run(TonesAlone, std::nullopt), true, practiceWords, "épreuve"},
    };
    for (const auto& c : cases) {
        const bool practice = c.run.summary.epreuve == 0;
        // Each run is written twice, once with cues made from its record and once without any, to
        // cover the "—" shown in place of values that need cues.
        for (const bool withCues : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (withCues ? ", cues" : ", no cues"));
            const std::optional<CueList> cues = withCues ? std::optional(testing_support::Made_Up_Cues(c.run.record))
                                                         : std::nullopt;
            const QString path = QString::fromStdString((dir / "d.pdf").string());
            ASSERT_TRUE(Write_Run_Report(path, c.run.summary, c.run.record, QPixmap(), cues));
            // Section 1 with no end index is the second page and every page after it. Non-breaking
            // blanks are turned into plain ones before squeezing.
            const QString text = Squeezed(
                testing_support::Pdf_Text(path).section(QChar('\f'), 1).replace(QChar(0xA0), ' '));
            // The details are built again with the same Run_Details call the results panel uses.
            // Every section title and every "label : value" line must then appear in the PDF.
            const RunDetails details = Run_Details(c.run.record, Run_Tasks(c.run.summary), cues,
                                                   Run_Duration_Ms(c.run.summary), practice);
            for (const DetailSection& section : details.sections) {
                EXPECT_TRUE(text.contains(Q(section.title))) << "missing: " << section.title;
                for (const DetailLine& line : section.lines) {
                    // The label and value are joined with " : " and their non-breaking blanks
                    // turned into plain ones, so that they match the page text as it was
                    // normalised.
                    const QString shown = Q(line.label + " : " + line.value).replace(QChar(0xA0), ' ');
                    EXPECT_TRUE(text.contains(Squeezed(shown))) << "missing: " << shown.toStdString();
                }
            }
            for (const std::string& e : c.shown)
                EXPECT_TRUE(text.contains(Q(e))) << "missing: " << e;
            // The check ignores case, so a test's details never say "entraînement" in any form and
            // a practice run's details never say "épreuve".
            EXPECT_FALSE(text.contains(c.absent, Qt::CaseInsensitive)) << text.toStdString();
            EXPECT_EQ(text.contains("TEMPS DE RÉACTION AUX SONS"), c.tones);
            EXPECT_EQ(text.contains(Over_Run_Caption(practice)), c.tones);
            // "Sons sans réponse : —" appears only when tones were run and no cues were given.
            EXPECT_EQ(text.contains("Sons sans réponse : —"), c.tones && !withCues);
            // The line after a pattern appears only when cues exist and the pattern task was run.
            EXPECT_EQ(text.contains("après une forme : écart"), withCues && Run_Tasks(c.run.summary).pattern);
        }
    }
}

// A run whose tones were not played, kept as the engine made it: its report
// gives no reaction time nor tone errors, says why on its details page, and
// its raw record is marked so above its header, its columns unchanged.
TEST(RunReport, TonesNotPlayedGiveNoReactionTimeInTheReportAndMarkTheCsv)
{
    ASSERT_TRUE(testing_support::Can_Read_Pdf()) << "pdftotext (poppler-utils, from install-deps.sh) is missing";
    TempDir dir;
    // These runs are not const because each case clears the sound-played flag in place through the
    // reference held in cases.
    StoredRun test = testing_support::Made_Up_Run(2, 3, 5);
    StoredRun practice = Practice_Run(FreeAdaptive, PaceReached{1800, 2120});
    const struct {
        const char* name;
        StoredRun& run;
        std::string csvHead;  // what comes before the record's header
    } cases[] = {
        {"a silent Epreuve 2", test, "sons non joués\r\n"},
        {"a silent practice with tones", practice,
         "\"Entraînement\u00a0: levier, forme lumineuse et sons, 2\u00a0min, rythme adaptatif dès 2,0\u00a0s\","
         "\"Rythme atteint\u00a0: 1,8\u00a0s, en moyenne 2,1\u00a0s\",sons non joués\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These preconditions show that the record really has tone figures and a mean reaction
        // time. Their absence from the report later can then come only from the flag.
        ASSERT_TRUE(c.run.summary.figures.tones);
        ASSERT_TRUE(c.run.summary.figures.tones->meanReactionMs) << "the record has answers";
        // timing is dereferenced without a check, so the made-up runs must carry timing.
        c.run.summary.timing->soundPlayed = false;

        const QString path = QString::fromStdString((dir / "s.pdf").string());
        ASSERT_TRUE(Write_Run_Report(path, c.run.summary, c.run.record, QPixmap(),
                                     testing_support::Made_Up_Cues(c.run.record)));
        const QString pdf = testing_support::Pdf_Text(path);
        const QString first = Squeezed(pdf.section(QChar('\f'), 0, 0));
        const QString details = Squeezed(pdf.section(QChar('\f'), 1));
        // The first page gives the silent-tone caption in place of the reaction time, the tone
        // reading and the error rate.
        EXPECT_TRUE(first.contains(Q(SilentToneCaption))) << first.toStdString();
        EXPECT_FALSE(first.contains("Temps moyen de réaction"));
        EXPECT_FALSE(first.contains(Q(Tone_Reading(*c.run.summary.figures.tones))));
        EXPECT_FALSE(first.contains("Taux d'erreurs"));
        EXPECT_TRUE(details.contains(Q(SilentDetailsNote))) << details.toStdString();
        EXPECT_FALSE(details.contains("TEMPS DE RÉACTION AUX SONS"));
        EXPECT_FALSE(details.contains("Médiane"));
        EXPECT_FALSE(details.contains("après un son"));
        EXPECT_FALSE(details.contains(Over_Run_Caption(c.run.summary.epreuve == 0)));

        // For a test, "sons non joués" is a row of its own. For a practice run, it is added as a
        // third field of the settings row.
        EXPECT_EQ(Export_Csv(c.run), c.csvHead + Record_Csv(c.run.record));
    }
}

// A report that cannot be written whole is told as not written, and the file
// it was to replace keeps what it held.
TEST(RunReport, AReportThatCannotBeWrittenIsToldAndSpoilsNothing)
{
    TempDir dir;
    const StoredRun run = testing_support::Made_Up_Run(2, 1, 0);
    // The folder "no" does not exist, so the write must report failure.
    EXPECT_FALSE(
        Write_Run_Report(QString::fromStdString((dir / "no" / "r.pdf").string()), run.summary, run.record, QPixmap()));

    const auto earlier = dir / "r.pdf";
    testing_support::WriteBytes(earlier, "an earlier report");
    {
        // The size limit holds only inside this block, so the write cannot complete. The later
        // write to the same path, made after the limit is gone, succeeds.
        const FileSizeLimit nearlyFull(4096);
        EXPECT_FALSE(Write_Run_Report(QString::fromStdString(earlier.string()), run.summary, run.record, QPixmap()));
    }
    EXPECT_EQ(testing_support::ReadBytes(earlier), "an earlier report");
    // The failed write leaves no "<name>.tmp" beside the target.
    EXPECT_FALSE(std::filesystem::exists(earlier.string() + ".tmp"));
    EXPECT_TRUE(Write_Run_Report(QString::fromStdString(earlier.string()), run.summary, run.record, QPixmap()));
    EXPECT_TRUE(testing_support::ReadBytes(earlier).starts_with("%PDF-"));
}

// An export makes a temporary file of its own: a file of the user's at
// "<name>.tmp" stays as it was, whether the export is written or fails, and
// nothing else is left in the folder.
TEST(RunReport, AnExportLeavesTheUsersTmpFileAlone)
{
    const StoredRun run = testing_support::Made_Up_Run(2, 4, 0);
    // The parent is shown so that the dialogs Export_Run opens can be found as visible windows.
    QWidget parent;
    parent.show();
    const struct {
        const char* name;
        const char* type;
        const char* starts;
    } cases[] = {
        {"rapport.pdf", "Rapport du test en PDF (*.pdf)", "%PDF-"},
        {"brut.csv", "Enregistrement brut en CSV (*.csv)", "ligne,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto target = dir / c.name;
        // The user's file takes exactly the name "<target>.tmp", so an export that used that name
        // for its temporary file would overwrite it.
        const auto users = dir / (std::string(c.name) + ".tmp");
        testing_support::WriteBytes(users, "the user's own file");

        // Export_Run opens a file dialog. Save_Through_Dialog picks the path and the filter that
        // decides between the PDF and the CSV.
        Export_Run(&parent, run.summary, run.record, QPixmap());
        ASSERT_TRUE(testing_support::Save_Through_Dialog(QString::fromStdString(target.string()), c.type));
        EXPECT_TRUE(testing_support::ReadBytes(target).starts_with(c.starts));
        EXPECT_EQ(testing_support::ReadBytes(users), "the user's own file");

        // A second export that cannot be written whole.
        {
            const FileSizeLimit nearlyFull(1024);
            Export_Run(&parent, run.summary, run.record, QPixmap());
            ASSERT_TRUE(testing_support::Save_Through_Dialog(
                QString::fromStdString((dir / (std::string("autre-") + c.name)).string()), c.type));
        }
        // The failure is told in a message box, which is closed so that the next case starts with
        // no window open.
        auto* told = testing_support::Visible_Window<QMessageBox>();
        ASSERT_NE(told, nullptr) << "a failed export is told";
        told->close();
        EXPECT_EQ(testing_support::ReadBytes(users), "the user's own file");
        // Only the first target and the user's file remain. The failed "autre-" target and any
        // temporary file must be gone.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2) << "a temporary file was left";
    }
}

TEST(RunReport, ExporterOffersTheReportOrTheRawRecord)
{
    // The run ends at 12:00 UTC: 13:00 on a machine in Paris.
    const StoredRun run = [] {
        // The run is made while TZ names Paris, so its end time is read as Paris local time. After
        // the lambda the variable is restored, and tzset is called again so that later code uses
        // the machine's own zone.
        const testing_support::ScopedEnv tz("TZ", "Europe/Paris");
        tzset();
        return testing_support::Made_Up_Run(2, 4, 0);
    }();
    tzset();
    TempDir dir;
    QWidget parent;
    parent.show();
    const auto path = [&](const char* name) { return QString::fromStdString((dir / name).string()); };

    Export_Run(&parent, run.summary, run.record, QPixmap());
    auto* dialog = testing_support::Visible_Window<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Exporter le test");
    // The file name offered by default is the base name with ".pdf", so the PDF filter comes
    // first.
    EXPECT_EQ(dialog->selectedFiles().value(0).section('/', -1), Export_Base_Name(run.summary) + ".pdf");
    EXPECT_EQ(Export_Base_Name(run.summary), "kelvo-2024-03-01-1300");
    // The dialog offers exactly two filters, the report and the raw record.
    EXPECT_EQ(dialog->nameFilters().size(), 2);
    // No filter is named here, so the default PDF one is used.
    ASSERT_TRUE(testing_support::Save_Through_Dialog(path("run.pdf")));
    EXPECT_TRUE(testing_support::ReadBytes(dir / "run.pdf").starts_with("%PDF-"));

    Export_Run(&parent, run.summary, run.record, QPixmap());
    ASSERT_TRUE(testing_support::Save_Through_Dialog(path("run.csv"), "Enregistrement brut en CSV (*.csv)"));
    // A test's CSV export is its record alone.
    EXPECT_EQ(testing_support::ReadBytes(dir / "run.csv"), Record_Csv(run.record));

    // A folder that is not there: the user is told, and nothing stops.
    Export_Run(&parent, run.summary, run.record, QPixmap());
    ASSERT_TRUE(testing_support::Save_Through_Dialog(path("gone/run.csv"), "Enregistrement brut en CSV (*.csv)"));
    auto* told = testing_support::Visible_Window<QMessageBox>();
    ASSERT_NE(told, nullptr);
    // The message names the file first and ends with the folder that is missing.
    EXPECT_TRUE(told->text().startsWith("Le fichier « run.csv » n'a pas pu être écrit")) << told->text().toStdString();
    EXPECT_TRUE(told->text().endsWith("gone »\u00a0: le dossier n'existe pas.")) << told->text().toStdString();
    told->close();
}

// The probe: in a folder every account may write, another account links
// "rapport.csv" to the user's notes, or to a file not there yet. Exporting to
// that name asks first, says it is a link and where it leads; "Non" leaves
// everything as it was, "Oui" replaces the link itself and nothing else.
TEST(RunReport, AnExportOverAnExistingNameAsksFirstAndReplacesOnlyThatName)
{
    namespace fs = std::filesystem;
    const StoredRun run = testing_support::Made_Up_Run(2, 4, 0);
    const std::string csv = Export_Csv(run);
    QWidget parent;
    parent.show();
    const struct {
        const char* what;
        const char* leadsTo;  // "" for a file of the user's
    } cases[] = {
        {"link to the user's notes", "home/notes.txt"},
        {"dangling link", "home/autostart/x.desktop"},
        {"the user's own file", ""},
    };
    for (const auto& c : cases) {
        for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
            SCOPED_TRACE(std::string(c.what) + (answer == QMessageBox::Yes ? ", Oui" : ", Non"));
            TempDir dir;
            // Others may only pass through the temporary folder, which is enough for the other
            // account to reach "partage".
            fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::others_exec);
            fs::create_directories(dir / "home" / "autostart");
            testing_support::WriteBytes(dir / "home" / "notes.txt", "the user's notes");
            const fs::path shared = dir / "partage";
            fs::create_directory(shared);
            ::chmod(shared.c_str(), 01777);
            const fs::path chosen = shared / "rapport.csv";
            const fs::path target = dir / c.leadsTo;
            // An empty leadsTo means the name holds the user's own earlier export rather than
            // another account's link.
            if (*c.leadsTo)
                testing_support::As_Other_Account([&] { ASSERT_EQ(::symlink(target.c_str(), chosen.c_str()), 0); });
            else
                testing_support::WriteBytes(chosen, "an earlier export");

            Export_Run(&parent, run.summary, run.record, QPixmap());
            ASSERT_TRUE(testing_support::Save_Through_Dialog(QString::fromStdString(chosen.string()),
                                                             "Enregistrement brut en CSV (*.csv)"));
            auto* question = testing_support::Visible_Window<QMessageBox>();
            ASSERT_NE(question, nullptr) << "no question asked";
            // The question differs by case: a link is named with the full path it leads to, while
            // a plain file is only said to exist.
            EXPECT_EQ(question->text().toStdString(),
                      *c.leadsTo ? "«\u00a0rapport.csv\u00a0» est un lien vers «\u00a0" + target.string() +
                                       "\u00a0». Voulez-vous remplacer le lien par le fichier exporté\u00a0? Le "
                                       "fichier vers lequel il mène restera tel quel."
                                 : "Le fichier «\u00a0rapport.csv\u00a0» existe déjà. Voulez-vous le remplacer\u00a0?");
            // The box is answered with Oui or Non. Its deferred deletion is then processed so that
            // the final check finds no box still open.
            question->button(answer)->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

            // Whatever the answer, the user's notes are unchanged and the file the dangling link
            // points to is never created.
            EXPECT_EQ(testing_support::ReadBytes(dir / "home" / "notes.txt"), "the user's notes");
            EXPECT_FALSE(fs::exists(dir / "home" / "autostart" / "x.desktop"));
            if (answer == QMessageBox::Yes) {
                EXPECT_FALSE(fs::is_symlink(chosen));
                EXPECT_EQ(testing_support::ReadBytes(chosen), csv);
            } else {
                // After Non, a link stays a link and a plain file keeps its earlier content.
                EXPECT_EQ(fs::is_symlink(chosen), *c.leadsTo != '\0');
                if (!*c.leadsTo) {
                    EXPECT_EQ(testing_support::ReadBytes(chosen), "an earlier export");
                }
            }
            EXPECT_EQ(testing_support::Visible_Window<QMessageBox>(), nullptr);
        }
    }
}

}  // namespace
}  // namespace kelvo
