// The two roundings the results use: to the nearest value with halves going to
// the even neighbour, as the index captions and the integer conversions expect.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace kelvo {

// `value` rounded to `decimals` places, a half going to the even neighbour.
// The scaling is done in double precision, so a float argument is scaled
// exactly and its halves are seen as halves.
inline double Round_Half_Even(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale;
}

// A real converted to a 32-bit integer variable: nearest value, halves to the
// even one; values out of range saturate instead of wrapping.
inline int32_t To_Int32(double value)
{
    if (std::isnan(value))
        return 0;
    const double r = std::nearbyint(value);
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

}  // namespace kelvo
