// Woodland-style disruptive camouflage: large irregular blobs of four colours
// laid over one another, with thin dark "branches" on top.
#pragma once

#include <QColor>
#include <QImage>
#include <array>
#include <cstdint>

namespace artgen {

struct CamoStyle {
    std::array<QColor, 4> colours;  // ground, first blobs, second blobs, branches
    double blobSize = 60;           // typical blob height in pixels
    double stretchX = 1.8;          // blobs are this much wider than tall
    double firstCover = 0.0;        // thresholds: higher gives fewer blobs
    double secondCover = 0.07;
    double branchCover = 0.13;
    std::uint32_t seed = 1;
};

// Renders the pattern supersampled three times, so blob edges are crisp but
// not jagged.
QImage Camouflage(QSize size, const CamoStyle& style);

}  // namespace artgen
