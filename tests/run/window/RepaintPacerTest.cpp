// The pace of the test window's frames, on a simulated clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "run/window/RepaintPacer.h"

namespace kelvo {
namespace {

using namespace std::chrono_literals;
using Nanos = FrameGrid::Nanos;

constexpr Nanos Refresh60{16'666'667};

// The moments of the frames when something changes at every `changes` moment:
// a change that may not go out at once waits for a timer of whole
// milliseconds, rounded up, which wakes `latency` after its time.
std::vector<Nanos> Frames(const std::vector<Nanos>& changes, Nanos latency)
{
    FrameGrid grid;
    grid.SetPeriod(Refresh60);
    std::vector<Nanos> frames;
    Nanos timerAt{-1};
    for (Nanos t : changes) {
        if (timerAt >= 0ns && timerAt <= t) {
            grid.FrameAt(timerAt);
            frames.push_back(timerAt);
            timerAt = Nanos{-1};
        }
        if (timerAt >= 0ns)
            continue;
        const Nanos wait = grid.WaitAt(t);
        if (wait <= 0ns) {
            grid.FrameAt(t);
            frames.push_back(t);
        } else {
            timerAt = t + std::chrono::ceil<std::chrono::milliseconds>(wait) + latency;
        }
    }
    return frames;
}

std::vector<Nanos> Every(Nanos step, Nanos from, Nanos to)
{
    std::vector<Nanos> out;
    for (Nanos t = from; t < to; t += step)
        out.push_back(t);
    return out;
}

Nanos ShortestGap(const std::vector<Nanos>& frames)
{
    Nanos shortest = Nanos::max();
    for (size_t i = 1; i < frames.size(); ++i)
        shortest = std::min(shortest, frames[i] - frames[i - 1]);
    return shortest;
}

TEST(RepaintPacerTest, ChangesWithoutEndGoOutAtTheScreensRefreshRate)
{
    // A sample every 0.9 ms, each one changing the picture, for 10 s.
    for (Nanos latency : {0ns, Nanos(300us), Nanos(2ms)}) {
        const std::vector<Nanos> frames = Frames(Every(900us, 0ns, 10s), latency);
        EXPECT_NEAR(static_cast<double>(frames.size()), 600, 1) << "timer late by " << latency.count() << " ns";
        EXPECT_GE(ShortestGap(frames), Refresh60 - 3ms) << "timer late by " << latency.count() << " ns";
    }
}

TEST(RepaintPacerTest, AChangeAfterAQuietSpellGoesOutAtOnceAndStartsANewPace)
{
    std::vector<Nanos> changes = {0ns, 5ms};
    for (Nanos t : Every(1ms, 500ms, 540ms))
        changes.push_back(t);
    const std::vector<Nanos> frames = Frames(changes, 0ns);
    ASSERT_GE(frames.size(), 4u);
    EXPECT_EQ(frames[0], 0ns);
    EXPECT_EQ(frames[1], 17ms) << "the change 5 ms after a frame waits for the next refresh";
    EXPECT_EQ(frames[2], 500ms) << "at once after the quiet spell";
    EXPECT_GE(frames[3] - frames[2], Refresh60) << "a whole period after it";
}

TEST(RepaintPacerTest, WithoutARefreshRateEveryChangeGoesOutAtOnce)
{
    FrameGrid grid;
    for (Nanos t : {0ns, 1ns, 2ns}) {
        EXPECT_LE(grid.WaitAt(t).count(), 0);
        grid.FrameAt(t);
    }
}

}  // namespace
}  // namespace kelvo
