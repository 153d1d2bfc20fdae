// The round badge: a helicopter silhouette on a sky disc inside a metal ring.
// It heads the About box and makes the window icon.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>

namespace artgen {

// Paints the badge inscribed in `box`. Small sizes (an icon of 16 or 24
// pixels) get a bolder, simpler drawing so they still read.
void Draw_Emblem(QPainter& p, const QRectF& box);

// The badge alone on a transparent square of `size` pixels, with a soft shadow.
QImage Emblem_Icon(int size);

}  // namespace artgen
