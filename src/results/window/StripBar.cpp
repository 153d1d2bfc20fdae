/*
 * Paints the strip at the bottom of the results window: first the background band it was given,
 * then, only while the ScrollingStrip says it is scrolling, that strip's text in red at the
 * strip's x. The bar keeps no position of its own. It re-lays the text only when the strip's text
 * has changed, so scrolling only moves the laid-out text.
 */
#include "results/window/StripBar.h"

#include <QFontMetricsF>
#include <QPainter>

#include "results/ScrollingStrip.h"
#include "ui/Appearance.h"

namespace kelvo {

StripBar::StripBar(QWidget* parent, const ScrollingStrip& strip) : QWidget(parent), strip_(strip)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    laidOut_.setTextFormat(Qt::PlainText);
    laidOut_.setPerformanceHint(QStaticText::AggressiveCaching);
}

void StripBar::Set_Band(const QPixmap& band)
{
    band_ = band;
    update();
}

double StripBar::Text_Width(const std::string& text) const
{
    return QFontMetricsF(font()).horizontalAdvance(QString::fromStdString(text));
}

void StripBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, band_);
    if (!strip_.BarScrolling())
        return;
    if (laidOutText_ != strip_.BarText()) {
        laidOutText_ = strip_.BarText();
        laidOut_.setText(QString::fromStdString(laidOutText_));
        // A width of -1 keeps the text on one unwrapped line, however long.
        laidOut_.setTextWidth(-1);
    }
    p.setFont(font());
    p.setPen(Bgr(palette::Red));
    p.drawStaticText(QPointF(strip_.BarX(), 0), laidOut_);
}

}  // namespace kelvo
