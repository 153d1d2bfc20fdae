/*
 * Shows the stored runs in a Qt table, one page at a time. Reload counts the runs of the chosen
 * epreuve and reads the first page in the current order; views then call fetchMore while
 * canFetchMore finds rows not yet read, and each call appends the next page to runs_. sort and
 * Choose change order_ and reload from the start. data and headerData turn each summary into cell
 * text, sort keys, ids and a mark through History_Cell and Run_Mark_Tip. total_ holds how many
 * rows are expected, and shrinks when a page comes back short.
 */
#include "history/window/HistoryTableModel.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "history/Progression.h"
#include "results/GraphPicture.h"
#include "ui/Appearance.h"

namespace kelvo {

namespace {

// The mark of a run measured badly: a small yellow triangle with "!".
const QIcon& Mark_Icon()
{
    // Drawn once, at the first call, and shared by every cell that shows the mark.
    static const QIcon icon = [] {
        QPixmap picture(12, 12);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Bgr(palette::Yellow));
        // Insets of half a pixel keep the 1-pixel outline inside the 12 by 12 picture; the bar and
        // dot below are centred on x = 6.
        p.drawPolygon(QPolygonF({QPointF(6, 0.5), QPointF(11.5, 11.5), QPointF(0.5, 11.5)}));
        p.fillRect(QRectF(5.25, 3.5, 1.5, 4.5), Qt::black);
        p.fillRect(QRectF(5.25, 9, 1.5, 1.5), Qt::black);
        return QIcon(picture);
    }();
    return icon;
}

}  // namespace

HistoryTableModel::HistoryTableModel(RunHistory& history, QObject* parent)
    : QAbstractTableModel(parent), history_(history)
{
}

bool HistoryTableModel::Reload()
{
    // The reset begins before runs_ is cleared, so views never see rows that have gone.
    beginResetModel();
    loaded_ = true;
    runs_.clear();
    const auto total = history_.Count(order_.choice);
    RunPage page = order_;
    page.count = PageRuns;
    // When the count fails, no page is read: the table is empty, total_ is 0 and Reload returns
    // false.
    auto runs = total ? history_.Page(page) : std::nullopt;
    // The page may hold more runs than counted, when some were saved between the two calls: 40
    // counted and 45 read makes total_ 45.
    total_ = runs ? std::max<int64_t>(*total, static_cast<int64_t>(runs->size())) : 0;
    if (runs)
        runs_ = std::move(*runs);
    endResetModel();
    return runs.has_value();
}

void HistoryTableModel::Choose(EpreuveChoice choice)
{
    order_.choice = choice;
    // Reloads even when the choice is the same; a failed read leaves an empty table.
    Reload();
}

int HistoryTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the root has rows.
    return parent.isValid() ? 0 : static_cast<int>(runs_.size());
}

int HistoryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : TableColumns;
}

bool HistoryTableModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && static_cast<int64_t>(runs_.size()) < total_;
}

void HistoryTableModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    RunPage page = order_;
    page.first = static_cast<int64_t>(runs_.size());
    // Never asks past the count: with 120 counted and 100 shown, at most 20 are asked for.
    page.count = std::min<int64_t>(PageRuns, total_ - page.first);
    auto runs = history_.Page(page);
    // Fewer runs than counted (removed meanwhile, or unreadable): the table
    // ends with what it has.
    if (!runs || static_cast<int64_t>(runs->size()) < page.count)
        total_ = page.first + (runs ? static_cast<int64_t>(runs->size()) : 0);
    if (!runs || runs->empty())
        return;
    // New rows are numbered from the old row count on.
    beginInsertRows({}, rowCount(), rowCount() + static_cast<int>(runs->size()) - 1);
    runs_.insert(runs_.end(), std::make_move_iterator(runs->begin()), std::make_move_iterator(runs->end()));
    endInsertRows();
}

void HistoryTableModel::sort(int column, Qt::SortOrder order)
{
    const bool ascending = order == Qt::AscendingOrder;
    // The same order after a load changes nothing and reads nothing again.
    if (loaded_ && column == order_.column && ascending == order_.ascending)
        return;
    order_.column = column;
    order_.ascending = ascending;
    // Before the first Reload, the order is only noted for it.
    if (loaded_)
        Reload();
}

QVariant HistoryTableModel::data(const QModelIndex& index, int role) const
{
    // A row past what has been read shows nothing.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const RunSummary& run = runs_[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(History_Cell(run, index.column()).text);
    case Qt::ToolTipRole:
        // The tip shows on every column of a marked run; the icon only in the date column.
        if (const std::string tip = Run_Mark_Tip(run); !tip.empty())
            return QString::fromStdString(tip);
        return {};
    case Qt::DecorationRole:
        if (index.column() == TableDate && !Run_Mark_Tip(run).empty())
            return Mark_Icon();
        return {};
    case SortRole:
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
