// Calls a function at a steady rate from the event loop, for the sampling of
// the commands during the run.
//
// Qt's own timers wait whole milliseconds from the moment they are re-armed,
// so a 1-ms timer slips by the wake-up latency at each tick and loses one tick
// in every few: well under 1000 a second. Here a kernel timer keeps the period
// (it does not drift with the latency) and wakes the event loop through a file
// descriptor, never spinning. A tick that comes while the loop is busy (a
// frame being painted) is merged into the next one, not queued.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

class QSocketNotifier;

namespace kelvo {

class SampleTicker : public QObject {
    Q_OBJECT
public:
    // `tick` runs every `period` once started. Where the kernel timer is not
    // available, a precise Qt timer of whole milliseconds takes its place.
    SampleTicker(QObject* parent, std::chrono::microseconds period, std::function<void()> tick);
    ~SampleTicker() override;

    void Start();
    void Stop();
    bool Active() const { return active_; }

private:
    void Expired();

    std::chrono::microseconds period_;
    std::function<void()> tick_;
    int timerFd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer fallback_;
    bool active_ = false;
};

}  // namespace kelvo
