#include "run/Chronometer.h"

#include <cstdio>

namespace kelvo {

void Chronometer::Start()
{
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
