#include <gtest/gtest.h>

#include "results/ScrollingStrip.h"

namespace kelvo {
namespace {

// Both timers of the window on one simulated clock: the 1-second tick and
// the 10-ms tick, the second one first when they fall together.
class StripClock {
public:
    explicit StripClock(ScrollingStrip& strip) : strip_(strip) {}
    void Advance(int millis)
    {
        for (int i = 0; i < millis; i += 10) {
            now_ += 10;
            strip_.Tick_Text();
            if (now_ % 1000 == 0)
                strip_.Tick_Attente();
        }
    }

private:
    ScrollingStrip& strip_;
    int now_ = 0;
};

class ScrollingStripTest : public testing::Test {
protected:
    // Every text 600 pixels wide: 640 ticks from 673 to past -600.
    ScrollingStrip strip{[](const std::string&) { return 600.0; }, 673};
    StripClock clock{strip};
    void SetUp() override { strip.Reset(); }
};

TEST_F(ScrollingStripTest, WelcomeTextEntersFromTheRightOnTheFifthSecond)
{
    clock.Advance(4990);
    EXPECT_FALSE(strip.BarScrolling());
    clock.Advance(10);
    ASSERT_TRUE(strip.BarScrolling());
    EXPECT_EQ(strip.BarText(), Welcome_Text());
    EXPECT_EQ(strip.BarX(), 673);
    EXPECT_TRUE(strip.Tick_Text());
    EXPECT_EQ(strip.BarX(), 671);  // where it is first drawn
}

TEST_F(ScrollingStripTest, HelpReplacesTheWelcomeTextAtOnce)
{
    clock.Advance(6000);
    ASSERT_EQ(strip.BarText(), Welcome_Text());
    const int16_t seconds = strip.BarSeconds();
    strip.Show_Help(2);
    EXPECT_EQ(strip.BarText(), Help_Text(2));
    EXPECT_EQ(strip.BarX(), 688);
    EXPECT_EQ(strip.BarSeconds(), seconds);
    strip.Tick_Text();
    EXPECT_EQ(strip.BarX(), 686);
}

TEST_F(ScrollingStripTest, StopsOnTheFirstTickPastMinusTheWidth)
{
    strip.Show_Help(1);
    // 688 - 2k: -600 after 644 ticks is not yet past the text's width.
    for (int k = 0; k < 644; ++k)
        strip.Tick_Text();
    EXPECT_EQ(strip.BarX(), -600);
    EXPECT_TRUE(strip.BarScrolling());
    strip.Tick_Text();
    EXPECT_EQ(strip.BarX(), -602);
    EXPECT_FALSE(strip.BarScrolling());
    EXPECT_EQ(strip.BarSeconds(), 0);
    EXPECT_FALSE(strip.Tick_Text());
    EXPECT_EQ(strip.BarX(), -602);
}

TEST_F(ScrollingStripTest, HelpBeforeTheFifthSecondKeepsTheWelcomeAway)
{
    clock.Advance(3000);
    strip.Show_Help(3);
    // 645 ticks of 10 ms: the help text leaves 6.45 s after it started.
    clock.Advance(6440);
    EXPECT_EQ(strip.BarText(), Help_Text(3));
    EXPECT_TRUE(strip.BarScrolling());
    clock.Advance(10);
    EXPECT_FALSE(strip.BarScrolling());

    // The welcome text follows five ticks of the 1-second timer later.
    clock.Advance(4540);
    EXPECT_FALSE(strip.BarScrolling());
    clock.Advance(10);
    EXPECT_TRUE(strip.BarScrolling());
    EXPECT_EQ(strip.BarText(), Welcome_Text());
}

TEST_F(ScrollingStripTest, WelcomeTextComesBackFourToFiveSecondsAfterItLeft)
{
    clock.Advance(5000);  // starts
    clock.Advance(6370);  // 637 ticks: 673 - 1274 = -601, gone
    EXPECT_FALSE(strip.BarScrolling());
    clock.Advance(4000);
    EXPECT_FALSE(strip.BarScrolling());
    clock.Advance(1000);
    EXPECT_TRUE(strip.BarScrolling());
}

TEST(StripTexts, OneLineEachWithTheirDoubleBlanks)
{
    for (const std::string* text : {&Welcome_Text(), &Help_Text(1), &Help_Text(2), &Help_Text(3)}) {
        EXPECT_EQ(text->find('\n'), std::string::npos);
        EXPECT_NE(text->find(".  "), std::string::npos);
    }
    EXPECT_EQ(Welcome_Text().substr(0, 46), "Voici la page compilant vos résultats au test");
    EXPECT_EQ(Help_Text(0), "");
}

}  // namespace
}  // namespace kelvo
