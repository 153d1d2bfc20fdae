// The strip along the bottom of the results window in which a welcome text
// and three help texts slide from right to left.
//
// Two clocks drive it: Tick_Attente every second (TimerAttente) starts the
// welcome text on the fifth second of quiet, Tick_Text every 10 ms
// (TimerText) moves the text 2 pixels left and stops it once it has left.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kelvo {

class ScrollingStrip {
public:
    // `textWidth` measures a text, in pixels, in the strip's font.
    // `stripWidth` is the inner width of the strip (673 on the window).
    ScrollingStrip(std::function<double(const std::string&)> textWidth, double stripWidth);

    // The load sequence: nothing scrolling, seconds counted from now.
    void Reset();

    void Tick_Attente();
    // Returns true when the strip must be repainted (a text is scrolling).
    bool Tick_Text();

    // A "?" button: help text 1 to 3 starts at once, 15 pixels right of the
    // strip's edge, replacing whatever scrolls.
    void Show_Help(int n);

    const std::string& BarText() const { return barText_; }
    bool BarScrolling() const { return barScrolling_; }
    int16_t BarX() const { return barX_; }
    int16_t BarSeconds() const { return barSeconds_; }

private:
    void Start(const std::string& text, double x);

    std::function<double(const std::string&)> textWidth_;
    double stripWidth_;
    std::string barText_;
    double barTextWidth_ = 0;
    bool barScrolling_ = false;
    int16_t barX_ = 0;
    int16_t barSeconds_ = 0;
};

// The texts, each one line.
const std::string& Welcome_Text();
const std::string& Help_Text(int n);  // 1 the graph, 2 speed and precision, 3 memory

}  // namespace kelvo
