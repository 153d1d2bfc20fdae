/*
 * Draws the live joystick view of the "Réglages" dialog. AxisBars paints one row per label: a
 * black bar, a fill from its centre to the axis position, a grey centre line and, where a travel
 * was recorded, white ticks at its two ends. ButtonLamps paints numbered lamps lit from the mask
 * of held buttons. Every setter compares the new value with the stored one and calls update() only
 * on a change, so the caller can feed each timer reading without forcing a repaint. All colours
 * come from the current skin's colour table through Skin_Colour.
 */
#include "commands/window/ReglagesGauges.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "ui/Appearance.h"
#include "ui/SkinColors.h"

namespace kelvo {

namespace {

// Width of the label column; each bar starts at this x and takes the rest of the widget's width.
constexpr int LabelWidth = 118;
// Top of the position range 0 .. 65535; bars scale positions by it, and the centre line sits at
// Top / 2.
constexpr double Top = 65535;

// Colour `slot` of the current skin (1 to 9: rest text, fill, border, hover
// text, fill, border, pressed text, fill, border).
QColor Skin_Colour(const Skin& skin, int slot)
{
    return Bgr(skin.SkinColors[Skin_Picture(skin)][slot]);
}

// Slots of the table above: 2 rest fill, 3 rest border, 6 hover border.
constexpr int RestFill = 2, RestBorder = 3, HoverBorder = 6;

}  // namespace

AxisBars::AxisBars(QWidget* parent, const Skin& skin) : QWidget(parent), skin_(skin)
{
    setFont(Layout_Font("Arial", 8.25, true));
}

void AxisBars::Set_Labels(const std::vector<QString>& labels)
{
    labels_ = labels;
    update();
}

void AxisBars::Set_Marked(const std::array<int, 2>& axes)
{
    // Unchanged marks cost no repaint.
    if (axes == marked_)
        return;
    marked_ = axes;
    update();
}

void AxisBars::Show(const JOYINFOEX* reading)
{
    const bool connected = reading != nullptr;
    // Nothing repaints while the connection state is the same and, when connected, every position
    // matches; a null reading leaves positions_ as it was, but connected_ false hides it from
    // Position() and from the fill.
    if (connected == connected_ && (!reading || reading->dwPos == positions_))
        return;
    connected_ = connected;
    if (reading)
        positions_ = reading->dwPos;
    update();
}

void AxisBars::Show_Travel(int axis, std::optional<AxisTravel> travel)
{
    // An axis outside 0 .. MaxJoyAxes - 1 is ignored rather than indexing travels_.
    if (axis < 0 || axis >= MaxJoyAxes)
        return;
    std::optional<AxisTravel>& shown = travels_[static_cast<size_t>(axis)];
    // The same when both are empty, or both hold the same min and max.
    const bool same = shown.has_value() == travel.has_value() &&
                      (!travel || (shown->min == travel->min && shown->max == travel->max));
    if (same)
        return;
    shown = travel;
    update();
}

void AxisBars::Clear_Travels()
{
    for (int a = 0; a < MaxJoyAxes; ++a)
        Show_Travel(a, std::nullopt);
}

std::optional<AxisTravel> AxisBars::Travel(int axis) const
{
    if (axis < 0 || axis >= MaxJoyAxes)
        return std::nullopt;
    return travels_[static_cast<size_t>(axis)];
}

std::optional<uint32_t> AxisBars::Position(int axis) const
{
    // Bounded by Rows(), not by MaxJoyAxes: an axis with no label row gives no position.
    if (!connected_ || axis < 0 || axis >= Rows())
        return std::nullopt;
    return positions_[static_cast<size_t>(axis)];
}

void AxisBars::paintEvent(QPaintEvent*)
{
    // With no labels there is nothing to draw, and Rows() would be 0 in the division below.
    if (labels_.empty())
        return;
    QPainter p(this);
    const int rows = Rows();
    // Rows are at most 20 px and bars at least 6: a 212 px widget with 10 rows gives 21, capped to
    // 20, so bars of 12; with 20 rows, 10 px rows and 6 px bars.
    const int rowHeight = std::min(20, height() / rows);
    const int barHeight = std::max(6, rowHeight - 8);
    for (int a = 0; a < rows; ++a) {
        const int y = a * rowHeight;
        const bool marked = Marked(a);
        p.setPen(Bgr(marked ? palette::Yellow : palette::White));
        p.drawText(QRect(0, y, LabelWidth - 4, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(labels_[static_cast<size_t>(a)], Qt::ElideRight, LabelWidth - 4));

        const QRect bar(LabelWidth, y + (rowHeight - barHeight) / 2, width() - LabelWidth - 1, barHeight);
        p.fillRect(bar, Qt::black);
        const auto at = [&](double position) {
            // Clamps the position to 0 .. Top and scales it across the bar; for a 117 px bar, the
            // centre Top / 2 lands 58 px from the left edge.
            return bar.left() + static_cast<int>(std::clamp(position, 0.0, Top) / Top * (bar.width() - 1));
        };
        if (connected_) {
            const int centre = at(Top / 2);
            const int here = at(positions_[static_cast<size_t>(a)]);
            // Fills between the centre and the position, whichever side it is on; the axes the
            // command reads take the hover border colour.
            p.fillRect(
                QRect(QPoint(std::min(centre, here), bar.top() + 1), QPoint(std::max(centre, here), bar.bottom() - 1)),
                marked ? Skin_Colour(skin_, HoverBorder) : Skin_Colour(skin_, RestFill));
        }
        p.setPen(Bgr(palette::Grey));
        p.drawLine(at(Top / 2), bar.top(), at(Top / 2), bar.bottom());
        // Travel ends are drawn as 2 px white ticks reaching one pixel past the bar's top and
        // bottom.
        if (const std::optional<AxisTravel> travel = Travel(a)) {
            p.setPen(QPen(Bgr(palette::White), 2));
            for (const int end : {at(travel->min), at(travel->max)})
                p.drawLine(end, bar.top() - 1, end, bar.bottom() + 1);
        }
        p.setPen(Skin_Colour(skin_, RestBorder));
        p.setBrush(Qt::NoBrush);
        p.drawRect(bar);
    }
}

ButtonLamps::ButtonLamps(QWidget* parent, const Skin& skin) : QWidget(parent), skin_(skin)
{
    setFont(Layout_Font("Arial", 6.75, true));
}

void ButtonLamps::Set_Count(int buttons)
{
    // Only the first MaxLamps buttons get a lamp, since held_ has 32 bits; a negative count shows
    // none.
    count_ = std::clamp(buttons, 0, MaxLamps);
    update();
}

void ButtonLamps::Show(std::optional<uint32_t> held)
{
    // A disconnected joystick shows as no button held.
    const uint32_t now = held.value_or(0);
    if (now == held_)
        return;
    held_ = now;
    update();
}

// Ten lamps a row, numbered from 1.
QRect ButtonLamps::Lamp(int button) const
{
    constexpr int PerRow = 10, Pitch = 23, RowPitch = 17, Size = 14;
    // Button index 12, the lamp labelled 13, falls in column 2 and row 1: x 48, y 18. The 32 lamps
    // take four rows, the last ending at y 66.
    return QRect((button % PerRow) * Pitch + 2, (button / PerRow) * RowPitch + 1, Size, Size);
}

void ButtonLamps::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // With no buttons, a line of text replaces the lamps.
    if (count_ == 0) {
        p.setPen(Bgr(palette::White));
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, "aucun bouton");
        return;
    }
    for (int b = 0; b < count_; ++b) {
        const bool lit = Lit(b);
        p.setPen(QPen(Skin_Colour(skin_, RestBorder), 1.5));
        // A held button's lamp fills with the hover border colour and its number turns black.
        p.setBrush(lit ? Skin_Colour(skin_, HoverBorder) : QColor(Qt::black));
        p.drawEllipse(Lamp(b));
        p.setPen(lit ? QColor(Qt::black) : Bgr(palette::Grey));
        p.drawText(Lamp(b), Qt::AlignCenter, QString::number(b + 1));
    }
}

bool ButtonLamps::event(QEvent* event)
{
    // A tooltip over a lamp names its button, numbered from 1; anywhere else any tip is hidden and
    // the event is still reported as handled.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        for (int b = 0; b < count_; ++b) {
            if (Lamp(b).contains(help->pos())) {
                QToolTip::showText(help->globalPos(), QString("Bouton %1").arg(b + 1), this);
                return true;
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

}  // namespace kelvo
