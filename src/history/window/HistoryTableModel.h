// The past runs as a table model: one row per run in the order the history
// lists them (newest first), the columns and texts of Progression.h. Sorting
// goes by the sort key of each cell (SortRole), so that figures sort as
// numbers and runs without a figure come last; the date's key is the run's
// place in time, counted from the oldest.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "history/StoredRun.h"

namespace kelvo {

class HistoryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int SortRole = Qt::UserRole;
    static constexpr int RunIdRole = Qt::UserRole + 1;
    static constexpr int EpreuveRole = Qt::UserRole + 2;

    explicit HistoryTableModel(QObject* parent);

    void Set_Runs(std::vector<RunSummary> runs);
    const std::vector<RunSummary>& Runs() const { return runs_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<RunSummary> runs_;
};

}  // namespace kelvo
