#include <gtest/gtest.h>

#include "results/GraphNavigation.h"

namespace kelvo {
namespace {

class GraphNavigationTest : public testing::Test {
protected:
    // The window's load: rows 1 to 6000, then the zoom bar set to 100.
    void Load()
    {
        nav.Set_Rows(1, 6000);
        nav.Set_Zoom_Value(100);
    }
    int draws = 0;
    GraphNavigation nav{[this] { ++draws; }};
};

TEST_F(GraphNavigationTest, LoadOpensOnTheFirstSecondsOfTheRun)
{
    Load();
    EXPECT_EQ(nav.GraphZoom(), 100);
    EXPECT_EQ(nav.FirstRow(), 1);
    EXPECT_EQ(nav.LastRow(), 60);
    EXPECT_EQ(nav.PosXscroll().maximum, 5941);
    EXPECT_EQ(nav.PosXscroll().largeStep, 60);
    EXPECT_EQ(nav.PosXscroll().value, 1);
    EXPECT_EQ(draws, 1);  // the position bar stayed at 1: no position change
    EXPECT_EQ(nav.ZoomText(), "Zoom x 100");
    EXPECT_EQ(nav.XminText(), "T= 0sec");
    EXPECT_EQ(nav.XmaxText(), "T= 1.77sec");
}

TEST_F(GraphNavigationTest, ZoomTable)
{
    const struct {
        int32_t zoom;
        int32_t lastRow;
        int32_t positionMaximum;
        int32_t largeStep;
        const char* xmax;
    } cases[] = {
        {1, 6000, 1, 1, "T= 179.97sec"},  {2, 3000, 3001, 31, "T= 89.97sec"}, {100, 60, 5941, 60, "T= 1.77sec"},
        {500, 12, 5989, 60, "T= .33sec"}, {7, 857, 5143, 52, "T= 25.68sec"},  {499, 12, 5988, 60, "T= .33sec"},
    };
    Load();
    for (const auto& c : cases) {
        nav.Set_Zoom_Value(c.zoom);
        EXPECT_EQ(nav.GraphZoom(), c.zoom);
        EXPECT_EQ(nav.FirstRow(), 1) << c.zoom;
        EXPECT_EQ(nav.LastRow(), c.lastRow) << c.zoom;
        EXPECT_EQ(nav.PosXscroll().maximum, c.positionMaximum) << c.zoom;
        EXPECT_EQ(nav.PosXscroll().largeStep, c.largeStep) << c.zoom;
        EXPECT_EQ(nav.XminText(), "T= 0sec") << c.zoom;
        EXPECT_EQ(nav.XmaxText(), c.xmax) << c.zoom;
    }
}

TEST_F(GraphNavigationTest, PositionMovesTheVisibleWindow)
{
    Load();
    draws = 0;
    nav.Set_Position_Value(101);
    EXPECT_EQ(nav.FirstRow(), 101);
    EXPECT_EQ(nav.LastRow(), 161);
    EXPECT_EQ(nav.XminText(), "T= 3sec");
    EXPECT_EQ(nav.XmaxText(), "T= 4.8sec");
    EXPECT_EQ(draws, 1);

    // Past the maximum the bar stops at its end: the last 1.8 s of the run.
    nav.Set_Position_Value(9999);
    EXPECT_EQ(nav.FirstRow(), 5941);
    EXPECT_EQ(nav.LastRow(), 6001);
    EXPECT_EQ(nav.XmaxText(), "T= 180sec");
}

TEST_F(GraphNavigationTest, AValueSetByCodeRunsTheChangeOnlyWhenItChanges)
{
    Load();
    draws = 0;
    nav.Set_Zoom_Value(100);
    nav.Set_Position_Value(1);
    EXPECT_EQ(draws, 0);

    // From elsewhere on the run, the zoom change also runs the position
    // change: the right-hand label then names the right edge.
    nav.Set_Position_Value(101);
    draws = 0;
    nav.Set_Zoom_Value(50);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(nav.FirstRow(), 1);
    EXPECT_EQ(nav.LastRow(), 121);
    EXPECT_EQ(nav.XmaxText(), "T= 3.6sec");
    EXPECT_EQ(nav.PosXscroll().value, 1);
}

TEST_F(GraphNavigationTest, ZoomOutFromTheEndOfTheRun)
{
    Load();
    nav.Set_Position_Value(5941);
    nav.Set_Zoom_Value(1);
    EXPECT_EQ(nav.PosXscroll().maximum, 1);
    EXPECT_EQ(nav.PosXscroll().value, 1);
    EXPECT_EQ(nav.FirstRow(), 1);
    EXPECT_EQ(nav.LastRow(), 6001);
    EXPECT_EQ(nav.XmaxText(), "T= 180sec");
}

TEST_F(GraphNavigationTest, ZoomStaysWithinItsBar)
{
    Load();
    nav.Set_Zoom_Value(0);
    EXPECT_EQ(nav.GraphZoom(), 1);
    nav.Set_Zoom_Value(900);
    EXPECT_EQ(nav.GraphZoom(), 500);
    EXPECT_EQ(nav.ZoomText(), "Zoom x 500");
}

// A shorter run spans its own rows: zoom 1 shows it whole, the window opens
// on its first 60 rows as a test's does, and the position bar ends on its
// last ones.
TEST(GraphNavigationOfARun, AShorterRunSpansItsOwnRows)
{
    const struct {
        int32_t rows;
        int32_t openingZoom;
        int32_t openingMaximum;
        const char* wholeRun;
        const char* lastStretch;
    } cases[] = {
        {6000, 100, 5941, "T= 180sec", "T= 178.2sec"},
        {2000, 33, 1940, "T= 60sec", "T= 58.17sec"},
        {3000, 50, 2941, "T= 90sec", "T= 88.2sec"},
        {4000, 66, 3940, "T= 120sec", "T= 118.17sec"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        GraphNavigation nav({}, c.rows);
        nav.Set_Rows(1, nav.RunRows());
        nav.Set_Zoom_Value(nav.Opening_Zoom());
        EXPECT_EQ(nav.GraphZoom(), c.openingZoom);
        EXPECT_EQ(nav.LastRow(), 60);
        EXPECT_EQ(nav.XmaxText(), "T= 1.77sec");
        EXPECT_EQ(nav.PosXscroll().maximum, c.openingMaximum);

        nav.Set_Position_Value(99999);
        EXPECT_EQ(nav.FirstRow(), c.openingMaximum);
        EXPECT_EQ(nav.XminText(), c.lastStretch);

        // Zoomed out from there, as from a test's end, the label names the
        // run's end.
        nav.Set_Zoom_Value(1);
        EXPECT_EQ(nav.FirstRow(), 1);
        EXPECT_EQ(nav.LastRow(), c.rows + 1);
        EXPECT_EQ(nav.PosXscroll().maximum, 1);
        EXPECT_EQ(nav.XmaxText(), c.wholeRun);
    }
}

}  // namespace
}  // namespace kelvo
