// Kelvo's own numbers, as its texts write them (the details, Progression,
// practice, tooltips, the reports' added lines): a decimal comma, the same
// number of places for the same quantity, a true minus sign, and the digits
// of a whole part of five digits or more grouped by three with a no-break
// space ("56 839"). The results' captions keep their own form
// (Number_To_Text); files for other programs keep a point.
#pragma once

#include <string>

namespace kelvo {

// What a number measures, which sets its places.
enum class Quantity {
    SpeedIndex,      // "0,916"
    PrecisionIndex,  // "12,3"
    Milliseconds,    // "412"
    Percent,         // "23"
    StepSeconds,     // a step's length, "2,0"
    Sensitivity,     // "10"
    Count,           // "34"
};

// The places `quantity` is written with: the one table of them.
int Places(Quantity quantity);

// `value` with `places` decimals after a comma; no sign for 0, whatever
// rounded to it. NaN and infinities give "—".
std::string French_Number(double value, int places);
std::string French_Number(double value, Quantity quantity);

// The same with its sign always in front of a value other than 0: "+21",
// "−5", "0".
std::string French_Signed(double value, Quantity quantity);

// The places that show every label of an axis whose labels are `step` apart
// (a step of 1, 2 or 5 times a power of ten): 0 for 50, 1 for 0.5.
int Step_Places(double step);

}  // namespace kelvo
