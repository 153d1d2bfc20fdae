#include "run/window/RepaintPacer.h"

#include <cmath>
#include <utility>

namespace kelvo {

RepaintPacer::RepaintPacer(QObject* parent, std::function<void()> frame) : QObject(parent), frame_(std::move(frame))
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &RepaintPacer::Frame);
}

void RepaintPacer::SetRefreshRate(double hertz)
{
    // Rounded up, so that frames never come faster than the screen shows them.
    periodMs_ = hertz > 0 ? static_cast<int>(std::ceil(1000.0 / hertz)) : 0;
}

void RepaintPacer::Request()
{
    if (timer_.isActive())
        return;
    const long long wait = sinceFrame_.isValid() ? periodMs_ - sinceFrame_.elapsed() : 0;
    if (wait <= 0)
        Frame();
    else
        timer_.start(static_cast<int>(wait));
}

void RepaintPacer::Frame()
{
    sinceFrame_.start();
    ++frames_;
    frame_();
}

}  // namespace kelvo
