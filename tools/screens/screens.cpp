// The README's pictures, made from the program's own windows over made-up
// runs: the menu, the progress window (the indices, and an indicator's
// catch-up time and cue costs), the help window (searching a word) and the
// first start's presentation in both skins, the results window of a past
// run, the details of a fresh one and the question before a silent Epreuve 2
// in both skins, the two pages of a run's report, and the practice's pictures
// (practice_screens.cpp). On an X server
// (QT_QPA_PLATFORM=xcb) the windows are taken from the screen as shown;
// elsewhere they draw themselves into the picture. The report's page is made
// with poppler's pdftoppm.
//
//   kelvo_screens <folder>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "PracticePictures.h"
#include "WindowPicture.h"
#include "app/MenuForm.h"
#include "app/Navigation.h"
#include "common/Parcours.h"
#include "help/HelpText.h"
#include "help/window/HelpForm.h"
#include "help/window/PresentationForm.h"
#include "history/SqliteHistory.h"
#include "history/window/ProgressionForm.h"
#include "history/window/RunReport.h"
#include "results/window/DetailsForm.h"
#include "results/window/ResultatForm.h"
#include "settings/Settings.h"
#include "support/FakeInput.h"
#include "support/MadeUpCues.h"
#include "support/MadeUpHistory.h"
#include "support/TempDir.h"
#include "ui/Appearance.h"
#include "ui/QuestionForm.h"

