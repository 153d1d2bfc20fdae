// What the results window costs: a full redraw of the graph at zoom 1 (6000
// rows, four curves, the step markers, the tone bars) split into building the
// primitives and painting them, the whole load of the window over a full
// Epreuve 2 record, and its "Détails": their computation, and the panel
// opened. Prints milliseconds: the redraw should stay well under one screen
// refresh (8 ms), the load and the panel under 100 ms each.
//
//   kelvo_graph_bench [repetitions, default 50]

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "common/Divers.h"
#include "common/FinishedRun.h"
#include "results/GraphPicture.h"
#include "results/RunDetails.h"
#include "results/window/DetailsForm.h"
#include "results/window/GraphBox.h"
#include "results/window/ResultatForm.h"
#include "support/MadeUpCues.h"
#include "support/SyntheticRun.h"
#include "ui/Appearance.h"
#include "ui/Artwork.h"
#include "ui/SkinColors.h"

namespace {

using namespace kelvo;
using SteadyClock = std::chrono::steady_clock;

struct Timing {
    double median = 0;
    double worst = 0;
};

Timing Time(int repetitions, const std::function<void()>& work)
{
    std::vector<double> ms;
    for (int i = 0; i < repetitions; ++i) {
        const auto start = SteadyClock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

void Print(const char* what, Timing t)
{
    std::printf("%-44s median %7.3f ms   worst %7.3f ms\n", what, t.median, t.worst);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Set_Up_Appearance(app);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;

    Divers divers;
    Build_Skin_Colors(divers.skin);
    divers.skin.SkinType = 1;
    FinishedRun run;
    run.NumEpreuve = 2;
    run.plan = Epreuve_Plan(2);
    const TestRecord& record = run.Record;
    testing_support::Fill_Synthetic_Run(run.Record, {});
    run.cues = testing_support::Made_Up_Cues(run.Record);

    GraphSelection all;
    all.graphZoom = 1;
    all.firstRow = 1;
    all.lastRow = 6000;
    all.checked = {false, true, true, true, true, true};
    GraphPicture picture;
    Draw_Graph(record, all, picture);
    std::printf("zoom 1: %zu strokes, %zu points\n", picture.strokes.size(), picture.points.size());

    Print("primitives at zoom 1", Time(repetitions, [&] { Draw_Graph(record, all, picture); }));
    QImage image(GraphBox::DrawingWidth, GraphBox::DrawingHeight, QImage::Format_RGB32);
    Print("painting at zoom 1", Time(repetitions, [&] {
              image.fill(Qt::white);
              QPainter painter(&image);
              painter.setTransform(Graph_Transform(picture));
              Paint_Graph(painter, picture);
          }));

    SkinPictures pictures = SkinPictures::Load();
    for (int skin = 1; skin <= 2; ++skin)
        if (pictures.SkinImg2[skin].isNull()) {
            pictures.SkinImg2[skin] = QPixmap(400, 400);
            pictures.SkinImg2[skin].fill(skin == 1 ? QColor(70, 120, 200) : QColor(60, 90, 40));
        }

    ResultatForm* form = nullptr;
    Print("window load (full record)", Time(std::min(repetitions, 20), [&] {
              delete form;
              form = new ResultatForm(run, divers.skin, pictures, [] {});
          }));
    // The details are computed only when the panel opens.
    Print("details computed (full record, cues)",
          Time(repetitions, [&] { Run_Details(run.Record, run.plan.tasks, run.cues); }));
    form->show();
    Print("details panel opened and painted", Time(std::min(repetitions, 20), [&] {
              form->Open_Details();
              DetailsForm* panel = form->Details();
              panel->repaint();
              panel->close();
              QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
          }));
    form->ZoomScroll()->setValue(1);
    Print("window Draw_Graph at zoom 1 (with labels)", Time(repetitions, [&] { form->Draw_Graph(); }));
    form->ZoomScroll()->setValue(500);
    Print("window Draw_Graph at zoom 500", Time(repetitions, [&] { form->Draw_Graph(); }));
    delete form;
    return 0;
}
