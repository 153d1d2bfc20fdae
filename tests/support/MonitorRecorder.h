// Records what a PulseAudio sink plays, through its monitor source: mono
// float samples at the synthesiser's rate, each with the time at which the
// sink plays it, on the steady clock.
//
// The time of a sample. Every 10 ms or so the recorder asks the server for a
// timing snapshot of its stream: how many samples the monitor had received,
// how many of those the sink still held unplayed, and the server's clock then.
// Each snapshot thus says which sample the sink was playing at a known time;
// the snapshots within half a second of a sample date it (their median). The
// null sink plays on the server's monotonic clock, the steady clock here, but
// counts whole microseconds per block, so it drifts by a fraction of a
// millisecond per second: a single map for a long recording would not do.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace kelvo::testing_support {

class MonitorRecorder {
public:
    using Clock = std::chrono::steady_clock;

    // Starts recording `source` of the server at `server` (e.g. "unix:/path").
    MonitorRecorder(const std::string& server, const std::string& source);
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder&) = delete;
    MonitorRecorder& operator=(const MonitorRecorder&) = delete;

    bool Recording() const;
    const std::string& Error() const;

    // Waits until what the sink plays up to `until` has been recorded; false
    // after `timeout`.
    bool Wait_For(Clock::time_point until, std::chrono::milliseconds timeout) const;

    // Everything recorded so far.
    std::vector<float> Samples() const;
    // What the sink played from `from` to `to`, as far as it was recorded.
    std::vector<float> Between(Clock::time_point from, Clock::time_point to) const;
    // When the sink played sample `index` (a fraction is a time between samples).
    Clock::time_point Time_Of(double index) const;
    // The first sample played at or after `t` (0 for a time before the recording).
    size_t Index_Of(Clock::time_point t) const;

    // How much the estimates of the map disagree: from the 5th to the 95th
    // percentile, in ms. A sound map disagrees by well under a millisecond.
    double Map_Spread_Ms() const;
    // The sink's own buffering while recording, median, in ms.
    double Sink_Latency_Ms() const;

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
};

}  // namespace kelvo::testing_support
