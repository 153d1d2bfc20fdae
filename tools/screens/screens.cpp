// The README's pictures of the windows, made from the program's own windows
// over made-up runs: the menu, the progress window and the results of a past
// run in both skins, and a report as PDF. Grabs the windows, not the screen,
// so it runs on any Qt platform (offscreen by default).
//
//   kelvo_screens <folder>     then, for the report's first page as a picture:
//   pdftoppm -png -r 60 -singlefile <folder>/report.pdf <folder>/report
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <cstdio>

#include "app/MenuForm.h"
#include "history/SqliteHistory.h"
#include "history/window/ProgressionForm.h"
#include "history/window/RunReport.h"
#include "results/window/ResultatForm.h"
#include "settings/Settings.h"
#include "support/FakeInput.h"
#include "support/MadeUpHistory.h"
#include "support/TempDir.h"
#include "ui/Appearance.h"

using namespace kelvo;

namespace {

bool Save(QWidget& window, const QString& file)
{
    window.show();
    QApplication::processEvents();
    const bool saved = window.grab().save(file);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", file.toUtf8().constData());
    return saved;
}

}  // namespace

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

    // Six weeks of training, the indices getting better little by little.
    SqliteHistory history(":memory:");
    testing_support::Fill_History(history, 42);
    const StoredRun shown = *history.Load(history.List()->at(1).id);  // an Epreuve 2

    bool ok = true;
    for (int skin = 1; skin <= 2; ++skin) {
        const QString name = skin == 1 ? "air" : "terre";
        menu.ComboSkin()->setCurrentIndex(skin - 1);
        ok &= Save(menu, out.filePath("menu_" + name + ".png"));

        ProgressionForm progress(history, divers.skin, menu.Pictures(), {});
        progress.Select_Run(shown.summary.id);
        ok &= Save(progress, out.filePath("progression_" + name + ".png"));

        StoredRun run = shown;
        ResultatForm results(run.record, run.summary.epreuve, divers.skin, menu.Pictures(), {});
        ok &= Save(results, out.filePath("results_" + name + ".png"));

        ok &= Write_Run_Report(out.filePath("report_" + name + ".pdf"), shown.summary, shown.record,
                               menu.Pictures().SkinImg2[skin]);
    }
    return ok ? 0 : 1;
}
