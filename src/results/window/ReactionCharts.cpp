/*
 * Paints the two reaction-time charts with any QPainter; ReactionChart keeps its own copy of the
 * data and picks one of the two in paintEvent. Each chart clears a white framed box, reserves a
 * 12-pixel label band above and below the drawing, and writes "aucune réponse" instead when there
 * is nothing to plot.
 */
#include "results/window/ReactionCharts.h"

#include <QPainter>
#include <algorithm>

#include "common/FrenchNumber.h"
#include "results/RunDetails.h"
#include "ui/Appearance.h"

namespace kelvo {

namespace {

const QColor Bars(0x1f, 0x4e, 0x79);
const QColor Scale(0x60, 0x60, 0x60);
const QColor Lapse(0xC0, 0x50, 0x00);
constexpr double Inset = 4;
constexpr double LabelHeight = 12;

// The box, its border, and the area left for the drawing under a line of
// labels at the top and one at the bottom.
QRectF Frame_Box(QPainter& p, const QRectF& box)
{
    p.fillRect(box, Qt::white);
    p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
    p.setFont(Layout_Font("Arial", 7));
    // Inset by 4 on every side, plus 12 at the top and bottom for the label lines that Label draws
    // just outside the returned area.
    return box.adjusted(Inset, Inset + LabelHeight, -Inset, -Inset - LabelHeight);
}

void Label(QPainter& p, const QRectF& area, bool top, Qt::Alignment across, const QString& text)
{
    p.setPen(Scale);
    const QRectF line = top ? QRectF(area.left(), area.top() - LabelHeight, area.width(), LabelHeight)
                            : QRectF(area.left(), area.bottom(), area.width(), LabelHeight);
    p.drawText(line, across | Qt::AlignVCenter, text);
}

QString Ms_Text(double ms)
{
    return QString::fromStdString(French_Number(ms, Quantity::Milliseconds)) + "\u00a0ms";
}

void No_Answer(QPainter& p, const QRectF& area)
{
    p.setPen(Scale);
    p.drawText(area, Qt::AlignCenter, "aucune réponse");
}

}  // namespace

void Paint_Reaction_Histogram(QPainter& p, const QRectF& box, const ReactionDetails& r)
{
    // Saved and restored on both paths, the early return included, so the pen, font and hints set
    // here do not leak to the caller.
    p.save();
    const QRectF area = Frame_Box(p, box);
    if (r.histogram.empty()) {
        No_Answer(p, area);
        p.restore();
        return;
    }
    const int tallest = *std::max_element(r.histogram.begin(), r.histogram.end());
    const double barWidth = area.width() / static_cast<double>(r.histogram.size());
    for (size_t i = 0; i < r.histogram.size(); ++i) {
        // Bars scale to the fullest bin, which fills the whole height: if the fullest bin holds 8
        // answers, a bin of 2 is a quarter high.
        const double h = area.height() * r.histogram[i] / tallest;
        // A half-pixel offset and one pixel less of width leave a gap between neighbouring bars,
        // but no bar is ever narrower than 1 pixel.
        p.fillRect(QRectF(area.left() + barWidth * static_cast<double>(i) + 0.5, area.bottom() - h,
                          std::max(barWidth - 1, 1.0), h),
                   Bars);
    }
    Label(p, area, true, Qt::AlignLeft, QString("%1 réponse%2").arg(tallest).arg(tallest > 1 ? "s" : ""));
    Label(p, area, false, Qt::AlignLeft, "0");
    // The right end is the total span of the bins: 12 bins of 50 ms read "600 ms".
    Label(p, area, false, Qt::AlignRight, Ms_Text(static_cast<double>(r.histogram.size()) * ReactionBinMs));
    p.restore();
}

void Paint_Reactions_Over_Run(QPainter& p, const QRectF& box, const ReactionDetails& r, int32_t runMs)
{
    p.save();
    const QRectF area = Frame_Box(p, box);
    if (r.answers.empty()) {
        No_Answer(p, area);
        p.restore();
        return;
    }
    // The scale reaches at least the lapse value, so the lapse line stays inside the box even when
    // every answer is quick; slowestMs is read only after answers are known to exist.
    const double topMs = std::max<double>(LapseMs, *r.slowestMs);
    const auto at = [&](double ms, double reaction) {
        // Times outside 0 to runMs are pinned to the edges instead of being drawn outside the box.
        return QPointF(area.left() + area.width() * std::clamp(ms / runMs, 0.0, 1.0),
                       area.bottom() - area.height() * reaction / topMs);
    };
    // The lapse line: answers above it came more than a second late.
    p.setPen(QPen(Lapse, 1, Qt::DashLine));
    p.drawLine(at(0, LapseMs), at(runMs, LapseMs));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Bars);
    for (const Answer& a : r.answers)
        p.drawEllipse(at(a.atMs, a.reactionMs), 2, 2);
    Label(p, area, true, Qt::AlignLeft, Ms_Text(topMs));
    Label(p, area, false, Qt::AlignLeft, "0");
    // Integer halving: a 90001-ms run labels its middle at 45000 ms.
    Label(p, area, false, Qt::AlignHCenter, QString::fromStdString(Chart_Time_Text(runMs / 2)));
    Label(p, area, false, Qt::AlignRight, QString::fromStdString(Chart_Time_Text(runMs)));
    p.restore();
}

ReactionChart::ReactionChart(QWidget* parent, Kind kind, ReactionDetails reactions, int32_t runMs)
    : QWidget(parent), kind_(kind), reactions_(std::move(reactions)), runMs_(runMs)
{
}

void ReactionChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Pulled in by half a pixel so that Frame_Box's 1-pixel border lands on pixel centres and
    // stays within the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (kind_ == Kind::Histogram)
        Paint_Reaction_Histogram(p, box, reactions_);
    else
        Paint_Reactions_Over_Run(p, box, reactions_, runMs_);
}

}  // namespace kelvo
