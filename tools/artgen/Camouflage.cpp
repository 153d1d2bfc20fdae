/*
 * Renders the camouflage at three times the requested size, then downsamples it. Each pixel's
 * colour comes from thresholding three noise fields, sampled at coordinates bent by two further
 * warp fields. Later layers paint over earlier ones.
 */
#include "Camouflage.h"

#include "Noise.h"
#include "Raster.h"

namespace artgen {

QImage Camouflage(QSize size, const CamoStyle& style)
{
    constexpr int kSuper = 3;
    // Each field gets its own seed, derived from style.seed with a step of 7, so one style seed
    // always reproduces the same image.
    const GradientNoise warpX(style.seed * 7 + 1);
    const GradientNoise warpY(style.seed * 7 + 2);
    const GradientNoise first(style.seed * 7 + 3);
    const GradientNoise second(style.seed * 7 + 4);
    const GradientNoise branch(style.seed * 7 + 5);

    QImage big(size * kSuper, QImage::Format_RGB32);
    const QRgb colours[4] = {style.colours[0].rgb(), style.colours[1].rgb(), style.colours[2].rgb(),
                             style.colours[3].rgb()};
    // Supersampled pixels per noise unit. For example, blobSize 60 gives 60 × 3 × 1.6 = 288 big
    // pixels, which is 96 output pixels.
    const double unit = style.blobSize * kSuper * 1.6;
    for (int y = 0; y < big.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(big.scanLine(y));
        for (int x = 0; x < big.width(); ++x) {
            double u = x / (unit * style.stretchX);
            double v = y / unit;
            // Domain warping bends the blobs into organic, hand-painted shapes.
            const double wu = u + 0.45 * warpX.Fbm(u * 1.3, v * 1.3, 3);
            const double wv = v + 0.45 * warpY.Fbm(u * 1.3 + 31, v * 1.3 + 17, 3);
            // The tests run from ground to branches, and each passing test overrides the colour
            // chosen so far, so branches lie over the second blobs, and those over the first.
            QRgb c = colours[0];
            if (first.Fbm(wu, wv, 3, 0.42) > style.firstCover)
                c = colours[1];
            if (second.Fbm(wu * 1.25 + 40, wv * 1.25, 3, 0.42) > style.secondCover)
                c = colours[2];
            if (branch.Fbm(wu * 1.8 + 80, wv * 1.8, 3, 0.45) > style.branchCover)
                c = colours[3];
            line[x] = c;
        }
    }
    return Downsample(big, size);
}

}  // namespace artgen
