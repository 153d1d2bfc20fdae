// The results graph as a list of drawing primitives in the graph's own units:
// x in milliseconds of the run, y in indicator units growing downwards. The
// window only maps these units onto its picture box and paints them in order.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/TestRecord.h"

namespace kelvo {

// Colours are 0x00BBGGRR, red in the low byte.
inline constexpr uint32_t GraphAxisColour = 0x000000;    // the window-text colour
inline constexpr uint32_t GraphMarkerColour = 0x80C0FF;  // light orange
inline constexpr std::array<uint32_t, 6> CheckVarColours = {0, 0xFFC0FF, 0xEDB372, 0x00FF00, 0x0000FF, 0x12D3F5};
// What each of them draws, as CheckLBL(1..5) name it.
inline constexpr std::array<const char*, 6> CheckVarCaptions = {
    "",
    "Inclinaison de l'indicateur 1",
    "Position verticale de l'indicateur 1",
    "Position verticale de l'indicateur 2",
    "Position horizontale de l'indicateur 3",
    "Interprétation des sons",
};

// The fixed vertical scale of the picture box: -73 at the top, 146 high.
inline constexpr double GraphTop = -73;
inline constexpr double GraphHeight = 146;

struct GraphPoint {
    double x = 0;
    double y = 0;
    bool operator==(const GraphPoint&) const = default;
};

// One drawing call. A polyline joins points[first .. first + count); a box is
// filled between its two corners points[first] and points[first + 1].
struct GraphStroke {
    enum Kind : uint8_t { Polyline, Box } kind = Polyline;
    uint32_t colour = 0;
    uint32_t first = 0;
    uint32_t count = 0;
};

struct GraphPicture {
    double left = 0;   // x at the left edge
    double width = 1;  // visible x range
    std::vector<GraphPoint> points;
    std::vector<GraphStroke> strokes;  // in drawing order: later covers earlier

    void Clear();
};

struct GraphSelection {
    int16_t graphZoom = 1;
    int32_t firstRow = 1;
    int32_t lastRow = 6000;
    int32_t runRows = 6000;                             // the whole run's, which zoom 1 shows across the box
    std::array<bool, 6> checked{};                      // CheckVar(1..5); index 0 unused
    std::array<uint32_t, 6> colours = CheckVarColours;  // their text colours
};

// Draw_Graph: the axis, the tone bars (CheckVar(5)), then each checked curve
// with the step markers. `picture` is refilled; its buffers are reused.
void Draw_Graph(const TestRecord& record, const GraphSelection& selection, GraphPicture& picture);

}  // namespace kelvo
