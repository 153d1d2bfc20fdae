#include "support/MonitorRecorder.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <thread>

#include "platform/FluidSynthMidi.h"
#include "platform/PulseConnection.h"
#include "support/Percentile.h"

namespace kelvo::testing_support {

namespace {

constexpr double Rate = FluidSynthOutput::SampleRate;
// The stretch of snapshots around a sample that dates it.
constexpr double MapWindowSamples = 0.5 * Rate;

double Micros_Since_Epoch(MonitorRecorder::Clock::time_point t)
{
    return std::chrono::duration<double, std::micro>(t.time_since_epoch()).count();
}

MonitorRecorder::Clock::time_point At_Micros(double us)
{
    return MonitorRecorder::Clock::time_point(
        std::chrono::duration_cast<MonitorRecorder::Clock::duration>(std::chrono::duration<double, std::micro>(us)));
}

// One timing snapshot: the sample that the sink was playing, and when.
struct Snapshot {
    double sample;
    double steadyUs;
    double Origin_Us() const { return steadyUs - sample * 1e6 / Rate; }
};

}  // namespace

struct MonitorRecorder::Stream {
    explicit Stream(const std::string& address) : server(address), connection(address.c_str(), "kelvo recorder", 5000)
    {
    }

    std::string server;
    std::string error;

    mutable std::mutex mutex;  // guards what the loop's thread appends below
    std::vector<float> samples;
    std::vector<Snapshot> snapshots;  // in the order of their samples
    std::vector<double> sinkLatenciesMs;
    Clock::time_point lastTimingRequest;
    // Last, so that it stops the loop's thread before the rest goes.
    PulseConnection connection;

    // On the loop's thread: takes every chunk that is there, and asks for
    // fresh timing information every few milliseconds.
    static void On_Read(pa_stream* s, size_t, void* opaque)
    {
        auto* self = static_cast<Stream*>(opaque);
        std::lock_guard lock(self->mutex);
        while (pa_stream_readable_size(s) > 0) {
            const void* data = nullptr;
            size_t bytes = 0;
            if (pa_stream_peek(s, &data, &bytes) < 0 || bytes == 0)
                break;
            const size_t count = bytes / sizeof(float);
            if (data) {
                const auto* first = static_cast<const float*>(data);
                self->samples.insert(self->samples.end(), first, first + count);
            } else {
                self->samples.insert(self->samples.end(), count, 0.0f);  // a hole in the stream
            }
            pa_stream_drop(s);
        }
        const Clock::time_point now = Clock::now();
        if (now - self->lastTimingRequest > std::chrono::milliseconds(10)) {
            self->lastTimingRequest = now;
            if (pa_operation* op = pa_stream_update_timing_info(s, nullptr, nullptr))
                pa_operation_unref(op);
        }
    }

    // On the loop's thread, with each fresh timing snapshot. The server took
    // it when the monitor had received `write_index` bytes, of which the sink
    // still held `sink_usec` to play (`source_usec` is what the monitor holds
    // back: nothing, for a null sink). Its time is the server's wall clock,
    // brought to the steady clock by reading both here.
    static void On_Timing(pa_stream* s, void* opaque)
    {
        auto* self = static_cast<Stream*>(opaque);
        const pa_timing_info* timing = pa_stream_get_timing_info(s);
        if (!timing || timing->write_index_corrupt || timing->write_index < 0)
            return;
        timeval wallNow{};
        pa_gettimeofday(&wallNow);
        const double steadyNowUs = Micros_Since_Epoch(Clock::now());
        const double ageUs = static_cast<double>(pa_timeval_diff(&wallNow, &timing->timestamp)) *
                             (pa_timeval_cmp(&wallNow, &timing->timestamp) >= 0 ? 1 : -1);
        const double written = static_cast<double>(timing->write_index) / sizeof(float);
        const double heldUs = static_cast<double>(timing->sink_usec) - static_cast<double>(timing->source_usec);
        std::lock_guard lock(self->mutex);
        self->snapshots.push_back({written - heldUs * Rate / 1e6, steadyNowUs - ageUs});
        self->sinkLatenciesMs.push_back(static_cast<double>(timing->sink_usec) / 1000.0);
    }

    bool Start(const std::string& source)
    {
        if (!connection.Ready()) {
            error = "cannot connect to " + server;
            return false;
        }
        PulseConnection::Lock lock(connection);
        const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, static_cast<uint32_t>(Rate), 1};
        pa_stream* stream = pa_stream_new(connection.Context(), "monitor", &format, nullptr);
        if (stream) {
            pa_stream_set_read_callback(stream, On_Read, this);
            pa_stream_set_latency_update_callback(stream, On_Timing, this);
        }
        // Fragments of 20 ms, with PA_STREAM_ADJUST_LATENCY: the monitor then
        // asks the sink for no more than 20 ms of buffering instead of the two
        // seconds of an idle null sink. A player that asks for less, as the
        // synthesiser does, still sets the sink's buffering itself.
        pa_buffer_attr attr{};
        attr.maxlength = attr.tlength = attr.prebuf = attr.minreq = static_cast<uint32_t>(-1);
        attr.fragsize = static_cast<uint32_t>(pa_usec_to_bytes(20000, &format));
        const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
        if (!connection.Open_Stream(
                stream, [&](pa_stream* s) { return pa_stream_connect_record(s, source.c_str(), &attr, flags); })) {
            error = "cannot record " + source + ": " + pa_strerror(pa_context_errno(connection.Context()));
            return false;
        }
        return true;
    }

