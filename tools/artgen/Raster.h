// Pixel-level helpers the painter does not offer: blur, tinting, blending.
#pragma once

#include <QColor>
#include <QImage>

namespace artgen {

// A transparent premultiplied layer of the given size.
QImage New_Layer(QSize size);

// Three passes of a box blur, close to a Gaussian of the given radius.
void Blur(QImage& image, int radius);

// The layer's alpha shape, filled with one colour: the stuff of shadows and glows.
QImage Silhouette(const QImage& layer, const QColor& colour);

// Pulls every pixel of the layer towards `colour` by `amount` (0..1), keeping
// its alpha: the haze that makes a far object sit back in the air.
void Haze(QImage& layer, const QColor& colour, double amount);

// Linear interpolation between two colours.
QColor Mix(const QColor& a, const QColor& b, double t);

// Scales a supersampled picture down to its final size with area averaging.
QImage Downsample(const QImage& image, QSize size);

}  // namespace artgen
