#include "history/window/HistoryTableModel.h"

#include "history/Progression.h"
#include "results/GraphPicture.h"
#include "ui/Appearance.h"

namespace kelvo {

HistoryTableModel::HistoryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void HistoryTableModel::Set_Runs(std::vector<RunSummary> runs)
{
    beginResetModel();
    runs_ = std::move(runs);
    endResetModel();
}

int HistoryTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(runs_.size());
}

int HistoryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : TableColumns;
}

QVariant HistoryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const RunSummary& run = runs_[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(History_Cell(run, index.column()).text);
    case SortRole:
        // The runs come newest first, so their order is the date's: the
        // window opens sorted by it without reading a date per comparison.
        if (index.column() == TableDate)
            return static_cast<double>(rowCount() - index.row());
        return History_Cell(run, index.column()).sortKey;
    case RunIdRole:
        return QVariant::fromValue<qint64>(run.id);
    case EpreuveRole:
        return static_cast<int>(run.epreuve);
    case Qt::TextAlignmentRole:
        return index.column() == TableDate ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant HistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(History_Heading(section));
    case Qt::ToolTipRole:
        return QString::fromStdString(History_Heading_Tip(section));
    case Qt::ForegroundRole:
        // Each index in the colour of its curve on the results graph.
        if (const int v = Variable_Of_Column(section))
            return Bgr(CheckVarColours[static_cast<size_t>(v)]);
        return {};
    default:
        return {};
    }
}

}  // namespace kelvo
