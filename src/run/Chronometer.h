// The countdown shown during the run in ChronoLBL. The run hands it the time
// since its start (Follow), and every whole second counts one Tick(): it
// reads "03:00" for the first second, then "02:59", "02:58" ... "00:01"; the
// 180th second writes "00:00" and hides the label at once.
#pragma once

#include <cstdint>
#include <string>

namespace kelvo {

class Chronometer {
public:
    // The start of the run: 179 seconds for the next tick, "03:00" shown; a
    // run of other than 180 s counts down from its own length.
    void Start(int seconds = 180);

    // One second has passed: shows SecondsLeft as "mm:ss" and counts down;
    // below zero the label hides and the chronometer stops.
    void Tick();

    // The countdown as it stands `elapsedMs` after Start: a Tick for every
    // whole second since Start not counted yet, however late the call.
    void Follow(int32_t elapsedMs);

    const std::string& Text() const { return text_; }
    bool Visible() const { return visible_; }
    // False once the countdown is over.
    bool Running() const { return running_; }

    int16_t SecondsLeft = 179;

private:
    std::string text_ = "03:00";
    bool visible_ = false;
    bool running_ = false;
    int32_t secondsCounted_ = 0;  // since Start
};

}  // namespace kelvo
