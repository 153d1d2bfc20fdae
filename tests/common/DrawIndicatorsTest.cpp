/*
 * Checks the eight line segments Draw_Indicators places for an IndicatorState on the test window
 * and on the options screen. Each case sets a tilt, two heights and an offset, picks a geometry,
 * and compares every returned line with expected corner coordinates written as Line values.
 */
#include <gtest/gtest.h>

#include "common/Divers.h"
#include "common/DrawIndicators.h"

namespace kelvo {

// Printed by the assertions below; found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const IndicatorLine& l)
{
    return os << "(" << l.X1 << "," << l.Y1 << ")-(" << l.X2 << "," << l.Y2 << ")";
}

namespace {

// A plain pair of corners, so that expected segments can be written as brace lists in the table.
struct Line {
    int x1, y1, x2, y2;
};

// Lets EXPECT_EQ compare a computed IndicatorLine with an expected Line, corner by corner.
bool operator==(const IndicatorLine& a, const Line& b)
{
    return a.X1 == b.x1 && a.Y1 == b.y1 && a.X2 == b.x2 && a.Y2 == b.y2;
}

TEST(DrawIndicators, PlacesTheLinesOnBothScreens)
{
    // The zero cases show the options screen is the test window moved by (−60, −80): 248,416
    // becomes 188,336. Inputs map at 3 pixels per unit: a height of 70 drops indicator 1's centre
    // by 210 to y 626, a height of 10.9 moves the arrow 30 down, an offset of −70 moves the bar
    // 210 left, and an offset of 0.5 leaves it in place.
    const struct {
        float tilt, height1, height2, offset3;
        const IndicatorGeometry* geometry;
        Line indic1, arrowTop, arrowBottom, arrowBase, barLeft, barRight, vLeft, vRight;
    } cases[] = {
        // clang-format off
        // The zero state on the test window and on the options screen.
        {0, 0, 0, 0, &TestWindowIndicators, {248, 416, 848, 416}, {73, 414, 134, 387}, {73, 416, 134, 443},
         {134, 443, 134, 387}, {468, 416, 518, 416}, {578, 416, 628, 416}, {518, 416, 548, 446},
         {548, 446, 578, 416}},
        {0, 0, 0, 0, &OptionsScreenIndicators, {188, 336, 788, 336}, {13, 334, 74, 307}, {13, 336, 74, 363},
         {74, 363, 74, 307}, {408, 336, 458, 336}, {518, 336, 568, 336}, {458, 336, 488, 366},
         {488, 366, 518, 336}},
        // Full tilt: b = 268, d = 134, e = -134.
        {0.5f, 0, 0, 0, &TestWindowIndicators, {280, 282, 816, 550}, {73, 414, 134, 387}, {73, 416, 134, 443},
         {134, 443, 134, 387}, {468, 416, 518, 416}, {578, 416, 628, 416}, {518, 416, 548, 446},
         {548, 446, 578, 416}},
        // Lowest line, steepest the other way: nothing clips it below the frame.
        {-0.5f, 70, 0, 0, &TestWindowIndicators, {280, 760, 816, 492}, {73, 414, 134, 387}, {73, 416, 134, 443},
         {134, 443, 134, 387}, {468, 416, 518, 416}, {578, 416, 628, 416}, {518, 416, 548, 446},
         {548, 446, 578, 416}},
        // Heights round down before the factor 3: 10.9 -> 30, -0.1 -> -3; inverted on the options screen.
        {0, 0, 10.9f, -70, &TestWindowIndicators, {248, 416, 848, 416}, {73, 444, 134, 417}, {73, 446, 134, 473},
         {134, 473, 134, 417}, {258, 416, 308, 416}, {368, 416, 418, 416}, {308, 416, 338, 446},
         {338, 446, 368, 416}},
        {0, 0, -0.1f, 0.5f, &TestWindowIndicators, {248, 416, 848, 416}, {73, 411, 134, 384}, {73, 413, 134, 440},
         {134, 440, 134, 384}, {468, 416, 518, 416}, {578, 416, 628, 416}, {518, 416, 548, 446},
         {548, 446, 578, 416}},
        {0, 0, 10.9f, 0, &OptionsScreenIndicators, {188, 336, 788, 336}, {13, 304, 74, 277}, {13, 306, 74, 333},
         {74, 333, 74, 277}, {408, 336, 458, 336}, {518, 336, 568, 336}, {458, 336, 488, 366},
         {488, 366, 518, 336}},
        {0, 0, -0.1f, 0, &OptionsScreenIndicators, {188, 336, 788, 336}, {13, 337, 74, 310}, {13, 339, 74, 366},
         {74, 366, 74, 310}, {408, 336, 458, 336}, {518, 336, 568, 336}, {458, 336, 488, 366},
         {488, 366, 518, 336}},
        // Height of indicator 1 is used unrounded: 3 * 0.5 = 1.5 -> d = 1, e = Int(3 - 1) = 2.
        {0, 0.5f, 0, 0, &TestWindowIndicators, {248, 418, 848, 417}, {73, 414, 134, 387}, {73, 416, 134, 443},
         {134, 443, 134, 387}, {468, 416, 518, 416}, {578, 416, 628, 416}, {518, 416, 548, 446},
         {548, 446, 578, 416}},
        // clang-format on
    };
    // Each case starts from a default IndicatorState and sets only these four fields, so anything
    // else the drawing reads keeps its default.
    for (const auto& c : cases) {
        IndicatorState state;
        state.Indic1Tilt = c.tilt;
        state.Indic1Height = c.height1;
        state.Indic2Height = c.height2;
        state.Indic3Offset = c.offset3;
        // Only entries 1 to 3 of Indic2 and 1 to 4 of Indic3 are checked below.
        const IndicatorLines l = Draw_Indicators(state, *c.geometry);
        // Names the inputs in any failure message, since the cases carry no other label.
        const std::string at = "tilt " + std::to_string(c.tilt) + " h1 " + std::to_string(c.height1) + " h2 " +
                               std::to_string(c.height2) + " o3 " + std::to_string(c.offset3);
        EXPECT_EQ(l.Indic1, c.indic1) << at;
        EXPECT_EQ(l.Indic2[1], c.arrowTop) << at;
        EXPECT_EQ(l.Indic2[2], c.arrowBottom) << at;
        EXPECT_EQ(l.Indic2[3], c.arrowBase) << at;
        EXPECT_EQ(l.Indic3[1], c.barLeft) << at;
        EXPECT_EQ(l.Indic3[2], c.barRight) << at;
        EXPECT_EQ(l.Indic3[3], c.vLeft) << at;
        EXPECT_EQ(l.Indic3[4], c.vRight) << at;
    }
}

}  // namespace
}  // namespace kelvo
