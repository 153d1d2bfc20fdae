#include "run/window/RepaintPacer.h"

#include <cmath>
#include <utility>

namespace kelvo {

namespace {

FrameGrid::Nanos Now()
{
    return std::chrono::steady_clock::now().time_since_epoch();
}

}  // namespace

void FrameGrid::FrameAt(Nanos now)
{
    if (started_ && now - next_ < period_)
        next_ += period_;
    else
        next_ = now + period_;
    started_ = true;
}

RepaintPacer::RepaintPacer(QObject* parent, std::function<void()> frame) : QObject(parent), frame_(std::move(frame))
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &RepaintPacer::Frame);
}

void RepaintPacer::SetRefreshRate(double hertz)
{
    grid_.SetPeriod(hertz > 0 ? FrameGrid::Nanos(std::llround(1e9 / hertz)) : FrameGrid::Nanos{0});
}

void RepaintPacer::Request()
{
    if (timer_.isActive())
        return;
    const FrameGrid::Nanos wait = grid_.WaitAt(Now());
    if (wait <= FrameGrid::Nanos{0}) {
        Frame();
        return;
    }
    // Whole milliseconds, rounded up: the frame goes out a little after its
    // time rather than before it, and the grid stays where it was.
    timer_.start(static_cast<int>(std::ceil(std::chrono::duration<double, std::milli>(wait).count())));
}

void RepaintPacer::Frame()
{
    grid_.FrameAt(Now());
    frame_();
}

}  // namespace kelvo
