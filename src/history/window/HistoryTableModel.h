// The past runs as a table model, read from the history a page at a time:
// the first page when it is (re)loaded, the next ones as the view scrolls to
// them (canFetchMore / fetchMore), so that the window opens at once whatever
// the history holds. The columns and texts are those of Progression.h. The
// history sorts and chooses the runs (RunPage): a click on a heading reads
// the first page again in the new order.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "history/RunHistory.h"

namespace kelvo {

class HistoryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int SortRole = Qt::UserRole;
    static constexpr int RunIdRole = Qt::UserRole + 1;
    static constexpr int EpreuveRole = Qt::UserRole + 2;
    // The runs read at a time.
    static constexpr int PageRuns = 100;

    HistoryTableModel(RunHistory& history, QObject* parent);

    // Reads the first page again; false when the history cannot be read (the
    // table is then empty).
    bool Reload();
    // Shows the runs of `choice` only, from the first page.
    void Choose(EpreuveChoice choice);

    // The runs read so far, in the table's order.
    const std::vector<RunSummary>& Runs() const { return runs_; }
    // How many runs the table has in all, read or not.
    int64_t Total() const { return total_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    void sort(int column, Qt::SortOrder order) override;

private:
    RunHistory& history_;
    RunPage order_;  // its `first` and `count` unused
    bool loaded_ = false;
    int64_t total_ = 0;
    std::vector<RunSummary> runs_;
};

}  // namespace kelvo
