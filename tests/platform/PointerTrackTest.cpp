#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "commands/ReadCommands.h"
#include "common/Divers.h"
#include "platform/PointerTrack.h"
#include "support/FakeInput.h"

namespace kelvo {
namespace {

using namespace std::chrono_literals;

// The display server's pointer on a 1024 x 768 screen: the hand moves it (the
// server keeps it on the screen), the program warps it, and every change is
// reported, in order, on a queue that the program reads when it gets to it. A
// warp to where the pointer already is changes nothing and is not reported.
class ServerPointer {
public:
    void Move(int dx, int dy) { Set({std::clamp(at.X + dx, 0, 1023), std::clamp(at.Y + dy, 0, 767)}); }
    void Set(CursorPoint p)
    {
        if (p.X == at.X && p.Y == at.Y)
            return;
        at = p;
        reports.push_back(p);
    }

    CursorPoint at{512, 384};
    std::deque<CursorPoint> reports;
};

// One step of a scripted path: the hand moves the pointer by (dx, dy), then
// the commands are sampled once. The late move (lateDx, lateDy) is made while
// the sample is under way, after the position was taken and before the sample
// warps the pointer (if it does): its report reaches the program only after
// that sample. The newest `onTheWay` reports made before the sample reach the
// program only after it too. Of the reports that reach the program before a
// `merged` sample, only the newest is handed on, as the toolkit does with the
// motions that queue up while it is busy.
struct Step {
    int dx = 0, dy = 0;
    int lateDx = 0, lateDy = 0;
    size_t onTheWay = 0;
    bool merged = false;
};

// The key and pointer service of one of the two rules. Polling: each query
// reads the server's pointer. Following: the queries answer from the reports
// the program was handed before the sample.
class ScriptedPointer final : public KeyPointer {
public:
    explicit ScriptedPointer(bool follow) : follow_(follow)
    {
        if (follow_)
            track_.Start(server_.at);
    }

    int16_t GetAsyncKeyState(int) override { return 0; }
    void ReadHeldKeys() override {}
    CursorPoint GetCursorPos() override { return follow_ ? track_.Position() : server_.at; }
    void SetCursorPos(int32_t x, int32_t y) override
    {
        MakeLateMove();  // it came before the warp
        server_.Set({x, y});
        if (follow_)
            track_.Warped({x, y}, Now);
    }
    ScreenArea Screen() override { return {}; }

    // Runs one step through `sample`.
    template <typename Sample>
    void Run(const Step& step, Sample sample)
    {
        server_.Move(step.dx, step.dy);
        Deliver(step.onTheWay, step.merged);
        late_ = step;
        sample();
        MakeLateMove();
    }

    static inline const PointerTrack::Moment Now{};

private:
    void Deliver(size_t onTheWay, bool merged)
    {
        for (; server_.reports.size() > onTheWay; server_.reports.pop_front())
            if (follow_ && (!merged || server_.reports.size() == onTheWay + 1))
                track_.Report(server_.reports.front());
    }
    void MakeLateMove()
    {
        if (late_)
            server_.Move(late_->lateDx, late_->lateDy);
        late_.reset();
    }

