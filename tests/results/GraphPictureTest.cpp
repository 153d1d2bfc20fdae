/*
 * Checks Draw_Graph, which turns a TestRecord's rows and a GraphSelection (zoom, visible rows,
 * checked boxes and their colours) into a GraphPicture. That picture is a list of points and
 * strokes, each stroke naming a run of those points, a colour and a kind. The cases trace the axis
 * stroke that opens the picture, the horizontal scale taken from zoom and first row, and tone bars
 * drawn as Box strokes. They also trace curves that pass over rows with no time and break at step
 * markers.
 */
#include <gtest/gtest.h>

#include "results/GraphPicture.h"

namespace kelvo {
namespace {

using Points = std::vector<GraphPoint>;

// A stroke's points are the slice [first, first + count) of the picture's shared point list.
Points PointsOf(const GraphPicture& picture, const GraphStroke& stroke)
{
    return {picture.points.begin() + stroke.first, picture.points.begin() + stroke.first + stroke.count};
}

// Zoom 100 and the rows from firstRow to lastRow, with only the listed boxes checked; colours are
// left as GraphSelection gives them.
GraphSelection Visible(int32_t firstRow, int32_t lastRow, std::initializer_list<int> checked)
{
    GraphSelection s;
    s.graphZoom = 100;
    s.firstRow = firstRow;
    s.lastRow = lastRow;
    for (int c : checked)
        s.checked[static_cast<size_t>(c)] = true;
    return s;
}

TEST(GraphPicture, AxisAloneWhenNothingIsChecked)
{
    TestRecord record;
    // Data in row 2 but no box checked: only the axis is drawn, a stroke from 0 to 180000 at
    // height 0.
    record.SetInt32(TimeColumn, 2, 30);
    record.SetSingle(Height1Column, 2, 12);
    GraphPicture picture;
    Draw_Graph(record, Visible(1, 60, {}), picture);
    ASSERT_EQ(picture.strokes.size(), 1u);
    EXPECT_EQ(picture.strokes[0].colour, GraphAxisColour);
    EXPECT_EQ(PointsOf(picture, picture.strokes[0]), (Points{{0, 0}, {180000, 0}}));
}

TEST(GraphPicture, HorizontalScaleFollowsZoomAndFirstRow)
{
    TestRecord record;
    GraphPicture picture;
    GraphSelection s = Visible(101, 161, {});
    Draw_Graph(record, s, picture);
    // The record is empty, so left comes from the row alone, matching 30 per row before it: (101 -
    // 1) × 30 = 3000; the width is 180000 / 100 = 1800.
    EXPECT_EQ(picture.left, 3000);
    EXPECT_EQ(picture.width, 1800);
    s.graphZoom = 7;
    Draw_Graph(record, s, picture);
    // 180000 is divided in float before being widened to double, so the exact match expects the
    // picture's width to carry single-precision rounding.
    EXPECT_EQ(picture.width, static_cast<double>(180000.0f / 7));
}

// A high tone starting on row 10 (270 ms) and answered 290 ms later on row 20.
TestRecord OneTone(int16_t tone)
{
    TestRecord record;
    record.SetInt32(TimeColumn, 10, 270);
    record.SetInt32(ReactionColumn, 10, 20);
    record.SetInt32(TimeColumn, 20, 570);
    record.SetInt16(ToneColumn, 20, tone);
    record.SetInt16(PressColumn, 20, tone);
    record.SetInt32(ReactionColumn, 20, 290);
    return record;
}

TEST(GraphPicture, ToneBarSeenFromItsStartRowAndFromItsAnswerRow)
{
    // A bar is drawn from each visible row that holds it, start row 10 or answer row 20. Rows 1 to
    // 30 therefore draw it twice and rows 21 to 80 not at all; the low tone changes only the
    // heights.
    const struct {
        const char* name;
        int16_t tone;
        int32_t firstRow, lastRow;
        std::vector<Points> boxes;
    } cases[] = {
        {"start row only", 1, 1, 15, {{{270, 70}, {560, 68}}}},
        {"answer row only", 1, 15, 30, {{{570, 70}, {280, 68}}}},
        {"both rows: drawn twice", 1, 1, 30, {{{270, 70}, {560, 68}}, {{570, 70}, {280, 68}}}},
        {"low tone near the top", 2, 1, 15, {{{270, -69}, {560, -71}}}},
        {"neither row visible", 1, 21, 80, {}},
    };
    for (const auto& c : cases) {
        GraphPicture picture;
        // Only box 5 is checked; every Box stroke must carry its colour, and boxes are collected
        // in drawing order.
        Draw_Graph(OneTone(c.tone), Visible(c.firstRow, c.lastRow, {5}), picture);
        std::vector<Points> boxes;
        for (const auto& stroke : picture.strokes)
            if (stroke.kind == GraphStroke::Box) {
                EXPECT_EQ(stroke.colour, CheckVarColours[5]) << c.name;
                boxes.push_back(PointsOf(picture, stroke));
            }
        EXPECT_EQ(boxes, c.boxes) << c.name;
    }
}

TEST(GraphPicture, NoBarsWhenTheirBoxIsUnchecked)
{
    GraphPicture picture;
    // Boxes 1 to 4 are checked but not 5, so the tone's bar is not drawn.
    Draw_Graph(OneTone(1), Visible(1, 30, {1, 2, 3, 4}), picture);
    for (const auto& stroke : picture.strokes)
        EXPECT_NE(stroke.kind, GraphStroke::Box);
}

TEST(GraphPicture, CurveBridgesBlankRowsAndBreaksForMarkers)
{
    TestRecord record;
    const double times[] = {0, 30, 0, 90, 120};  // row 3 was skipped
    const float heights[] = {5, 6, 0, 8, 9};
    for (int row = 1; row <= 5; ++row) {
        // Row 1 keeps its time of 0 while row 3's is never set, so row 3 is the blank row the
        // curve passes over, its height 0 unused.
        if (times[row - 1] > 0 || row == 1)
            record.SetInt32(TimeColumn, row, static_cast<int32_t>(times[row - 1]));
        record.SetSingle(Height1Column, row, heights[row - 1]);
    }
    // A step marker on row 4, the last visible row.
    record.SetInt16(StepMarkColumn, 4, 1);

    GraphPicture picture;
    Draw_Graph(record, Visible(1, 4, {2}), picture);
    // Axis, the curve up to the marker, the marker line, and the curve from the marker onward:
    // four strokes.
    ASSERT_EQ(picture.strokes.size(), 4u);
    EXPECT_EQ(picture.strokes[1].colour, CheckVarColours[2]);
    EXPECT_EQ(PointsOf(picture, picture.strokes[1]), (Points{{0, 5}, {30, 6}, {90, 8}}));
    EXPECT_EQ(picture.strokes[2].colour, GraphMarkerColour);
    // The marker is a vertical line from -80 to 80 at row 4's time 90, drawn in the marker colour.
    EXPECT_EQ(PointsOf(picture, picture.strokes[2]), (Points{{90, -80}, {90, 80}}));
    // The curve goes on from the marker row, one row past LastRow.
    EXPECT_EQ(PointsOf(picture, picture.strokes[3]), (Points{{90, 8}, {120, 9}}));
}

TEST(GraphPicture, CurveStartsOneRowBeforeTheLeftEdge)
{
    TestRecord record;
    for (int row = 1; row <= 10; ++row) {
        record.SetInt32(TimeColumn, row, (row - 1) * 30);
        record.SetSingle(Offset3Column, row, static_cast<float>(row));
    }
    GraphPicture picture;
    // Rows 5 to 7 are visible with times 120 to 180; the expected points open at row 5, step back
    // to row 4 at (90, 4), then run forward through row 8, one past the last row.
    Draw_Graph(record, Visible(5, 7, {4}), picture);
    ASSERT_EQ(picture.strokes.size(), 2u);
    EXPECT_EQ(PointsOf(picture, picture.strokes[1]),
              (Points{{120, 5}, {90, 4}, {120, 5}, {150, 6}, {180, 7}, {210, 8}}));
}

TEST(GraphPicture, TiltIsDrawnHundredTimesLargerAndMarkersRepeatPerCurve)
{
    TestRecord record;
    record.SetInt32(TimeColumn, 2, 30);
    // Tilt on box 1 and Height2 on box 3 share 0.5 in row 2, where a step marker also sits.
    record.SetSingle(TiltColumn, 2, 0.5f);
    record.SetSingle(Height2Column, 2, 0.5f);
    record.SetInt16(StepMarkColumn, 2, 1);

    GraphPicture picture;
    Draw_Graph(record, Visible(1, 60, {1, 3}), picture);
    std::vector<uint32_t> colours;
    for (const auto& stroke : picture.strokes)
        colours.push_back(stroke.colour);
    // Each checked curve is followed by its own marker stroke, so the one marker appears twice.
    EXPECT_EQ(colours, (std::vector<uint32_t>{GraphAxisColour, CheckVarColours[1], GraphMarkerColour,
                                              CheckVarColours[3], GraphMarkerColour}));
    // Tilt 0.5 is drawn at 50, while Height2 0.5 stays 0.5.
    EXPECT_EQ(PointsOf(picture, picture.strokes[1]).back(), (GraphPoint{30, 50}));
    EXPECT_EQ(PointsOf(picture, picture.strokes[3]).back(), (GraphPoint{30, 0.5}));
}

TEST(GraphPicture, ColoursComeFromTheCheckBoxes)
{
    TestRecord record;
    record.SetInt32(TimeColumn, 2, 30);
    GraphSelection s = Visible(1, 60, {3});
    // A colour set on box 3 replaces the default; the last stroke is that box's curve, with no
    // marker after it.
    s.colours[3] = 0x123456;
    GraphPicture picture;
    Draw_Graph(record, s, picture);
    EXPECT_EQ(picture.strokes.back().colour, 0x123456u);
}

}  // namespace
}  // namespace kelvo
