// The figures the benchmarks and the sound tests print of a set of timings.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kelvo::testing_support {

// The value at fraction `p` of `values` in ascending order (0: the least,
// 0.5: the median, 1: the greatest), at rank p × (n − 1) rounded down; 0 when
// there are none.
inline double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    const auto nth = values.begin() + static_cast<std::ptrdiff_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), nth, values.end());
    return *nth;
}

}  // namespace kelvo::testing_support
