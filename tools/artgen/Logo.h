// The program's title as a glossy chrome logo with its subtitle underneath.
#pragma once

#include <QImage>
#include <QPointF>
#include <QString>

namespace artgen {

struct LogoText {
    QString title;
    QString subtitle;
    double height = 110;  // pixel size of the title's letters
};

// Paints the logo with its left end of the title's baseline at `origin`.
void Draw_Logo(QImage& picture, QPointF origin, const LogoText& text);

}  // namespace artgen
