#include "run/RandomSource.h"

#include <chrono>

namespace kelvo {

void ClockSeededRandom::Seed()
{
    if (fixedSeed_) {
        engine_.seed(*fixedSeed_);
        return;
    }
    // The finest clock there is: two tests started within the same millisecond
    // still get different material.
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seq{static_cast<uint32_t>(ticks), static_cast<uint32_t>(static_cast<uint64_t>(ticks) >> 32)};
    engine_.seed(seq);
}

double ClockSeededRandom::Next()
{
    // The top 53 bits as a fraction: exactly representable, never 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace kelvo
