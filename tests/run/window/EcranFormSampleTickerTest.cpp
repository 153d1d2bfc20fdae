// The ticker that samples the commands during the run. Its periods are the
// kernel's; the test waits for them on a kernel timer of its own, of the same
// period, never by sleeping for a guessed time.
#include <gtest/gtest.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTest>
#include <chrono>
#include <cstdint>

#include "run/window/SampleTicker.h"

namespace kelvo {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::microseconds Period = 500us;

// Holds the thread, as a busy event loop does, until `periods` periods have
// gone by: a kernel timer of the same period, started now, has expired that
// many times.
void Hold_For_Periods(uint64_t periods)
{
    const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
    ASSERT_GE(fd, 0);
    itimerspec every{};
    every.it_interval.tv_nsec = std::chrono::duration_cast<std::chrono::nanoseconds>(Period).count();
    every.it_value = every.it_interval;
    ASSERT_EQ(timerfd_settime(fd, 0, &every, nullptr), 0);
    uint64_t expired = 0;
    while (expired < periods) {
        uint64_t count = 0;
        if (read(fd, &count, sizeof count) == sizeof count)
            expired += count;
    }
    close(fd);
}

TEST(EcranFormSampleTicker, TicksWhileStartedAndMergesTheTicksItCouldNotRunInTime)
{
    int ticks = 0;
    SampleTicker ticker(nullptr, Period, [&] { ++ticks; });
    Hold_For_Periods(4);
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 0) << "nothing before Start";

    ticker.Start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 2000));

    // A busy event loop: the periods that went by come out as one tick.
    ticks = 0;
    Hold_For_Periods(20);
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 1);

    ticker.Stop();
    EXPECT_FALSE(ticker.Active());
    ticks = 0;
    Hold_For_Periods(10);
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 0) << "nothing after Stop";

    ticker.Start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 1; }, 2000)) << "started again";
}

}  // namespace
}  // namespace kelvo
