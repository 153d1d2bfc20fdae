// Lets a window repaint once per refresh of its screen, however often what it
// shows changes: the first change after a quiet spell is handed on at once,
// later ones wait for the next refresh, and all the changes of one refresh go
// out together.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace kelvo {

// When the frames of a screen fall: one refresh period apart, on a grid that
// starts at the first frame, so that frames keep the screen's own pace (a
// timer of whole milliseconds cannot: it would wait 17 ms for a 16.7-ms
// refresh). A frame late by less than a period (a timer's rounding, a busy
// moment) keeps the grid; a frame after a quiet spell starts a new grid, so
// that two frames are never much less than a period apart.
class FrameGrid {
public:
    using Nanos = std::chrono::nanoseconds;

    // A period of zero lets every frame go at once.
    void SetPeriod(Nanos period) { period_ = period; }

    // How long a frame wanted at `now` must wait; zero or less: not at all.
    Nanos WaitAt(Nanos now) const { return started_ ? next_ - now : Nanos{0}; }
    // A frame went out at `now`.
    void FrameAt(Nanos now);

private:
    Nanos period_{};
    Nanos next_{};
    bool started_ = false;
};

class RepaintPacer : public QObject {
    Q_OBJECT
public:
    // `frame` is called when a frame is due; it repaints what changed.
    RepaintPacer(QObject* parent, std::function<void()> frame);

    // The pace of a screen refreshing `hertz` times a second; 0 hands every
    // change on at once (tests that drive time by hand).
    void SetRefreshRate(double hertz);

    // Something changed: the frame comes now or at the next refresh.
    void Request();
    // A frame is already on its way: there is no need to ask again.
    bool Pending() const { return timer_.isActive(); }

private:
    void Frame();

    std::function<void()> frame_;
    QTimer timer_;
    FrameGrid grid_;
};

}  // namespace kelvo
