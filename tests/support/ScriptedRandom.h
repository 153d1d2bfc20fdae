// A random source that plays a script, for the tests: the listed values in
// order, then whatever `then` gives. Every value must lie in [0, 1).
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "run/RandomSource.h"

namespace kelvo {

class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(
        std::vector<double> script = {}, std::function<double()> then = [] { return 0.99; })
        : script_(std::move(script)), then_(std::move(then))
    {
    }

    // The u that makes Int(k x u) + offset give `value`.
    static double For(int value, double k, int offset = 0)
    {
        const double low = (value - offset) / k;
        const double high = std::min((value - offset + 1) / k, 1.0);
        return (low + high) / 2;
    }

    double Next() override
    {
        ++draws;
        return draws <= script_.size() ? script_[draws - 1] : then_();
    }

    void Append(double u) { script_.push_back(u); }
    size_t Remaining() const { return draws < script_.size() ? script_.size() - draws : 0; }

    size_t draws = 0;

private:
    std::vector<double> script_;
    std::function<double()> then_;
};

}  // namespace kelvo
