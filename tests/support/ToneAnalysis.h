// What a recording of the synthesiser holds: the power at a frequency, the
// loudness, the first sound. Mono signals at the synthesiser's rate.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace kelvo::testing_support {

// Power of `signal` at `hz` under a Hann window (Goertzel).
double PowerAt(const std::vector<float>& signal, double hz);

// The frequency, on a grid of `stepHz`, where `signal` has the most power
// more than `reference` has (pass an empty reference for the plain power).
double StrongestBetween(const std::vector<float>& signal, double fromHz, double toHz, double stepHz,
                        const std::vector<float>& reference = {});

// The highest power of `signal` between two frequencies, on a 0.5 Hz grid.
double PeakPowerBetween(const std::vector<float>& signal, double fromHz, double toHz);

double Rms(const std::vector<float>& signal);

// a - b, sample by sample. REQUIRES: the same length.
std::vector<float> Minus(const std::vector<float>& a, const std::vector<float>& b);

// How many times the sound breaks off for `minSamples` or more samples of
// exact silence: a player that was late to fill the sound card's buffer.
// (Shorter runs are a waveform's own crossings at zero.)
int Count_Gaps(const std::vector<float>& signal, int minSamples = 8);

// `signal` with those gaps taken out.
std::vector<float> Without_Gaps(const std::vector<float>& signal, int minSamples = 8);

// The index of the first sample from `from` on whose magnitude exceeds `threshold`.
std::optional<size_t> First_Above(const std::vector<float>& signal, float threshold, size_t from = 0);

}  // namespace kelvo::testing_support
