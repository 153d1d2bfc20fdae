/*
 * Measures recorded synthesiser audio. Power at a single frequency comes from Goertzel's
 * recurrence over a Hann-windowed signal, and the frequency scans are built on it. Also gives
 * loudness and finds or removes runs of exact silence. Frequencies are taken against
 * FluidSynthOutput::SampleRate.
 */
#include "support/ToneAnalysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/FluidSynthMidi.h"

namespace kelvo::testing_support {

namespace {

std::vector<double> Hann_Windowed(const std::vector<float>& signal)
{
    std::vector<double> windowed(signal.size());
    const double n = static_cast<double>(signal.size());
    for (size_t i = 0; i < signal.size(); ++i)
        windowed[i] = (0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / n)) * signal[i];
    return windowed;
}

// Goertzel's recurrence over a windowed signal.
double Goertzel_Power(const std::vector<double>& windowed, double hz)
{
    if (windowed.empty())
        return 0;
    // coeff = 2 cos(2π hz / rate) tunes the recurrence to hz, which need not be a whole bin.
    const double coeff = 2 * std::cos(2 * std::numbers::pi * hz / FluidSynthOutput::SampleRate);
    double s1 = 0, s2 = 0;
    for (double x : windowed) {
        const double s0 = x + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double n = static_cast<double>(windowed.size());
    // Dividing by n squared makes powers comparable across recordings of different lengths.
    return (s1 * s1 + s2 * s2 - coeff * s1 * s2) / (n * n);
}

}  // namespace

double PowerAt(const std::vector<float>& signal, double hz)
{
    return Goertzel_Power(Hann_Windowed(signal), hz);
}

double StrongestBetween(const std::vector<float>& signal, double fromHz, double toHz, double stepHz,
                        const std::vector<float>& reference)
{
    const std::vector<double> windowed = Hann_Windowed(signal);
    const std::vector<double> windowedReference = Hann_Windowed(reference);
    // Starting at -1e300 lets the first frequency win even when every difference is negative. An
    // empty reference adds power 0. If fromHz exceeds toHz, fromHz is returned.
    double best = fromHz, bestPower = -1e300;
    for (double f = fromHz; f <= toHz; f += stepHz) {
        const double p = Goertzel_Power(windowed, f) - Goertzel_Power(windowedReference, f);
        if (p > bestPower) {
            bestPower = p;
            best = f;
        }
    }
    return best;
}

double PeakPowerBetween(const std::vector<float>& signal, double fromHz, double toHz)
{
    const std::vector<double> windowed = Hann_Windowed(signal);
    double best = 0;
    for (double f = fromHz; f <= toHz; f += 0.5)
        best = std::max(best, Goertzel_Power(windowed, f));
    return best;
}

double Rms(const std::vector<float>& signal)
{
    if (signal.empty())
        return 0;
    double sum = 0;
    for (float x : signal)
        sum += static_cast<double>(x) * x;
    return std::sqrt(sum / static_cast<double>(signal.size()));
}

std::vector<float> Minus(const std::vector<float>& a, const std::vector<float>& b)
{
    // The result has a's length, so b must be at least as long.
    std::vector<float> d(a.size());
    for (size_t i = 0; i < d.size(); ++i)
        d[i] = a[i] - b[i];
    return d;
}

int Count_Gaps(const std::vector<float>& signal, int minSamples)
{
    int gaps = 0, zeros = 0;
    for (float x : signal) {
        zeros = x == 0.0f ? zeros + 1 : 0;
        // A run counts once, when it reaches minSamples: 20 zeros with minSamples 8 make one gap.
        if (zeros == minSamples)
            ++gaps;
    }
    return gaps;
}

std::vector<float> Without_Gaps(const std::vector<float>& signal, int minSamples)
{
    std::vector<float> kept;
    kept.reserve(signal.size());
    size_t i = 0;
    while (i < signal.size()) {
        size_t end = i;
        while (end < signal.size() && signal[end] == 0.0f)
            ++end;
        // Runs shorter than minSamples are kept, and the sample that ends a run is kept before the
        // scan resumes after it. For example, [1, 0, 0, 2] keeps all four.
        if (end - i < static_cast<size_t>(minSamples))
            kept.insert(kept.end(), signal.begin() + static_cast<std::ptrdiff_t>(i),
                        signal.begin() + static_cast<std::ptrdiff_t>(end));
        if (end < signal.size())
            kept.push_back(signal[end]);
        i = end + 1;
    }
    return kept;
}

std::optional<size_t> First_Above(const std::vector<float>& signal, float threshold, size_t from)
{
    for (size_t i = from; i < signal.size(); ++i)
        if (std::fabs(signal[i]) > threshold)
            return i;
    return std::nullopt;
}

}  // namespace kelvo::testing_support
