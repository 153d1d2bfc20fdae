// `Graphe`: the picture box of the results graph. It keeps its drawing in a
// retained image, painted from the primitives of Draw_Graph in the graph's
// own units (milliseconds across, indicator units down).
#pragma once

#include <QImage>
#include <QWidget>

#include "results/GraphPicture.h"

namespace kelvo {

class GraphBox : public QWidget {
    Q_OBJECT
public:
    // 297 x 177 with a 1-pixel border: the drawing area is 295 x 175.
    static constexpr int DrawingWidth = 295;
    static constexpr int DrawingHeight = 175;

    explicit GraphBox(QWidget* parent);

    // Repaints the retained image from `picture`.
    void Show_Picture(const GraphPicture& picture);
    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage image_;
};

// The user scale of the drawing area: `picture.left` .. + `picture.width`
// across, -73 .. 73 down, onto `area` (the box's 295 x 175 pixels).
QTransform Graph_Transform(const GraphPicture& picture,
                           QSizeF area = QSizeF(GraphBox::DrawingWidth, GraphBox::DrawingHeight));

// Paints `picture` over whatever `painter` holds; the painter's transform
// maps the graph's units to its pixels.
void Paint_Graph(QPainter& painter, const GraphPicture& picture);

}  // namespace kelvo