using namespace kelvo;

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Set_Up_Appearance(app);
    const QDir out(argv[1]);
    testing_support::TempDir scratch;
    Set_Program_Path(scratch / "kelvo");

    Divers divers;
    FakeInput input;
    MenuForm menu(divers, input.joysticks);
    menu.Load();

    // Six weeks of training, a test a day, each with the cues it came with.
    SqliteHistory history(":memory:");
    for (int i = 0; i < 42; ++i) {
        const StoredRun run = testing_support::Made_Up_Run(i % 2 ? 1 : 2, static_cast<uint32_t>(i + 1), i);
        CueList cues = testing_support::Made_Up_Cues(run.record);
        if (run.summary.epreuve == 1)  // no numbers to remember
            cues.numbers.clear();
        history.Save(run.summary, run.record, cues);
    }
    const StoredRun shown = *history.Load(history.List()->at(1).id);  // an Epreuve 2
    // Then two tests on one day: one measured badly, then one whose tones
    // were not played; Progression marks both.
    for (const bool silent : {false, true}) {
        StoredRun run = testing_support::Made_Up_Run(2, silent ? 61 : 60, 42);
        const std::time_t finished = testing_support::FirstMadeUpRun + 42 * 86400 + (silent ? 6 * 3600 : 0);
        run.summary.finishedUtc = Utc_Time_Text(finished);
        run.summary.finishedLocal = Local_Time_Text(finished);
        if (silent) {
            run.summary.timing->soundPlayed = false;
        } else {
            run.summary.timing->longestGapMs = 180;
            run.summary.timing->emptyRows = 5;
        }
        history.Save(run.summary, run.record);
    }

    // Practice along the way: the first levels, then free adaptive runs
    // whose pace quickens.
    for (int i = 0; i < 12; ++i) {
        StoredRun run = testing_support::Made_Up_Run(2, static_cast<uint32_t>(100 + i), 28 + i);
        const std::time_t finished = testing_support::FirstMadeUpRun + (28 + i) * 86400 + 3 * 3600;
        run.summary.finishedUtc = Utc_Time_Text(finished);
        run.summary.finishedLocal = Local_Time_Text(finished);
        run.summary.epreuve = 0;
        FinishedRun practised;
        practised.Record = run.record;
        if (i < 3) {
            practised.plan = Level_Plan(i + 1);
        } else {
            practised.plan = Default_Free_Plan();
            practised.plan.pace = PaceRule::Adaptive;
            run.summary.pace = PaceReached{2000 - 70 * (i - 3) + (i % 2) * 100, 2050.0 - 45 * (i - 3)};
        }
        run.summary.plan = practised.plan;
        run.summary.figures = Run_Figures(practised);
        history.Save(run.summary, run.record);
    }

    bool ok = true;
    for (int skin = 2; skin >= 1; --skin) {
        const QString name = skin == 1 ? "air" : "terre";
        menu.ComboSkin()->setCurrentIndex(skin - 1);
        ok &= Save(menu, out.filePath(skin == 2 ? "menu.png" : "menu_air.png"));
        ProgressionForm progress(history, divers.skin, menu.Pictures(), {});
        progress.Select_Run(shown.summary.id);
        if (skin == 1)  // the tones' charts in one of the two
            progress.ComboIndicateur()->setCurrentIndex(ProgressionForm::ToneVariable - 1);
        ok &= Save(progress, out.filePath("progression_" + name + ".png"));
        // The practice runs under their own choice; the pace reached in one skin.
        progress.ComboEpreuve()->setCurrentIndex(static_cast<int>(EpreuveChoice::Practice));
        progress.ComboIndicateur()->setCurrentIndex(skin == 1 ? ProgressionForm::PaceVariable - 1 : 0);
        ok &= Save(progress, out.filePath("progression_entrainement_" + name + ".png"));
        // The catch-up time and the cue costs of an indicator, of the tests.
        ProgressionForm trend(history, divers.skin, menu.Pictures(), {});
        trend.ComboIndicateur()->setCurrentIndex(skin == 1 ? 0 : 2);
        trend.ComboCourbes()->setCurrentIndex(ProgressionForm::TrendCurves);
        ok &= Save(trend, out.filePath("progression_rattrapage_" + name + ".png"));
        if (const auto blocks = Read_Help_File(KELVO_HELP_DOCUMENT)) {
            HelpForm help(nullptr, divers.skin, menu.Pictures(), *blocks);
            QTest::keyClicks(help.SearchField(), "palonnier");
            ok &= Save(help, out.filePath("help_" + name + ".png"));
            PresentationForm presentation(nullptr, divers.skin, menu.Pictures());
            ok &= Save(presentation, out.filePath("presentation_" + name + ".png"));
        } else {
            ok = false;
        }
    }

    // The results of that run as "Voir" shows them, in the skin Air.
    ResultatForm results(FinishedRun{.NumEpreuve = shown.summary.epreuve,
                                     .Record = shown.record,
                                     .timing = shown.summary.timing.value_or(RunTiming{}),
                                     .cues = std::nullopt,
                                     .plan = Epreuve_Plan(shown.summary.epreuve),
                                     .pace = std::nullopt},
                         divers.skin, menu.Pictures(), {});
    ok &= Save(results, out.filePath("results.png"));

    // Its details, in both skins, as a fresh run with its cue list shows them.
    const CueList cues = testing_support::Made_Up_Cues(shown.record);
    for (int skin = 1; skin <= 2; ++skin) {
        menu.ComboSkin()->setCurrentIndex(skin - 1);
        ResultatForm fresh(FinishedRun{.NumEpreuve = shown.summary.epreuve,
                                       .Record = shown.record,
                                       .timing = RunTiming{},
                                       .cues = cues,
                                       .plan = Epreuve_Plan(shown.summary.epreuve),
                                       .pace = std::nullopt},
                           divers.skin, menu.Pictures(), {});
        fresh.show();
        fresh.Open_Details();
        ok &= Save(*fresh.Details(), out.filePath(skin == 1 ? "details_air.png" : "details_terre.png"));
        fresh.Details()->close();
        // The question before an Epreuve 2 that could not sound.
        QuestionForm* question = Silent_Test_Question(&menu, divers.skin, menu.Pictures(), Epreuve_Plan(2));
        ok &= Save(*question, out.filePath(skin == 1 ? "question_air.png" : "question_terre.png"));
        question->close();
    }

    const QString report = QString::fromStdString((scratch / "report.pdf").string());
    ok &= Write_Run_Report(report, shown.summary, shown.record, menu.Pictures().SkinImg2[2], cues);
    ok &= QProcess::execute("pdftoppm", {"-png", "-r", "60", "-singlefile", report, out.filePath("report")}) == 0;
    ok &= QProcess::execute("pdftoppm", {"-png", "-r", "60", "-f", "2", "-l", "2", "-singlefile", report,
                                         out.filePath("report_details")}) == 0;
    std::printf("%s %s\n", ok ? "wrote" : "could not write", out.filePath("report*.png").toUtf8().constData());

    ok &= Save_Practice_Pictures(out, menu, divers, input);
    return ok ? 0 : 1;
}
