// Skies: a graded blue, the sun's glow and rays, and noise-built clouds.
#pragma once

#include <QColor>
#include <QGradientStops>
#include <QImage>
#include <QPointF>
#include <cstdint>

namespace artgen {

// A vertical gradient over the whole picture; stops run from the top (0) to
// the bottom (1).
QImage Vertical_Gradient(QSize size, const QGradientStops& stops);

struct SunRays {
    QPointF sun;  // may lie outside the picture
    double glowRadius = 160;
    double glowStrength = 0.55;
    double rayStrength = 0.22;
    double rayReach = 700;  // distance at which the rays have faded out
    int rayCount = 14;      // how many rays make a full turn
    std::uint32_t seed = 1;
};

// Lightens the picture with a soft sun glow and rays fanning out of it.
void Add_Sun_Rays(QImage& picture, const SunRays& rays);

struct CloudBank {
    double top = 0.6;    // fraction of the height where the clouds start
    double full = 0.95;  // fraction of the height where they are densest
    double scale = 140;  // typical cloud width in pixels
    double cover = 0.5;  // 0 no clouds, 1 overcast
    double opacity = 1.0;
    QColor light = Qt::white;
    QColor shade = QColor(0x9f, 0xb8, 0xd6);
    std::uint32_t seed = 1;
};

// Adds soft clouds lit from above, densest at `full` and fading upwards.
void Add_Clouds(QImage& picture, const CloudBank& bank);

}  // namespace artgen
