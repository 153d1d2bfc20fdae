#include "commands/window/OptionScreen.h"

#include <QPaintEvent>
#include <QPainter>

#include "ui/Appearance.h"

namespace kelvo {

namespace {

QLineF Line(const IndicatorLine& l)
{
    return QLineF(l.X1, l.Y1, l.X2, l.Y2);
}

// Lines keep their width in pixels whatever the screen's scale.
QPen Pen(uint32_t colour)
{
    QPen pen(Bgr(colour), 2);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

}  // namespace

OptionScreen::OptionScreen(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void OptionScreen::Show_Lines(const IndicatorLines& lines)
{
    if (lines == lines_)
        return;
    lines_ = lines;
    update();
}

void OptionScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(QTransform::fromScale(width() / ScaleWidth, height() / ScaleHeight));

    // The fixed marks: the track and the target window of indicator 2, the
    // caret above indicator 3.
    p.setPen(Pen(palette::White));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(10, 17, 70, 636));
    p.drawRect(QRectF(10, 304, 70, 64));
    p.drawLine(QLineF(458, 333, 488, 303));
    p.drawLine(QLineF(488, 303, 518, 333));

    // Indicator 1 first: at rest it lies along the flat bar of indicator 3,
    // which must stay visible over it.
    p.setPen(Pen(palette::Blue));
    p.drawLine(Line(lines_.Indic1));
    p.setPen(Pen(palette::Green));
    for (int i = 1; i <= 3; ++i)
        p.drawLine(Line(lines_.Indic2[i]));
    p.setPen(Pen(palette::Red));
    for (int i = 1; i <= 4; ++i)
        p.drawLine(Line(lines_.Indic3[i]));
}

}  // namespace kelvo
