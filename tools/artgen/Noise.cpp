/*
 * Provides two deterministic sources. GradientNoise is lattice noise whose shuffled 256-entry
 * table is fixed by the seed. Dice is a 64-bit counter whose steps are mixed into uniform doubles.
 * At builds one value from the four lattice corners around a point, and Fbm stacks several At
 * calls at rising frequency.
 */
#include "Noise.h"

#include <cmath>
#include <numeric>
#include <random>

namespace artgen {
namespace {

double Fade(double t)
{
    // This is 6t^5 - 15t^4 + 10t^3, which goes from 0 at 0 to 1 at 1 with a flat slope at both
    // ends, so neighbouring cells join smoothly.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

double Gradient(std::uint8_t hash, double x, double y)
{
    // The low three bits pick one of eight directions, and the result is that direction's dot
    // product with the offset to the corner.
    switch (hash & 7) {
    case 0:
        return x + y;
    case 1:
        return x - y;
    case 2:
        return -x + y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}

}  // namespace

GradientNoise::GradientNoise(std::uint32_t seed)
{
    std::array<std::uint8_t, 256> order{};
    std::iota(order.begin(), order.end(), std::uint8_t{0});
    std::mt19937 engine(seed);
    for (std::size_t i = order.size() - 1; i > 0; --i)
        std::swap(order[i], order[engine() % (i + 1)]);
    // The order is stored twice so that the nested lookups in At stay in range: the outer index
    // reaches at most 255 + 255 + 1 = 511.
    for (std::size_t i = 0; i < perm_.size(); ++i)
        perm_[i] = order[i & 255];
}

double GradientNoise::At(double x, double y) const
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    // Negative coordinates wrap as well: x = -0.5 gives fx = -1, cell 255 and dx = 0.5.
    const int xi = static_cast<int>(fx) & 255;
    const int yi = static_cast<int>(fy) & 255;
    const double dx = x - fx;
    const double dy = y - fy;
    const double u = Fade(dx);
    const double v = Fade(dy);
    auto corner = [&](int cx, int cy) { return Gradient(perm_[perm_[xi + cx] + yi + cy], dx - cx, dy - cy); };
    const double bottom = corner(0, 0) + u * (corner(1, 0) - corner(0, 0));
    const double top = corner(0, 1) + u * (corner(1, 1) - corner(0, 1));
    return 0.5 * (bottom + v * (top - bottom));
}

double GradientNoise::Fbm(double x, double y, int octaves, double gain) const
{
    double sum = 0;
    double amplitude = 1;
    double norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // The offsets keep the octaves from lining up at the origin.
        sum += amplitude * At(x + 17.3 * o, y - 9.1 * o);
        norm += amplitude;
        amplitude *= gain;
        x *= 2.03;
        y *= 2.03;
    }
    // octaves must be at least 1, because norm is the divisor. Dividing by the summed amplitudes
    // keeps the result in At's range; for example, 3 octaves at gain 0.5 divide by 1.75.
    return sum / norm;
}

Dice::Dice(std::uint32_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

double Dice::Uniform()
{
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

double Dice::Between(double low, double high)
{
    return low + (high - low) * Uniform();
}

}  // namespace artgen
