// Time as the program counts it: milliseconds since some fixed moment, as a
// 32-bit count that wraps around (about every 49.7 days). Only differences of
// two counts mean anything: take them with TickDiff, which stays right across
// a wrap-around as long as the two are less than 24.8 days apart.
#pragma once

#include <cstdint>

namespace kelvo {

// A reading of the millisecond clock.
using TickCount = uint32_t;

// later - earlier in milliseconds, right across a wrap-around of the count.
inline int32_t TickDiff(TickCount later, TickCount earlier)
{
    return static_cast<int32_t>(later - earlier);
}

}  // namespace kelvo
