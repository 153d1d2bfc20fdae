// The ticker that samples the commands during the run.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <chrono>
#include <thread>

#include "run/window/SampleTicker.h"

namespace kelvo {
namespace {

using namespace std::chrono_literals;

TEST(EcranFormSampleTicker, TicksWhileStartedAndMergesTheTicksItCouldNotRunInTime)
{
    int ticks = 0;
    SampleTicker ticker(nullptr, 500us, [&] { ++ticks; });
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 0) << "nothing before Start";

    ticker.Start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 2000));

    // A busy event loop: the periods that went by come out as one tick.
    ticks = 0;
    std::this_thread::sleep_for(10ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 1);

    ticker.Stop();
    EXPECT_FALSE(ticker.Active());
    ticks = 0;
    std::this_thread::sleep_for(5ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 0) << "nothing after Stop";

    ticker.Start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 1; }, 2000)) << "started again";
}

}  // namespace
}  // namespace kelvo
