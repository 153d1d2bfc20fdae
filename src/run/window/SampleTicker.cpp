/*
 * Calls the tick function at a fixed period from the event loop. On Linux the constructor creates
 * a timerfd. Start arms it with the period as both the first expiry and the interval, and a
 * QSocketNotifier on the descriptor calls Expired each time it becomes readable. Where no timerfd
 * can be made, a precise QTimer with a whole-millisecond interval does the ticking instead. The
 * active_ flag, set by Start and cleared by Stop, decides whether an expiry reaches the tick.
 */
#include "run/window/SampleTicker.h"

#include <QSocketNotifier>
#include <algorithm>
#include <utility>

#ifdef __linux__
#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>
#endif

namespace kelvo {

SampleTicker::SampleTicker(QObject* parent, std::chrono::microseconds period, std::function<void()> tick)
    : QObject(parent), period_(period), tick_(std::move(tick))
{
#ifdef __linux__
    // With TFD_NONBLOCK, the read in Expired returns at once instead of blocking when there is
    // nothing to read.
    timerFd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (timerFd_ >= 0) {
        notifier_ = new QSocketNotifier(timerFd_, QSocketNotifier::Read, this);
        notifier_->setEnabled(false);
        connect(notifier_, &QSocketNotifier::activated, this, &SampleTicker::Expired);
        return;
    }
#endif
    fallback_.setTimerType(Qt::PreciseTimer);
    fallback_.setInterval(
        std::max(std::chrono::duration_cast<std::chrono::milliseconds>(period_), std::chrono::milliseconds(1)));
    connect(&fallback_, &QTimer::timeout, this, [this] { tick_(); });
}

SampleTicker::~SampleTicker()
{
#ifdef __linux__
    if (timerFd_ >= 0) {
        // The notifier is deleted before the descriptor is closed, so it is never left watching a
        // closed descriptor.
        delete notifier_;
        close(timerFd_);
    }
#endif
}

void SampleTicker::Start()
{
    active_ = true;
#ifdef __linux__
    if (timerFd_ >= 0) {
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(period_).count();
        itimerspec every{};
        // Splits the period into seconds and nanoseconds; for example, 1000 µs gives 0 s and
        // 1'000'000 ns. With it_value equal to the interval, the first tick comes one period after
        // Start.
        every.it_interval.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
        every.it_interval.tv_nsec = static_cast<long>(ns % 1'000'000'000);
        every.it_value = every.it_interval;
        timerfd_settime(timerFd_, 0, &every, nullptr);
        notifier_->setEnabled(true);
        return;
    }
#endif
    fallback_.start();
}

void SampleTicker::Stop()
{
    active_ = false;
#ifdef __linux__
    if (timerFd_ >= 0) {
        // An all-zero itimerspec disarms the timer.
        const itimerspec off{};
        timerfd_settime(timerFd_, 0, &off, nullptr);
        notifier_->setEnabled(false);
        return;
    }
#endif
    fallback_.stop();
}

void SampleTicker::Expired()
{
#ifdef __linux__
    // The count of expirations since the last read: however many, one tick.
    uint64_t expirations = 0;
    // Reading clears the descriptor's readable state; without it the notifier would fire again at
    // once. A failed read gives no tick.
    if (read(timerFd_, &expirations, sizeof expirations) <= 0)
        return;
#endif
    // An expiry that is already queued when Stop runs is dropped here.
    if (active_)
        tick_();
}

}  // namespace kelvo
