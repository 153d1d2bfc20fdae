// The one way a number becomes text, in captions and in the settings file.
//
// A blank in front of a value of zero or more, a minus sign in front of a
// negative one; "." as decimal separator whatever the locale; no zero before
// the point for values strictly between -1 and 1; at most 7 significant digits
// for a float and 15 for a double; no trailing zeros and no trailing point.
// Very large or very small magnitudes use the exponent form " 1E+15", " 1.5E-07".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo {

std::string Number_To_Text(int16_t value);
std::string Number_To_Text(int32_t value);
std::string Number_To_Text(float value);
std::string Number_To_Text(double value);

// Number_To_Text without the blank in front of a value of zero or more: a
// number within a sentence or a table cell ("12", ".35", "-.05").
std::string Number_To_Bare_Text(int16_t value);
std::string Number_To_Bare_Text(int32_t value);
std::string Number_To_Bare_Text(float value);
std::string Number_To_Bare_Text(double value);

// The value of a number written by Number_To_Text, by hand, or in a French
// locale's form (" 7,00000"): blanks around it, an optional sign, "." or a
// single "," as decimal separator, an optional exponent. Nothing when the text
// is no finite number. Independent of the C locale.
std::optional<double> Text_To_Number(std::string_view text);

}  // namespace kelvo