    bool follow_;
    ServerPointer server_;
    PointerTrack track_;
    std::optional<Step> late_;
};

// Every command on the mouse: the indicators after each step.
std::vector<IndicatorState> Play(const std::vector<Step>& path, bool follow)
{
    ScriptedPointer pointer(follow);
    FakeJoysticks joysticks;
    FakeClock clock;
    InputServices input{pointer, joysticks, clock};
    CommandConfig config;
    for (size_t c = 1; c <= 3; ++c) {
        config.CommandDevice[c] = DeviceMouse;
        config.CommandSensitivity[c] = 20;  // the indicators stay inside their clamps
    }
    Compute_Gains(config);
    IndicatorState indicators;
    SamplingMemory memory;
    memory.LastMouse = {512, 384};

    std::vector<IndicatorState> out;
    for (const Step& step : path) {
        pointer.Run(step, [&] { Read_Commands(input, clock.now, config, indicators, memory); });
        out.push_back(indicators);
    }
    return out;
}

std::vector<Step> Repeat(int n, Step step)
{
    return std::vector<Step>(static_cast<size_t>(n), step);
}

std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts)
{
    std::vector<Step> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(PointerTrackTest, FollowingTheReportsMovesTheIndicatorsAsReadingThePointerDoes)
{
    const struct {
        const char* what;
        std::vector<Step> path;
    } cases[] = {
        {"small moves about the centre", {{3, -2}, {0, 5}, {-7, 0}, {1, 1}, {0, 0}, {-4, 9}}},
        {"out to the right edge and back to the centre, twice", Repeat(12, {90, 7})},
        {"out to the left edge", Repeat(8, {-120, 0})},
        {"out at the top", Repeat(6, {10, -150})},
        {"out at the bottom, the last row but one counting as inside", Join({{{0, 382}}, Repeat(4, {0, 1})})},
        {"into a corner", Repeat(6, {200, 160})},
        {"a hand faster than the screen is wide", {{3000, 0}, {-2500, 40}, {0, -900}}},
        {"a move under way while the sample warps", Join({Repeat(5, {100, 0}), {{100, 0, 30, 12}, {5, 5}}})},
        {"a sample between that move's report and the warp's",
         Join({Repeat(5, {100, 0}), {{100, 0, 30, 12}, {0, 0, 0, 0, 1}, {0, 0}, {-3, 2}}})},
        {"the warp's report merged with the next motion",
         Join({Repeat(5, {-100, 0}), {{-100, 0, -20, 9}, {-25, 30, 0, 0, 0, true}, {4, 4}}})},
        {"motions merged on the way to the edge and back", Repeat(12, {-70, 50, 0, 0, 0, true})},
        {"moves under way on either side of a warp",
         Join({Repeat(5, {0, -70}), {{0, -70, -40, 8}, {0, 0, -6, 3}, {8, 0}}, Repeat(4, {0, 0, -1, 0})})},
        {"every move late", Repeat(20, {0, 0, -60, 45})},
    };
    for (const auto& c : cases) {
        const std::vector<IndicatorState> polling = Play(c.path, false);
        const std::vector<IndicatorState> following = Play(c.path, true);
        for (size_t i = 0; i < c.path.size(); ++i) {
            const IndicatorState& want = polling[i];
            const IndicatorState& got = following[i];
            const std::string where = std::string(c.what) + ", step " + std::to_string(i + 1);
            EXPECT_EQ(got.Indic1Tilt, want.Indic1Tilt) << where;
            EXPECT_EQ(got.Indic1Height, want.Indic1Height) << where;
            EXPECT_EQ(got.Indic2Height, want.Indic2Height) << where;
            EXPECT_EQ(got.Indic3Offset, want.Indic3Offset) << where;
        }
        const IndicatorState& last = polling.back();
        EXPECT_TRUE(last.Indic1Tilt != 0 || last.Indic1Height != 0) << c.what << ": the path moved nothing";
    }
}

TEST(PointerTrackTest, ReportsMadeBeforeAWarpAreSetAsideUntilItsOwnReport)
{
    PointerTrack track;
    track.Start({1000, 300});
    track.Report({1023, 310});
    track.Warped({512, 384}, ScriptedPointer::Now);
    EXPECT_EQ(track.Position().X, 512);

    track.Report({1023, 312});  // made before the warp
    track.Report({1019, 315});
    EXPECT_EQ(track.Position().X, 512);
    EXPECT_EQ(track.Position().Y, 384);

    track.Report({513, 383});  // the warp's own, a pixel off on a scaled screen
    track.Report({520, 390});
    EXPECT_EQ(track.Position().X, 520);
    EXPECT_EQ(track.Position().Y, 390);

    track.Report({1023, 100});  // no warp on the way: every report counts
    EXPECT_EQ(track.Position().X, 1023);
    track.Warped({512, 384}, ScriptedPointer::Now);
    track.Report({1023, 90});
    track.Report({470, 420});  // the warp's own report merged away, a motion made after it
    EXPECT_EQ(track.Position().X, 470);
    EXPECT_EQ(track.Position().Y, 420);
}

TEST(PointerTrackTest, AWarpThatIsNeverReportedIsOverdueAfterAWhile)
{
    const PointerTrack::Moment t0{};
    PointerTrack track;
    track.Start({1023, 10});
    EXPECT_FALSE(track.WarpOverdue(t0 + 1h));
    track.Warped({512, 384}, t0);
    EXPECT_FALSE(track.WarpOverdue(t0 + PointerTrack::WarpReportWait));
    EXPECT_TRUE(track.WarpOverdue(t0 + PointerTrack::WarpReportWait + 1ms));

    track.Start({600, 400});  // read afresh
    EXPECT_FALSE(track.WarpOverdue(t0 + 1h));
    EXPECT_EQ(track.Position().X, 600);
}

TEST(PointerTrackTest, ReportsCountOnlyWhileFollowing)
{
    PointerTrack track;
    track.Report({10, 10});
    track.Warped({512, 384}, {});
    EXPECT_FALSE(track.Following());
    EXPECT_FALSE(track.WarpOverdue(PointerTrack::Moment{} + 1h));

    track.Start({100, 100});
    track.Report({101, 99});
    EXPECT_EQ(track.Position().X, 101);
    track.Stop();
    track.Report({300, 300});
    track.Start({200, 200});
    EXPECT_EQ(track.Position().X, 200);
}

}  // namespace
}  // namespace kelvo
