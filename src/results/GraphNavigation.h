// Zoom and position of the results graph: the two scroll bars and the rows
// they make visible.
//
// The scroll bars are modelled here with the one rule the sequences rely on:
// a value set by code runs the bar's change handling only when it actually
// changes. The window mirrors this state onto its scroll-bar widgets and
// forwards the user's moves to Set_Zoom_Value / Set_Position_Value.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kelvo {

struct ScrollBarState {
    int32_t minimum = 1;
    int32_t maximum = 1;
    int32_t value = 1;
    int32_t smallStep = 1;
    int32_t largeStep = 1;
};

class GraphNavigation {
public:
    // The rows of a test's whole run.
    static constexpr int32_t TestRows = 6000;

    // `drawGraph` is called wherever the graph must be redrawn (Draw_Graph).
    // The run has `runRows` rows: zoom 1 shows them all, zoom n an n-th of
    // them.
    explicit GraphNavigation(std::function<void()> drawGraph, int32_t runRows = TestRows);

    // Sets the value of ZoomScroll (1..500, clamped); runs the zoom change
    // when the value differs from the current one.
    void Set_Zoom_Value(int32_t value);
    // Sets the value of PosXscroll (clamped to its range); runs the position
    // change when the value differs from the current one.
    void Set_Position_Value(int32_t value);

    // The load sequence's own setting of the visible rows before the zoom.
    void Set_Rows(int32_t firstRow, int32_t lastRow);

    int32_t RunRows() const { return runRows_; }
    // The zoom the window opens on: 100 for a test, and for a shorter run
    // the one that shows as many rows, its first 1.8 s.
    int32_t Opening_Zoom() const;

    int16_t GraphZoom() const { return graphZoom_; }
    int32_t FirstRow() const { return firstRow_; }
    int32_t LastRow() const { return lastRow_; }
    const ScrollBarState& ZoomScroll() const { return zoomScroll_; }
    const ScrollBarState& PosXscroll() const { return posXscroll_; }

    // Captions of ZoomLBL, XminLBL and XmaxLBL for the current state.
    std::string ZoomText() const;
    std::string XminText() const;
    std::string XmaxText() const;

private:
    void Zoom_Change();
    void Position_Change();
    int32_t VisibleRows(int16_t zoom) const;

    std::function<void()> drawGraph_;
    int32_t runRows_ = TestRows;
    int16_t graphZoom_ = 1;  // as ZoomScroll starts; the window's load sets it
    int32_t firstRow_ = 1;
    int32_t lastRow_ = 6000;
    ScrollBarState zoomScroll_{1, 500, 1, 1, 50};
    ScrollBarState posXscroll_{1, 1, 1, 1, 1};
};

}  // namespace kelvo
