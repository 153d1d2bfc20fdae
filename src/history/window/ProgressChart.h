// One index over time, on the skin: each run a point, the moving average over
// the last five runs, and the personal best marked "meilleur". The chart lets
// the window's picture show through its frame; the plot is darkened so that
// its white labels read on both skins.
#pragma once

#include <QChartView>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include "history/Progression.h"

class QLabel;

namespace kelvo {

class ProgressChart : public QChartView {
    Q_OBJECT
public:
    ProgressChart(QWidget* parent, const QString& title);

    // Shows `series` in `colour` (0x00BBGGRR); an empty series says that no
    // run has this index yet.
    void Show_Series(const ProgressSeries& series, uint32_t colour);

    QLineSeries* Runs() const { return runs_; }
    QLineSeries* Average() const { return average_; }
    QScatterSeries* Best() const { return best_; }
    QLabel* Empty() const { return empty_; }
    QDateTimeAxis* Time() const { return time_; }

private:
    QLineSeries* runs_;
    QLineSeries* average_;
    QScatterSeries* best_;
    QDateTimeAxis* time_;
    QValueAxis* values_;
    QLabel* empty_;
};

}  // namespace kelvo
