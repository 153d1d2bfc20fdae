#include "history/window/ProgressChart.h"

#include <QDateTime>
#include <QGraphicsLayout>
#include <QLabel>
#include <QLegendMarker>
#include <algorithm>

#include "results/GraphPicture.h"
#include "ui/Appearance.h"

namespace kelvo {

namespace {

const QColor Grid(0xC0, 0xC0, 0xC0, 70);

void Style_Axis(QAbstractAxis* axis)
{
    axis->setLabelsColor(Qt::white);
    axis->setLabelsFont(Layout_Font("Tahoma", 7.5));
    axis->setGridLineColor(Grid);
    axis->setLinePenColor(Bgr(palette::LightGrey));
}

}  // namespace

// The view is given its chart from the start: a chart given later would leave
// the default one to nobody.
ProgressChart::ProgressChart(QWidget* parent, const QString& title) : QChartView(new QChart, parent)
{
    QChart* chart = this->chart();
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundBrush(QColor(0, 0, 0, 120));
    chart->setPlotAreaBackgroundVisible(true);
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setTitle(title);
    chart->setTitleFont(Layout_Font("Tahoma", 9, true));
    chart->setTitleBrush(Bgr(palette::Yellow));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(Layout_Font("Tahoma", 7.5));
    chart->legend()->setLabelColor(Qt::white);

    runs_ = new QLineSeries;
    runs_->setName("tests");
    runs_->setPointsVisible(true);
    average_ = new QLineSeries;
    average_->setName("moyenne des 5 derniers");
    average_->setPen(QPen(Qt::white, 2));
    best_ = new QScatterSeries;
    best_->setName("meilleur");
    best_->setMarkerShape(QScatterSeries::MarkerShapeStar);
    best_->setMarkerSize(16);
    best_->setColor(Bgr(GraphMarkerColour));
    best_->setBorderColor(Qt::black);
    best_->setPointLabelsVisible(true);
    best_->setPointLabelsFormat("@yPoint");
    best_->setPointLabelsColor(Bgr(GraphMarkerColour));
    best_->setPointLabelsFont(Layout_Font("Tahoma", 7.5, true));
    best_->setPointLabelsClipping(false);
    for (QXYSeries* s :
         {static_cast<QXYSeries*>(runs_), static_cast<QXYSeries*>(average_), static_cast<QXYSeries*>(best_)})
        chart->addSeries(s);

    time_ = new QDateTimeAxis;
    time_->setFormat("dd/MM");
    time_->setTickCount(5);
    values_ = new QValueAxis;
    values_->setLabelFormat("%g");
    values_->setTickCount(5);
    chart->addAxis(time_, Qt::AlignBottom);
    chart->addAxis(values_, Qt::AlignLeft);
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(time_), static_cast<QAbstractAxis*>(values_)}) {
        Style_Axis(axis);
        for (QAbstractSeries* s : chart->series())
            s->attachAxis(axis);
    }

    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(Qt::NoBrush);
    setStyleSheet("background: transparent");

    empty_ = new QLabel("Aucun test à montrer pour le moment.", this);
    empty_->setFont(Layout_Font("Tahoma", 8.25, true));
    empty_->setStyleSheet("color: white; background: transparent");
    empty_->setAlignment(Qt::AlignCenter);
    empty_->hide();
}

void ProgressChart::Show_Series(const ProgressSeries& series, uint32_t colour)
{
    const auto point = [](const ProgressPoint& p) { return QPointF(static_cast<double>(p.when) * 1000.0, p.value); };
    // No more points than the chart has pixels across to show them.
    const auto columns = static_cast<size_t>(std::max(width(), 1));
    QList<QPointF> runs, average, best;
    for (const ProgressPoint& p : Thinned(series.runs, columns))
        runs << point(p);
    for (const ProgressPoint& p : Thinned(series.average, columns))
        average << point(p);
    if (series.best)
        best << point(series.runs[*series.best]);

    QPen pen(Bgr(colour), 1.5);
    runs_->setPen(pen);
    runs_->setBrush(Bgr(colour));
    runs_->replace(runs);
    average_->replace(average);
    best_->replace(best);

    empty_->setGeometry(rect());
    empty_->setVisible(runs.isEmpty());
    if (runs.isEmpty()) {
        time_->setFormat("dd/MM");
        time_->setTickCount(5);
        time_->setRange(QDateTime::currentDateTime().addDays(-7), QDateTime::currentDateTime());
        values_->setRange(0, 1);
        return;
    }
    // Half a day either side, so that a single run or a single day still
    // spreads; the labels as fine as the span needs, fewer when they are long.
    const std::time_t first = series.runs.front().when - 43200, last = series.runs.back().when + 43200;
    int ticks = 5;
    std::string format = Time_Axis_Format(first, last, ticks);
    if (format.size() > 8) {
        ticks = 3;
        format = Time_Axis_Format(first, last, ticks);
    }
    time_->setFormat(QString::fromStdString(format));
    time_->setTickCount(ticks);
    time_->setRange(QDateTime::fromSecsSinceEpoch(first), QDateTime::fromSecsSinceEpoch(last));
    double top = 0;
    for (const QPointF& p : runs)
        top = std::max(top, p.y());
    values_->setRange(0, top > 0 ? top * 1.15 : 1);
    values_->applyNiceNumbers();
}

}  // namespace kelvo
