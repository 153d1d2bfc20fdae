#include "common/FrenchNumber.h"

#include <charconv>
#include <cmath>

namespace kelvo {

namespace {

constexpr const char* Minus = "\u2212";
constexpr const char* Nbsp = "\u00a0";
// A whole part of this many digits or more is grouped by three.
constexpr size_t GroupFrom = 5;

std::string Grouped(const std::string& digits)
{
    if (digits.size() < GroupFrom)
        return digits;
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += Nbsp;
        text += digits[i];
    }
    return text;
}

// The magnitude of `value` at `places`, and whether it is 0 once rounded.
std::string Magnitude(double value, int places, bool& zero)
{
    char buffer[400];
    // std::to_chars ignores the C locale: the point is a point here.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, places);
    const std::string text(buffer, end.ptr);
    zero = text.find_first_not_of("0.") == std::string::npos;
    const size_t point = text.find('.');
    if (point == std::string::npos)
        return Grouped(text);
    return Grouped(text.substr(0, point)) + "," + text.substr(point + 1);
}

}  // namespace

int Places(Quantity quantity)
{
    switch (quantity) {
    case Quantity::SpeedIndex:
        return 3;
    case Quantity::PrecisionIndex:
    case Quantity::StepSeconds:
        return 1;
    case Quantity::Milliseconds:
    case Quantity::Percent:
    case Quantity::Sensitivity:
    case Quantity::Count:
        return 0;
    }
    return 0;
}

std::string French_Number(double value, int places)
{
    if (!std::isfinite(value))
        return "\u2014";
    bool zero = false;
    const std::string magnitude = Magnitude(value, places, zero);
    return (value < 0 && !zero ? Minus : "") + magnitude;
}

std::string French_Number(double value, Quantity quantity)
{
    return French_Number(value, Places(quantity));
}

std::string French_Signed(double value, Quantity quantity)
{
    if (!std::isfinite(value))
        return "\u2014";
    bool zero = false;
    const std::string magnitude = Magnitude(value, Places(quantity), zero);
    if (zero)
        return magnitude;
    return (value < 0 ? Minus : "+") + magnitude;
}

int Step_Places(double step)
{
    if (!(step > 0) || !std::isfinite(step))
        return 0;
    // A little below the power, so that 0.1 held as 0.1000000000000000055 gives 1.
    const int places = static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    return places > 0 ? places : 0;
}

}  // namespace kelvo
