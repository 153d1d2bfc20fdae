/*
 * Builds the chart views that the progression window draws over time. TimeChart sets up a darkened
 * plot with a date axis at the bottom, a value axis at the left and a centred label that stands in
 * for an empty chart. ProgressChart and CueCostChart create their series once, in their
 * constructors, and afterwards only replace those series' points. Each Show_ method turns
 * ProgressPoint lists into chart points, thinned to the view's width. It then sets the time axis
 * through Show_Time and the value axis through Show_Values. Show_Time must run before the time
 * axis's range is read back, as CueCostChart does for its zero line.
 */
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

// Light grey at alpha 70 of 255, so the grid lines stay faint over the darkened plot.
const QColor Grid(0xC0, 0xC0, 0xC0, 70);

// The kinds of cue in colours far from each other and bright on the dark
// plot: gold as the tones' curves, cyan, coral.
constexpr std::array<uint32_t, CueKinds> CueColours = {CheckVarColours[5], 0xFFFF00, 0x7070FF};

// Gives both axes the same label font and colour, grid and axis line; the constructor calls it
// once each axis is on the chart.
void Style_Axis(QAbstractAxis* axis)
{
    axis->setLabelsColor(Qt::white);
    axis->setLabelsFont(Layout_Font("Tahoma", 7.5));
    axis->setGridLineColor(Grid);
    axis->setLinePenColor(Bgr(palette::LightGrey));
}

// QDateTimeAxis places points in milliseconds since the epoch, so `when`, in seconds, is
// multiplied by 1000: 1 700 000 000 s becomes 1.7e12.
QPointF Chart_Point(const ProgressPoint& p)
{
    return {static_cast<double>(p.when) * 1000.0, p.value};
}

}  // namespace

// The view is given its chart from the start: a chart given later would leave
// the default one to nobody.
TimeChart::TimeChart(QWidget* parent, const QString& title) : QChartView(new QChart, parent)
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

    // The same format and tick count that Show_Time restores for an empty chart.
    time_ = new QDateTimeAxis;
    time_->setFormat("dd/MM");
    time_->setTickCount(5);
    // The labels of the values with a decimal comma, their places set by
    // Show_Values: as Kelvo writes its own numbers (French_Number), five
    // digits and more left ungrouped.
    QLocale french(QLocale::French, QLocale::France);
    french.setNumberOptions(QLocale::OmitGroupSeparator);
    chart->setLocale(french);
    chart->setLocalizeNumbers(true);
    values_ = new QValueAxis;
    // Dynamic ticks fall at the anchor plus whole multiples of the interval Show_Values sets. With
    // the anchor at 0, a range that holds 0 has a tick on it.
    values_->setTickType(QValueAxis::TicksDynamic);
    values_->setTickAnchor(0);
    // The axes join the chart here, before any series is attached to them in Add_Series.
    chart->addAxis(time_, Qt::AlignBottom);
    chart->addAxis(values_, Qt::AlignLeft);
    Style_Axis(time_);
    Style_Axis(values_);

    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(Qt::NoBrush);
    setStyleSheet("background: transparent");

    // A child label over the view, hidden until Show_Time is given no span.
    empty_ = new QLabel(NoRun, this);
    empty_->setFont(Layout_Font("Tahoma", 8.25, true));
    empty_->setStyleSheet("color: white; background: transparent");
    empty_->setAlignment(Qt::AlignCenter);
    empty_->hide();
}

void TimeChart::Add_Series(QXYSeries* series)
{
    // The series must be on the chart before it can be attached to the chart's axes.
    chart()->addSeries(series);
    series->attachAxis(time_);
    series->attachAxis(values_);
}

QList<QPointF> TimeChart::Drawn(const std::vector<ProgressPoint>& points) const
{
    // No more points than the chart has pixels across to show them.
    const auto columns = static_cast<size_t>(std::max(width(), 1));
    QList<QPointF> drawn;
    for (const ProgressPoint& p : Thinned(points, columns))
        drawn << Chart_Point(p);
    return drawn;
}

void TimeChart::Show_Time(std::optional<std::pair<std::time_t, std::time_t>> span)
{
    // Resized on every call, so the label covers the view at its current size.
    empty_->setGeometry(rect());
    empty_->setVisible(!span);
    if (!span) {
        time_->setFormat("dd/MM");
        time_->setTickCount(5);
        // With no span, the axis shows the week up to now and the values fall back to the scale
        // for a top of 0. With a span, the value axis is left for the caller to set.
        time_->setRange(QDateTime::currentDateTime().addDays(-7), QDateTime::currentDateTime());
        Show_Values(Value_Scale(0));
        return;
    }
    // Time_Scale is given the local UTC offset at the first moment; its range, format and tick
    // count are applied as they come.
    const TimeScale scale = Time_Scale(span->first, span->second,
                                       QDateTime::fromSecsSinceEpoch(span->first).offsetFromUtc());
    time_->setFormat(QString::fromStdString(scale.format));
    time_->setTickCount(scale.ticks);
    time_->setRange(QDateTime::fromSecsSinceEpoch(scale.from), QDateTime::fromSecsSinceEpoch(scale.to));
}

