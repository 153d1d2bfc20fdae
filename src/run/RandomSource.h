// Where the test draws its random material: the memory tasks, the deflections
// of the indicators and the tones. Every draw is a single Next(), used as
// Int(k x u) + offset, so a scripted source can steer a whole test.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace kelvo {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Starts a new sequence; the test set-up calls it once per test.
    virtual void Seed() = 0;
    // Uniform in [0, 1).
    virtual double Next() = 0;
};

// The program's generator: a 64-bit Mersenne twister, seeded from the clock
// at each Seed() so that two tests never draw the same material. Given a fixed
// seed it repeats the same sequence at every Seed(), for the benchmarks.
class ClockSeededRandom final : public RandomSource {
public:
    ClockSeededRandom() = default;
    explicit ClockSeededRandom(uint64_t fixedSeed) : fixedSeed_(fixedSeed) {}

    void Seed() override;
    double Next() override;

private:
    std::optional<uint64_t> fixedSeed_;
    std::mt19937_64 engine_;
};

}  // namespace kelvo
