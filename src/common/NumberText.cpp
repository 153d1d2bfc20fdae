#include "common/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>

namespace kelvo {

namespace {

std::string Signed(bool negative, std::string digits)
{
    return (negative ? "-" : " ") + digits;
}

std::string WholeNumber(int64_t value)
{
    const bool negative = value < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return Signed(negative, std::to_string(magnitude));
}

void DropTrailingZeros(std::string& s)
{
    if (s.find('.') == std::string::npos)
        return;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
}

// `digits` significant digits: 7 for a float, 15 for a double.
std::string RealNumber(double value, int digits)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Inf" : " Inf";
    const bool negative = std::signbit(value) && value != 0;
    const double magnitude = std::fabs(value);
    if (magnitude == 0)
        return " 0";

    // Round to the wanted significant digits first: the exponent is that of the
    // rounded value (9.9999999 as a float is 10).
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, magnitude);
    char* e = std::strchr(buffer, 'e');
    const int exponent = std::atoi(e + 1);

    std::string text;
    if (exponent >= digits || exponent < -4) {
        std::string mantissa(buffer, static_cast<size_t>(e - buffer));
        DropTrailingZeros(mantissa);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        text = mantissa + exp;
    } else {
        std::snprintf(buffer, sizeof buffer, "%.*f", digits - 1 - exponent, magnitude);
        text = buffer;
        DropTrailingZeros(text);
        if (text.size() > 1 && text[0] == '0' && text[1] == '.')
            text.erase(0, 1);
    }
    return Signed(negative, text);
}

}  // namespace

std::string Number_To_Text(int16_t value) { return WholeNumber(value); }
std::string Number_To_Text(int32_t value) { return WholeNumber(value); }
std::string Number_To_Text(float value) { return RealNumber(value, 7); }
std::string Number_To_Text(double value) { return RealNumber(value, 15); }

}  // namespace kelvo
