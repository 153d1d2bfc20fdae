// The two small charts of the reaction times, for the details panel and the
// PDF report alike: how the answers spread over 50-ms bars, and each answer
// at its moment of the run (does the candidate tire?). Each paints a white
// box with its own scale labels inside.
#pragma once

#include <QRectF>
#include <QWidget>

#include "results/RunDiagnostics.h"

class QPainter;

namespace kelvo {

void Paint_Reaction_Histogram(QPainter& painter, const QRectF& box, const ReactionDetails& reactions);
// Across a run of `runMs`.
void Paint_Reactions_Over_Run(QPainter& painter, const QRectF& box, const ReactionDetails& reactions, int32_t runMs);

// One of them as a control.
class ReactionChart : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Histogram, OverRun };
    ReactionChart(QWidget* parent, Kind kind, ReactionDetails reactions, int32_t runMs);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Kind kind_;
    ReactionDetails reactions_;
    int32_t runMs_;
};

}  // namespace kelvo
