/*
 * Holds one sliding text: Start records the text, its measured width and its starting x; Tick_Text
 * moves it left and ends it; Tick_Attente counts quiet seconds and launches the welcome text.
 */
#include "results/ScrollingStrip.h"

#include "results/Rounding.h"

namespace kelvo {

ScrollingStrip::ScrollingStrip(std::function<double(const std::string&)> textWidth, double stripWidth)
    : textWidth_(std::move(textWidth)), stripWidth_(stripWidth)
{
}

void ScrollingStrip::Reset()
{
    barScrolling_ = false;
    barSeconds_ = 0;
}

void ScrollingStrip::Start(const std::string& text, double x)
{
    barText_ = text;
    barTextWidth_ = textWidth_ ? textWidth_(text) : 0;
    barX_ = static_cast<int16_t>(To_Int32(x));
    barScrolling_ = true;
}

void ScrollingStrip::Tick_Attente()
{
    // Saturates rather than wraps: only 0 to 5 matter.
    if (barSeconds_ < INT16_MAX)
        ++barSeconds_;
    // Only the tick that reaches exactly 5 starts it; if a help text is still scrolling then, the
    // count runs past 5 and the welcome waits until Tick_Text ends that text and zeroes the count.
    if (barSeconds_ == 5 && !barScrolling_)
        Start(Welcome_Text(), stripWidth_);
}

bool ScrollingStrip::Tick_Text()
{
    if (!barScrolling_)
        return false;
    barX_ = static_cast<int16_t>(barX_ - 2);
    // Ends once the text's right edge has passed x = 0: a 1000-pixel text starting at 673 needs
    // 837 ticks, since 673 - 2 × 837 = -1001.
    if (barX_ < -barTextWidth_) {
        barScrolling_ = false;
        barSeconds_ = 0;
    }
    return true;
}

void ScrollingStrip::Show_Help(int n)
{
    Start(Help_Text(n), stripWidth_ + 15);
}

}  // namespace kelvo