void TimeChart::Show_Values(const SignedScale& scale)
{
    // For example, a step for which Step_Places gives 1 yields "%.1f". The chart's French locale
    // then writes the decimal comma.
    values_->setLabelFormat(QString("%.%1f").arg(Step_Places(scale.step)));
    values_->setRange(scale.from, scale.to);
    values_->setTickInterval(scale.step);
}

ProgressChart::ProgressChart(QWidget* parent, const QString& title) : TimeChart(parent, title)
{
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
        Add_Series(s);
}

void ProgressChart::Show_Series(const ProgressSeries& series, uint32_t colour, Quantity quantity)
{
    const QList<QPointF> runs = Drawn(series.runs);
    QList<QPointF> best;
    // `best` indexes the unthinned series.runs, so the star is placed from the full list. Without
    // a best, the star series is emptied and the old label format no longer shows.
    if (series.best) {
        best << Chart_Point(series.runs[*series.best]);
        // The best's own figure, as Kelvo writes it, not the chart's digits.
        best_->setPointLabelsFormat(QString::fromStdString(French_Number(series.runs[*series.best].value, quantity)));
    }

    QPen pen(Bgr(colour), 1.5);
    runs_->setPen(pen);
    runs_->setBrush(Bgr(colour));
    runs_->replace(runs);
    average_->replace(Drawn(series.average));
    best_->replace(best);

    // The average line has already been replaced, so an empty series clears all three series
    // before the empty label shows.
    if (runs.isEmpty()) {
        Show_Time(std::nullopt);
        return;
    }
    // The span is taken from the first and last runs, so series.runs is expected oldest first.
    Show_Time(std::pair(series.runs.front().when, series.runs.back().when));
    // Starting from 0 keeps the top at least 0. It is the highest drawn point, so only the thinned
    // points set the scale.
    double top = 0;
    for (const QPointF& p : runs)
        top = std::max(top, p.y());
    Show_Values(Value_Scale(top));
}

CueCostChart::CueCostChart(QWidget* parent, const QString& title) : TimeChart(parent, title)
{
    zero_ = new QLineSeries;
    zero_->setPen(QPen(Bgr(palette::LightGrey), 1, Qt::DashLine));
    Add_Series(zero_);
    for (size_t k = 0; k < cues_.size(); ++k) {
        cues_[k] = new QLineSeries;
        cues_[k]->setName(CueNames[k]);
        cues_[k]->setPointsVisible(true);
        cues_[k]->setPen(QPen(Bgr(CueColours[k]), 1.5));
        cues_[k]->setBrush(Bgr(CueColours[k]));
        Add_Series(cues_[k]);
    }
    // The line of 0 speaks for itself.
    for (QLegendMarker* marker : chart()->legend()->markers(zero_))
        marker->setVisible(false);
}

void CueCostChart::Show_Costs(const std::array<ProgressSeries, CueKinds>& costs)
{
    std::optional<std::pair<std::time_t, std::time_t>> span;
    // Both start at 0, so the range always holds 0: costs between 5 and 12 give low 0 and high 12.
    double low = 0, high = 0;
    for (size_t k = 0; k < cues_.size(); ++k) {
        const std::vector<ProgressPoint>& runs = costs[k].runs;
        cues_[k]->replace(Drawn(runs));
        if (runs.empty())
            continue;
        // The span is the union of each kind's first and last times.
        span = span ? std::pair(std::min(span->first, runs.front().when), std::max(span->second, runs.back().when))
                    : std::pair(runs.front().when, runs.back().when);
        for (const ProgressPoint& p : runs) {
            low = std::min(low, p.value);
            high = std::max(high, p.value);
        }
    }
    Show_Time(span);
    if (!span) {
        // With no cue figures at all, the zero line goes too and only the empty label is left.
        zero_->clear();
        return;
    }
    // 0 always inside the plot and labelled, the labels round.
    Show_Values(Signed_Scale(low, high));
    // Read back after Show_Time, so the zero line runs across the whole axis range, which may
    // reach past the runs, from one edge of the plot to the other.
    const qint64 from = Time()->min().toSecsSinceEpoch(), to = Time()->max().toSecsSinceEpoch();
    zero_->replace({Chart_Point({from, 0, 0}), Chart_Point({to, 0, 0})});
}

}  // namespace kelvo
