// Figures over time, on the skin, each run a point on a time axis. The chart
// lets the window's picture show through its frame; the plot is darkened so
// that its white labels read on both skins.
#pragma once

#include <QChartView>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <array>

#include "history/Progression.h"

class QLabel;

namespace kelvo {

// What the two charts below have in common: the look, the axes, and the line
// that says the chart has nothing to show.
class TimeChart : public QChartView {
    Q_OBJECT
public:
    // What an empty chart says, unless told otherwise.
    static constexpr const char* NoRun = "Aucun test à montrer pour le moment.";

    QLabel* Empty() const { return empty_; }
    QDateTimeAxis* Time() const { return time_; }
    QValueAxis* Values() const { return values_; }

protected:
    TimeChart(QWidget* parent, const QString& title);

    // Adds `series` to the chart, on both axes.
    void Add_Series(QXYSeries* series);
    // `points` as the chart draws them: no more than it has pixels across.
    QList<QPointF> Drawn(const std::vector<ProgressPoint>& points) const;
    // The time axis from `first` to `last`, or over the last week when the
    // chart is empty, which it then says.
    void Show_Time(std::optional<std::pair<std::time_t, std::time_t>> span);
    // The value axis on `scale`, its labels in the French form.
    void Show_Values(const SignedScale& scale);

private:
    QDateTimeAxis* time_;
    QValueAxis* values_;
    QLabel* empty_;
};

// One index over time: each run a point, the moving average over the last
// five runs, and the personal best marked "meilleur".
class ProgressChart : public TimeChart {
    Q_OBJECT
public:
    ProgressChart(QWidget* parent, const QString& title);

    // Shows `series` of figures of `quantity` in `colour` (0x00BBGGRR); an
    // empty series says that no run has this index yet.
    void Show_Series(const ProgressSeries& series, uint32_t colour, Quantity quantity);

    QLineSeries* Runs() const { return runs_; }
    QLineSeries* Average() const { return average_; }
    QScatterSeries* Best() const { return best_; }

private:
    QLineSeries* runs_;
    QLineSeries* average_;
    QScatterSeries* best_;
};

// What each kind of cue cost a quantity, run after run: a line per kind in a
// colour of its own, and the line of 0, below which a cue helped.
class CueCostChart : public TimeChart {
    Q_OBJECT
public:
    // In the order of CueKind, named as the results' details name them.
    static constexpr std::array<const char*, CueKinds> CueNames = {"après un son", "après une forme",
                                                                   "après un nombre"};

    CueCostChart(QWidget* parent, const QString& title);

    // Shows the cost of each kind of cue ([CueKind]); the runs left out of a
    // series have no figure for that kind.
    void Show_Costs(const std::array<ProgressSeries, CueKinds>& costs);

    QLineSeries* Cue(size_t kind) const { return cues_[kind]; }
    QLineSeries* Zero() const { return zero_; }

private:
    std::array<QLineSeries*, CueKinds> cues_;
    QLineSeries* zero_;
};

}  // namespace kelvo
