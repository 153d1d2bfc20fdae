/*
 * Image helpers used by the drawing code: transparent premultiplied layers, a blur built from
 * repeated box passes, recolouring by alpha, tinting, colour mixing and smooth shrinking. Blur
 * converts to premultiplied ARGB first, because Box_Pass averages the raw channels, and only in
 * that format are colours weighted by their coverage.
 */
#include "Raster.h"

#include <QPainter>
#include <algorithm>
#include <vector>

namespace artgen {
namespace {

// One horizontal box pass over premultiplied ARGB, channels kept separate.
void Box_Pass(const QImage& source, QImage& target, int radius, bool horizontal)
{
    const int w = source.width();
    const int h = source.height();
    const int lines = horizontal ? h : w;
    const int length = horizontal ? w : h;
    // Runs along rows when horizontal and along columns otherwise. Positions past either end are
    // clamped, so edge pixels repeat instead of fading to transparent. With radius 2 the window is
    // 5, and the first output averages pixel 0 three times with pixels 1 and 2, truncating the
    // result.
    const int window = 2 * radius + 1;
    std::vector<int> sums(4);
    for (int line = 0; line < lines; ++line) {
        auto pixel = [&](const QImage& img, int i) -> QRgb {
            i = std::clamp(i, 0, length - 1);
            return horizontal ? reinterpret_cast<const QRgb*>(img.constScanLine(line))[i]
                              : reinterpret_cast<const QRgb*>(img.constScanLine(i))[line];
        };
        std::fill(sums.begin(), sums.end(), 0);
        for (int i = -radius; i <= radius; ++i) {
            const QRgb p = pixel(source, i);
            sums[0] += qAlpha(p);
            sums[1] += qRed(p);
            sums[2] += qGreen(p);
            sums[3] += qBlue(p);
        }
        for (int i = 0; i < length; ++i) {
            const QRgb out = qRgba(sums[1] / window, sums[2] / window, sums[3] / window, sums[0] / window);
            if (horizontal)
                reinterpret_cast<QRgb*>(target.scanLine(line))[i] = out;
            else
                reinterpret_cast<QRgb*>(target.scanLine(i))[line] = out;
            // Slides the window by one pixel, dropping the one that leaves and adding the one that
            // enters, so each output costs the same whatever the radius.
            const QRgb gone = pixel(source, i - radius);
            const QRgb come = pixel(source, i + radius + 1);
            sums[0] += qAlpha(come) - qAlpha(gone);
            sums[1] += qRed(come) - qRed(gone);
            sums[2] += qGreen(come) - qGreen(gone);
            sums[3] += qBlue(come) - qBlue(gone);
        }
    }
}

}  // namespace

QImage New_Layer(QSize size)
{
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    return layer;
}

void Blur(QImage& image, int radius)
{
    if (radius <= 0)
        return;
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Each pass uses a box of half the radius. Radius 9 gives box 4, a 9-pixel window, and three
    // rounds of that approach a Gaussian. Radius 1 still gets box 1.
    const int box = std::max(1, radius / 2);
    QImage scratch(image.size(), image.format());
    for (int pass = 0; pass < 3; ++pass) {
        Box_Pass(image, scratch, box, true);
        Box_Pass(scratch, image, box, false);
    }
}

QImage Silhouette(const QImage& layer, const QColor& colour)
{
    QImage shape = New_Layer(layer.size());
    QPainter p(&shape);
    p.drawImage(0, 0, layer);
    // SourceIn keeps each pixel's alpha from the layer and replaces its colour.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(shape.rect(), colour);
    return shape;
}

void Haze(QImage& layer, const QColor& colour, double amount)
{
    QImage tint = Silhouette(layer, colour);
    QPainter p(&layer);
    // SourceAtop blends the tint over the existing pixels at the given opacity, leaving their
    // alpha unchanged.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.setOpacity(amount);
    p.drawImage(0, 0, tint);
}

QColor Mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QImage Downsample(const QImage& image, QSize size)
{
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace artgen
