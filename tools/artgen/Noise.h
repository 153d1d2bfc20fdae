// Seeded gradient noise, the raw material of the camouflage and the clouds.
// Built only from std::mt19937's raw output, whose sequence the standard fixes,
// so the same seed gives the same pictures with any compiler.
#pragma once

#include <array>
#include <cstdint>

namespace artgen {

class GradientNoise {
public:
    explicit GradientNoise(std::uint32_t seed);

    // Smooth noise, roughly in [-0.7, 0.7], period 256 in both directions.
    double At(double x, double y) const;

    // Sum of `octaves` layers, each twice as fine and half as strong.
    double Fbm(double x, double y, int octaves, double gain = 0.5) const;

private:
    std::array<std::uint8_t, 512> perm_{};
};

// A small deterministic generator for the placement of clouds, blobs and rays.
class Dice {
public:
    explicit Dice(std::uint32_t seed);
    double Uniform();  // [0, 1)
    double Between(double low, double high);

private:
    std::uint64_t state_;
};

}  // namespace artgen