    // What the sink buffered before the recording asked for less is played
    // out first (up to two seconds); waits for that, so that a player joining
    // afterwards is heard at once.
    bool Wait_Until_Settled()
    {
        const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(6);
        for (;;) {
            {
                std::lock_guard lock(mutex);
                if (!sinkLatenciesMs.empty() && sinkLatenciesMs.back() <= 20)
                    return true;
            }
            if (Clock::now() > giveUp) {
                error = "the sink did not come down to a short buffer within 6 s";
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // When sample 0 played, as the snapshots around `sample` tell: the null
    // sink's clock runs a little off the steady clock (it counts whole
    // microseconds per block), so a map for the whole recording would not do.
    // REQUIRES: the mutex held.
    double Origin_Us(double sample) const
    {
        if (snapshots.empty())
            return 0;
        const auto below = [](const Snapshot& s, double x) { return s.sample < x; };
        auto first = std::lower_bound(snapshots.begin(), snapshots.end(), sample - MapWindowSamples, below);
        auto last = std::lower_bound(first, snapshots.end(), sample + MapWindowSamples, below);
        if (last - first < 5) {  // none near: the nearest ones
            const auto at = std::lower_bound(snapshots.begin(), snapshots.end(), sample, below);
            first = at - std::min<std::ptrdiff_t>(at - snapshots.begin(), 5);
            last = at + std::min<std::ptrdiff_t>(snapshots.end() - at, 5);
        }
        std::vector<double> origins;
        for (auto s = first; s != last; ++s)
            origins.push_back(s->Origin_Us());
        return Percentile(std::move(origins), 0.5);
    }

    // REQUIRES: the mutex held.
    double Time_Us(double sample) const { return Origin_Us(sample) + sample * 1e6 / Rate; }

    // REQUIRES: the mutex held.
    double Sample_At(double steadyUs) const
    {
        double sample = snapshots.empty() ? 0 : (steadyUs - snapshots.back().Origin_Us()) * Rate / 1e6;
        for (int refine = 0; refine < 2; ++refine)
            sample = (steadyUs - Origin_Us(sample)) * Rate / 1e6;
        return sample;
    }
};

MonitorRecorder::MonitorRecorder(const std::string& server, const std::string& source)
    : stream_(std::make_unique<Stream>(server))
{
    if (stream_->Start(source))
        stream_->Wait_Until_Settled();
}

MonitorRecorder::~MonitorRecorder() = default;

bool MonitorRecorder::Recording() const
{
    return stream_->error.empty();
}

const std::string& MonitorRecorder::Error() const
{
    return stream_->error;
}

bool MonitorRecorder::Wait_For(Clock::time_point until, std::chrono::milliseconds timeout) const
{
    const Clock::time_point giveUp = Clock::now() + timeout;
    for (;;) {
        {
            std::lock_guard lock(stream_->mutex);
            if (!stream_->snapshots.empty() &&
                stream_->Time_Us(static_cast<double>(stream_->samples.size())) > Micros_Since_Epoch(until))
                return true;
        }
        if (Clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::vector<float> MonitorRecorder::Samples() const
{
    std::lock_guard lock(stream_->mutex);
    return stream_->samples;
}

std::vector<float> MonitorRecorder::Between(Clock::time_point from, Clock::time_point to) const
{
    const size_t first = Index_Of(from);
    const size_t last = Index_Of(to);
    std::lock_guard lock(stream_->mutex);
    const size_t end = std::min(last, stream_->samples.size());
    if (first >= end)
        return {};
    return {stream_->samples.begin() + static_cast<std::ptrdiff_t>(first),
            stream_->samples.begin() + static_cast<std::ptrdiff_t>(end)};
}

MonitorRecorder::Clock::time_point MonitorRecorder::Time_Of(double index) const
{
    std::lock_guard lock(stream_->mutex);
    return At_Micros(stream_->Time_Us(index));
}

size_t MonitorRecorder::Index_Of(Clock::time_point t) const
{
    std::lock_guard lock(stream_->mutex);
    const double index = std::ceil(stream_->Sample_At(Micros_Since_Epoch(t)));
    return index > 0 ? static_cast<size_t>(index) : 0;
}

double MonitorRecorder::Map_Spread_Ms() const
{
    std::lock_guard lock(stream_->mutex);
    std::vector<double> residuals;
    for (const Snapshot& s : stream_->snapshots)
        residuals.push_back(s.Origin_Us() - stream_->Origin_Us(s.sample));
    return (Percentile(residuals, 0.95) - Percentile(residuals, 0.05)) / 1000.0;
}

double MonitorRecorder::Sink_Latency_Ms() const
{
    std::lock_guard lock(stream_->mutex);
    return Percentile(stream_->sinkLatenciesMs, 0.5);
}

}  // namespace kelvo::testing_support
