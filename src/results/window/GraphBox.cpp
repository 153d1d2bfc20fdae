/*
 * Turns a GraphPicture into pixels: Show_Picture clears the retained image, maps the graph's units
 * onto it with Graph_Transform and paints the strokes with Paint_Graph. paintEvent then only
 * copies that image inside a 1-pixel border.
 */
#include "results/window/GraphBox.h"

#include <QPainter>
#include <QPolygonF>

#include "ui/Appearance.h"

namespace kelvo {

QTransform Graph_Transform(const GraphPicture& picture, QSizeF area)
{
    const double sx = area.width() / picture.width;
    const double sy = area.height() / GraphHeight;
    // Scales and then shifts, so that picture.left lands on x 0 and picture.left + width lands on
    // the area's right edge; GraphTop lands on the top edge in the same way.
    return QTransform(sx, 0, 0, sy, -picture.left * sx, -GraphTop * sy);
}

void Paint_Graph(QPainter& painter, const GraphPicture& picture)
{
    QPen pen;
    // Cosmetic, so lines stay 1 pixel wide whatever the transform's scale.
    pen.setCosmetic(true);
    pen.setWidth(1);
    QPolygonF polyline;
    for (const GraphStroke& stroke : picture.strokes) {
        const GraphPoint* p = picture.points.data() + stroke.first;
        const QColor colour = Bgr(stroke.colour);
        if (stroke.kind == GraphStroke::Box) {
            // A box uses the two points at stroke.first; it is normalized, so either order of
            // corners fills the same area.
            painter.fillRect(QRectF(QPointF(p[0].x, p[0].y), QPointF(p[1].x, p[1].y)).normalized(), colour);
            continue;
        }
        // One buffer is reused across strokes and resized to each stroke's point count.
        polyline.resize(static_cast<qsizetype>(stroke.count));
        for (uint32_t i = 0; i < stroke.count; ++i)
            polyline[static_cast<qsizetype>(i)] = QPointF(p[i].x, p[i].y);
        pen.setColor(colour);
        painter.setPen(pen);
        painter.drawPolyline(polyline);
    }
}

GraphBox::GraphBox(QWidget* parent) : QWidget(parent), image_(DrawingWidth, DrawingHeight, QImage::Format_RGB32)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_.fill(Qt::white);
}

void GraphBox::Show_Picture(const GraphPicture& picture)
{
    image_.fill(Qt::white);
    QPainter painter(&image_);
    painter.setTransform(Graph_Transform(picture));
    Paint_Graph(painter, picture);
    painter.end();
    update();
}

void GraphBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawImage(1, 1, image_);
}

}  // namespace kelvo
