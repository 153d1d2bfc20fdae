/*
 * Builds the sky pictures. Vertical_Gradient makes an opaque RGB32 image graded from top to bottom
 * and dithers it with a one-level noise. Add_Sun_Rays and Add_Clouds then change such an image in
 * place, pixel by pixel. Each of them first converts it to RGB32 so that its scanlines hold QRgb
 * words. All randomness comes from seeded noise, so the same settings always give the same pixels.
 */
#include "Sky.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Noise.h"

namespace artgen {
namespace {

// Hermite step: 0 at or below edge0, 1 at or above edge1, smooth in between; e.g. (0, 60, 30)
// gives t = 0.5 and returns 0.5; edge0 must differ from edge1.
double Smoothstep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Screen blend of white with weight w: lightens without ever clipping hard.
QRgb Lighten(QRgb pixel, double w)
{
    // Moves each channel towards 255 by the fraction w: c = 100, w = 0.5 gives 100 + 155 * 0.5 =
    // 177.5, rounded to 178; w in 0..1 keeps the result between c and 255.
    auto channel = [w](int c) { return static_cast<int>(std::lround(c + (255 - c) * w)); };
    return qRgb(channel(qRed(pixel)), channel(qGreen(pixel)), channel(qBlue(pixel)));
}

}  // namespace

QImage Vertical_Gradient(QSize size, const QGradientStops& stops)
{
    // RGB32 carries no alpha, so the sky is always opaque.
    QImage picture(size, QImage::Format_RGB32);
    {
        QPainter p(&picture);
        QLinearGradient gradient(0, 0, 0, size.height());
        gradient.setStops(stops);
        p.fillRect(picture.rect(), gradient);
    }
    // A whisper of noise breaks the 8-bit steps that JPEG would turn into bands.
    Dice dice(size.width() * 7919u + static_cast<unsigned>(size.height()));
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // Truncating Uniform() * 3 and subtracting 1 gives -1, 0 or 1 for draws in [0, 1); the
            // clamps below keep 0 and 255 channels in range.
            const int n = static_cast<int>(dice.Uniform() * 3) - 1;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                           std::clamp(qBlue(c) + n, 0, 255));
        }
    }
    return picture;
}

void Add_Sun_Rays(QImage& picture, const SunRays& rays)
{
    picture = picture.convertToFormat(QImage::Format_RGB32);
    const GradientNoise noise(rays.seed);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const double dx = x - rays.sun.x();
            const double dy = y - rays.sun.y();
            const double distance = std::hypot(dx, dy);
            // atan2 spans -pi..pi, so this maps the direction to 0..1; multiplied by rayCount it
            // sweeps the noise rayCount cycles per turn.
            const double angle = std::atan2(dy, dx) / (2 * std::numbers::pi) + 0.5;
            // A ring of noise around the sun: bright where it peaks.
            const double ring = noise.Fbm(angle * rays.rayCount, 3.7 + distance / 1400.0, 2);
            // Rays fade with distance (to e^-1, about 0.37, at rayReach), and the second step
            // suppresses them within 60 px of the sun, where the glow dominates.
            const double ray = Smoothstep(-0.08, 0.32, ring) * std::exp(-distance / rays.rayReach) *
                               Smoothstep(0, 60, distance);
            // Gaussian glow: 1 at the sun, about 0.37 at glowRadius.
            const double glow = std::exp(-(distance * distance) / (rays.glowRadius * rays.glowRadius));
            const double w = std::clamp(rays.rayStrength * ray + rays.glowStrength * glow, 0.0, 1.0);
            line[x] = Lighten(line[x], w);
        }
    }
}

void Add_Clouds(QImage& picture, const CloudBank& bank)
{
    picture = picture.convertToFormat(QImage::Format_RGB32);
    const GradientNoise noise(bank.seed);
    const double h = picture.height();
    // Noise plus two biases: above `top` the rise term subtracts 0.6, and cover shifts by up to
    // ±0.3; e.g. cover 0.72 adds 0.132.
    auto density = [&](double x, double y) {
        const double u = x / bank.scale;
        const double v = y / (bank.scale * 0.45);  // clouds are wider than tall
        const double rise = Smoothstep(bank.top * h, bank.full * h, y);
        return noise.Fbm(u, v, 5, 0.5) + (rise - 1.0) * 0.6 + (bank.cover - 0.5) * 0.6;
    };
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const double d = density(x, y);
            // Density at or below -0.03 gives zero alpha, and the pixel is left as it was.
            const double alpha = Smoothstep(-0.03, 0.12, d) * bank.opacity;
            if (alpha <= 0)
                continue;
            // Lit from above: the more cloud lies over a point, the greyer it is;
            // the tops stay bright.
            const double above = density(x + bank.scale * 0.03, y - bank.scale * 0.12);
            // Shade needs both cloud above and density here, so thin edges stay in the light
            // colour.
            const double shade = Smoothstep(0.0, 0.3, above) * Smoothstep(0.0, 0.25, d);
            const double r = bank.light.redF() + (bank.shade.redF() - bank.light.redF()) * shade;
            const double g = bank.light.greenF() + (bank.shade.greenF() - bank.light.greenF()) * shade;
            const double b = bank.light.blueF() + (bank.shade.blueF() - bank.light.blueF()) * shade;
            const QRgb under = line[x];
            // Moves the underlying channel towards the cloud colour, scaled to 0..255, by alpha.
            auto blend = [alpha](int base, double top) {
                return static_cast<int>(std::lround(base + (top * 255 - base) * alpha));
            };
            line[x] = qRgb(blend(qRed(under), r), blend(qGreen(under), g), blend(qBlue(under), b));
        }
    }
}

}  // namespace artgen
