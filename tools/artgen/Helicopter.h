// A medium military helicopter seen from its left side, nose to the right.
//
// Drawn in its own units: the fuselage runs from the tail (x = 0) to the nose
// (x = 100), y grows downwards, the cabin floor is near y = 10 and the rotor
// hub near y = -20.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <array>
#include <cstdint>

namespace artgen {

struct HelicopterLook {
    std::array<QColor, 4> livery;  // camouflage colours of the airframe
    std::uint32_t seed = 1;        // places the livery's blobs
    bool markings = true;          // serial on the tail boom (only worth it when large)
    double rotorPhase = 0;         // turns the blurred blades, in degrees
    double rotorSheen = 0;         // 0..1: pale glow of the blurred discs, for dark grounds
};

// One helicopter alone on a transparent layer of `canvas` size. `centre` is
// where the point (50, 0) of the helicopter lands, `scale` the pixels per
// unit, `pitch` the nose-down attitude in degrees.
QImage Helicopter_Layer(QSize canvas, QPointF centre, double scale, double pitch, const HelicopterLook& look);

// The outline of the whole machine, rotor and skids included, in its own units:
// a filled silhouette for badges and icons.
QPainterPath Helicopter_Silhouette();

}  // namespace artgen
