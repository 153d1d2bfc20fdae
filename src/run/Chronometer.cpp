/*
 * Counts a run down in whole seconds. Start shows the full length, Follow turns elapsed
 * milliseconds into one Tick for each second not yet counted, and each Tick writes the text, then
 * decrements.
 */
#include "run/Chronometer.h"

#include <cstdio>

namespace kelvo {

void Chronometer::Start(int seconds)
{
    SecondsLeft = static_cast<int16_t>(seconds);
    running_ = true;
    Tick();  // the text of the whole length, which the first second shows
    visible_ = true;
    secondsCounted_ = 0;
}

void Chronometer::Follow(int32_t elapsedMs)
{
    // After 2500 ms, two seconds are due; a later call at 3100 ms adds one Tick more.
    while (running_ && secondsCounted_ < elapsedMs / 1000) {
        ++secondsCounted_;
        Tick();
    }
}

void Chronometer::Tick()
{
    if (!running_)
        return;
    const int m = SecondsLeft / 60;
    const int s = SecondsLeft - 60 * m;
    char text[16];
    std::snprintf(text, sizeof text, "0%d%s%d", m, s < 10 ? ":0" : ":", s);
    text_ = text;
    --SecondsLeft;
    if (SecondsLeft < 0) {
        visible_ = false;
        running_ = false;
    }
}

}  // namespace kelvo
