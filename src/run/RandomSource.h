// Where the test draws its random material: the memory tasks, the deflections
// of the indicators and the tones. Every draw is a single Next(), used as
// Int(k x u) + offset, so a scripted source can steer a whole test.
//
// A test draws from a source of its own, seeded by whoever builds it: the
// program seeds each test's from the clock (app/Navigation.h), a benchmark
// or a test from a fixed seed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>

namespace kelvo {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform in [0, 1).
    virtual double Next() = 0;
};

// The program's generator: a 64-bit Mersenne twister. The same seed gives the
// same sequence.
class MersenneRandom final : public RandomSource {
public:
    explicit MersenneRandom(uint64_t seed) : engine_(seed) {}
    double Next() override;

private:
    std::mt19937_64 engine_;
};

// Makes the source of each new test.
using RandomSourceFactory = std::function<std::unique_ptr<RandomSource>()>;

}  // namespace kelvo
