/*
 * A three-minute countdown: each Tick shows the seconds left, then counts one down.
 */
#include "test/Chronometer.h"

namespace kelvo {

void Chronometer::Start()
{
    // 179, as 03:00 is already shown: the first Tick shows 02:59 (m 2, s 59), and the countdown
    // hides after showing 00:00.
    SecondsLeft = 179;
    text_ = "03:00";
    visible_ = true;
    running_ = true;
}

void Chronometer::Tick()
{
    if (!running_)
        return;
    const int m = SecondsLeft / 60;
    const int s = SecondsLeft - 60 * m;
    text_ = "0" + std::to_string(m) + (s < 10 ? ":0" : ":") + std::to_string(s);
    --SecondsLeft;
    if (SecondsLeft < 0) {
        visible_ = false;
        running_ = false;
    }
}

}  // namespace kelvo
