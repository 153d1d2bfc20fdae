/*
 * Keeps the results graph's zoom and horizontal position, and derives from them the visible rows
 * and the axis captions. Values set through the two setters are clamped and run Zoom_Change or
 * Position_Change only when they change. Both recompute the rows and redraw; a zoom change also
 * resizes the position bar and sends the position back to 1.
 */
#include "results/GraphNavigation.h"

#include <algorithm>
#include <cmath>

#include "common/NumberText.h"

namespace kelvo {

namespace {

constexpr int32_t OpeningTestZoom = 100;

// Start time of a row in seconds, rows being 30 ms apart and row 1 at 0: row 61 gives 1.8.
std::string TimeText(int32_t row)
{
    return "T=" + Number_To_Text(static_cast<double>(row - 1) * 30 / 1000) + "sec";
}

}  // namespace

GraphNavigation::GraphNavigation(std::function<void()> drawGraph, int32_t runRows)
    : drawGraph_(std::move(drawGraph)), runRows_(runRows), lastRow_(runRows)
{
}

int32_t GraphNavigation::VisibleRows(int16_t zoom) const
{
    return static_cast<int32_t>(std::floor(static_cast<double>(runRows_) / zoom));
}

int32_t GraphNavigation::Opening_Zoom() const
{
    // Integer division keeps the opening zoom proportional to the run: 3000 rows give 50, and any
    // run under 120 rows gives 1.
    return std::max(1, OpeningTestZoom * runRows_ / TestRows);
}

void GraphNavigation::Set_Rows(int32_t firstRow, int32_t lastRow)
{
    firstRow_ = firstRow;
    lastRow_ = lastRow;
}

void GraphNavigation::Set_Zoom_Value(int32_t value)
{
    value = std::clamp(value, zoomScroll_.minimum, zoomScroll_.maximum);
    if (value == zoomScroll_.value)
        return;
    zoomScroll_.value = value;
    Zoom_Change();
}

void GraphNavigation::Set_Position_Value(int32_t value)
{
    value = std::clamp(value, posXscroll_.minimum, posXscroll_.maximum);
    if (value == posXscroll_.value)
        return;
    posXscroll_.value = value;
    Position_Change();
}

void GraphNavigation::Zoom_Change()
{
    graphZoom_ = static_cast<int16_t>(zoomScroll_.value);
    firstRow_ = 1;
    lastRow_ = VisibleRows(graphZoom_);

    // A maximum below the current value pulls the value down with it, which
    // is a change of the bar like any other.
    posXscroll_.maximum = static_cast<int32_t>(std::floor(runRows_ + 1 - static_cast<double>(runRows_) / graphZoom_));
    // The highest first row still leaves a full zoomed window: 6000 rows at zoom 100 give a
    // maximum of 6001 − 60 = 5941 and a large step of 60, while zoom 1 pins the bar at 1.
    posXscroll_.largeStep = posXscroll_.maximum / 100 + 1;
    if (posXscroll_.value > posXscroll_.maximum) {
        posXscroll_.value = posXscroll_.maximum;
        Position_Change();
    }

    // When the position is already 1 this runs nothing and the rows set above stand; the graph is
    // drawn again below in every case.
    Set_Position_Value(1);
    if (drawGraph_)
        drawGraph_();
}

void GraphNavigation::Position_Change()
{
    firstRow_ = posXscroll_.value;
    lastRow_ = VisibleRows(graphZoom_) + firstRow_;
    if (drawGraph_)
        drawGraph_();
}

std::string GraphNavigation::ZoomText() const
{
    return "Zoom x" + Number_To_Text(graphZoom_);
}
std::string GraphNavigation::XminText() const
{
    return TimeText(firstRow_);
}
std::string GraphNavigation::XmaxText() const
{
    return TimeText(lastRow_);
}

}  // namespace kelvo
