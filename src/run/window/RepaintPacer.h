// Lets a window repaint at most once per refresh of its screen, however often
// what it shows changes: the first change after a quiet frame is handed on at
// once, later ones wait for the next frame, and all the changes of one frame
// go out together.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace kelvo {

class RepaintPacer : public QObject {
    Q_OBJECT
public:
    // `frame` is called when a frame is due; it repaints what changed.
    RepaintPacer(QObject* parent, std::function<void()> frame);

    // The length of a frame for a screen refreshing `hertz` times a second;
    // 0 hands every change on at once (tests that drive time by hand).
    void SetRefreshRate(double hertz);

    // Something changed: the frame comes now or at the next refresh.
    void Request();
    // A frame is already on its way: there is no need to ask again.
    bool Pending() const { return timer_.isActive(); }

    int FramePeriodMs() const { return periodMs_; }
    long long Frames() const { return frames_; }

private:
    void Frame();

    std::function<void()> frame_;
    QTimer timer_;
    QElapsedTimer sinceFrame_;
    int periodMs_ = 17;
    long long frames_ = 0;
};

}  // namespace kelvo
