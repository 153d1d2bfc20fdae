// What the history costs: saving a finished run (its figures, its encoded
// record and the commit to disk) into a file that already holds many runs,
// the size of the file per run, opening it at start-up (with its check), and
// the progress window on screen over 1000 runs. Prints milliseconds and
// kilobytes: a save should stay under 50 ms, the file under 200 kB a run, the
// window under 300 ms.
//
//   kelvo_history_bench [runs, default 1000]
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "history/HistoryFile.h"
#include "history/window/ProgressionForm.h"
#include "support/MadeUpHistory.h"
#include "support/Percentile.h"
#include "support/TempDir.h"
#include "ui/Appearance.h"
#include "ui/Artwork.h"
#include "ui/SkinColors.h"

namespace {

using namespace kelvo;
using testing_support::Percentile;
using SteadyClock = std::chrono::steady_clock;

double Ms_Since(SteadyClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Set_Up_Appearance(app);
    const int count = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;

    testing_support::TempDir dir;
    const auto file = dir / HistoryFileName;
    // Twenty different runs of a candidate in training, saved in turn.
    std::vector<StoredRun> runs;
    for (int i = 0; i < 20; ++i)
        runs.push_back(testing_support::Made_Up_Run(static_cast<int16_t>(1 + i % 2), static_cast<uint32_t>(i + 1), i));
    CommandConfig commands;
    commands.CommandDevice = runs[0].summary.devices;
    commands.CommandSensitivity = runs[0].summary.sensitivities;

    std::vector<double> saves;
    {
        HistoryOpening opening = Open_History_File(file);
        for (int i = 0; i < count; ++i) {
            const StoredRun& run = runs[static_cast<size_t>(i) % runs.size()];
            // What the program does between the last answer and its results.
            const auto start = SteadyClock::now();
            const RunSummary summary = Summarise_Run(run.record, run.summary.epreuve, commands, run.summary.timing,
                                                     testing_support::FirstMadeUpRun + i * 3600, "1.3");
            if (!opening.history->Save(summary, run.record)) {
                std::fprintf(stderr, "run %d was not saved: %s\n", i, opening.history->Last_Error().c_str());
                return 1;
            }
            saves.push_back(Ms_Since(start));
        }
    }
    // The last tenth, with the file nearly full.
    const std::vector<double> late(saves.end() - count / 10, saves.end());
    std::printf("saving a run (%d stored), median: %.2f ms\n", count, Percentile(late, 0.5));
    std::printf("saving a run (%d stored), worst: %.2f ms\n", count, *std::max_element(late.begin(), late.end()));
    std::printf("database per run: %.1f kB (%d runs in %.1f MB)\n",
                static_cast<double>(std::filesystem::file_size(file)) / count / 1024.0, count,
                static_cast<double>(std::filesystem::file_size(file)) / 1048576.0);

    std::vector<double> openings;
    for (int i = 0; i < 5; ++i) {
        const auto start = SteadyClock::now();
        HistoryOpening opening = Open_History_File(file);
        openings.push_back(Ms_Since(start));
        if (!opening.notice.empty())
            return std::fprintf(stderr, "%s\n", opening.notice.c_str()), 1;
    }
    std::printf("history opening with %d runs: %.1f ms\n", count, Percentile(openings, 0.5));

    HistoryOpening opening = Open_History_File(file);
    Skin skin;
    Build_Skin_Colors(skin);
    skin.SkinType = 2;
    const SkinPictures pictures = SkinPictures::Load();
    std::vector<double> windows;
    for (int i = 0; i < 7; ++i) {
        const auto start = SteadyClock::now();
        auto* progress = new ProgressionForm(*opening.history, skin, pictures, {});
        progress->show();
        if (!QTest::qWaitForWindowExposed(progress, 5000))
            return std::fprintf(stderr, "the progress window never came on screen\n"), 1;
        QApplication::processEvents();
        windows.push_back(Ms_Since(start));
        delete progress;
        QApplication::processEvents();
    }
    std::printf("progress window on screen, %d runs: %.1f ms (worst %.1f ms)\n", count, Percentile(windows, 0.5),
                *std::max_element(windows.begin(), windows.end()));
    return 0;
}
