/*
 * Turns whole and real numbers into the text form of captions and the settings file, and reads
 * such text back. Whole numbers go through WholeNumber; reals go through RealNumber, which rounds
 * to a number of significant digits with std::to_chars and then chooses the fixed or exponent form
 * from the rounded exponent. Signed puts the blank or the minus in front, and the Bare variants
 * take the blank away again. Text_To_Number trims blanks, takes one sign, turns a lone comma into
 * a point and parses with std::from_chars, so no step depends on the C locale.
 */
#include "common/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace kelvo {

namespace {

std::string Signed(bool negative, std::string digits)
{
    return (negative ? "-" : " ") + digits;
}

std::string WholeNumber(int64_t value)
{
    const bool negative = value < 0;
    // The negation is done in unsigned arithmetic, so even the most negative value gets its
    // magnitude without signed overflow.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return Signed(negative, std::to_string(magnitude));
}

void DropTrailingZeros(std::string& s)
{
    // Without a point, the zeros belong to the whole number: "100" must stay "100".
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
    // -0.0 counts as not negative, and any zero returns " 0" just below.
    const bool negative = std::signbit(value) && value != 0;
    const double magnitude = std::fabs(value);
    if (magnitude == 0)
        return " 0";

    // Round to the wanted significant digits first: the exponent is that of the
    // rounded value (9.9999999 as a float is 10). std::to_chars ignores the C
    // locale, so the point stays a point on a French desktop.
    char buffer[64];
    // digits - 1 places after the point gives `digits` significant digits. For example, 9.9999999
    // as a float with 7 digits gives "1.000000e+01", so the exponent read is 1.
    const auto sci = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                                   digits - 1);
    const std::string_view scientific(buffer, static_cast<size_t>(sci.ptr - buffer));
    const size_t e = scientific.find('e');
    int exponent = 0;
    const char* expBegin = scientific.data() + e + 1;
    if (*expBegin == '+')
        ++expBegin;
    // std::from_chars takes the "-" of a negative exponent itself: "-05" gives -5.
    std::from_chars(expBegin, sci.ptr, exponent);

    std::string text;
    // Example: a double of 1e15 has exponent 15 >= 15 and gives " 1E+15"; 1.5e-7 has exponent -7 <
    // -4 and gives " 1.5E-07", with the exponent padded to two digits.
    if (exponent >= digits || exponent < -4) {
        std::string mantissa(scientific.substr(0, e));
        DropTrailingZeros(mantissa);
        const std::string expDigits = std::to_string(std::abs(exponent));
        text = mantissa + "E" + (exponent < 0 ? "-" : "+") + (expDigits.size() < 2 ? "0" : "") + expDigits;
    } else {
        // digits - 1 - exponent places keeps the same significant digits. For 0.35 as a double,
        // the exponent is -1 and 15 places give "0.350000000000000", then "0.35" once the zeros
        // are dropped.
        const auto fixed = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed,
                                         digits - 1 - exponent);
        text.assign(buffer, fixed.ptr);
        DropTrailingZeros(text);
        // Only a value below 1 starts with "0.", so "0.35" becomes ".35" while "10.5" is
        // untouched.
        if (text.size() > 1 && text[0] == '0' && text[1] == '.')
            text.erase(0, 1);
    }
    return Signed(negative, text);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

std::optional<double> Text_To_Number(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A second sign, as in "--5" or "+-5", is refused, since std::from_chars would otherwise
    // accept the "-".
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return std::nullopt;

    // A single comma is a decimal comma, as a French locale writes " 7,00000".
    std::string digits(text);
    // Only a text with no point and exactly one comma is changed. "1,234.5" or "1,2,3" keep their
    // commas and fail below, because parsing stops at the comma.
    if (digits.find('.') == std::string::npos && std::count(digits.begin(), digits.end(), ',') == 1)
        digits[digits.find(',')] = '.';

    double value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value, std::chars_format::general);
    // Trailing characters, an out-of-range value, and "inf" or "nan" all give nothing.
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::string Number_To_Text(int16_t value)
{
    return WholeNumber(value);
}
std::string Number_To_Text(int32_t value)
{
    return WholeNumber(value);
}
std::string Number_To_Text(float value)
{
    // The float is widened to double, and 7 significant digits hide the widening: 0.1f, held as
    // 0.10000000149..., gives " .1".
    return RealNumber(value, 7);
}
std::string Number_To_Text(double value)
{
    return RealNumber(value, 15);
}

namespace {

std::string Without_Blank(std::string text)
{
    // Only the one leading blank goes; a negative value keeps its "-".
    if (text.starts_with(' '))
        text.erase(0, 1);
    return text;
}

}  // namespace

std::string Number_To_Bare_Text(int16_t value)
{
    return Without_Blank(Number_To_Text(value));
}
std::string Number_To_Bare_Text(int32_t value)
{
    return Without_Blank(Number_To_Text(value));
}
std::string Number_To_Bare_Text(float value)
{
    return Without_Blank(Number_To_Text(value));
}
std::string Number_To_Bare_Text(double value)
{
    return Without_Blank(Number_To_Text(value));
}

}  // namespace kelvo
