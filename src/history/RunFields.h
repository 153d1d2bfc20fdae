// The fields of a run summary as named columns: the columns of the history's
// table of runs and of the history's CSV, in one list so that the two never
// disagree.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "history/StoredRun.h"

namespace kelvo {

// Nothing (an unknown value or a figure the run has not got), a whole number,
// a real number, or a text.
using FieldValue = std::variant<std::monostate, int64_t, double, std::string>;

struct RunField {
    enum Kind : uint8_t {
        Integer,
        Single,  // a 32-bit float, held as a double
        Real,
        Text,
    };
    std::string name;     // the column of the history's table
    std::string heading;  // the column of the history's CSV, in French as the record's CSV names its own
    Kind kind;
    std::function<FieldValue(const RunSummary&)> get;
    // Given a value of the field's kind, or nothing.
    std::function<void(RunSummary&, const FieldValue&)> set;
};

// A number as a whole or a real number, whichever it was stored as; nothing
// for nothing or a text. A real number becomes a whole one towards zero;
// one that no whole number holds (beyond 64 bits, not a number) is nothing.
std::optional<int64_t> As_Whole(const FieldValue& value);
std::optional<double> As_Real(const FieldValue& value);

// A whole number that fits a T, or nothing: a file may hold any number.
template <class T>
std::optional<T> As_Whole_In(const FieldValue& value)
{
    const auto n = As_Whole(value);
    if (!n || *n < std::numeric_limits<T>::min() || *n > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(*n);
}

// Every field, the run's id first.
const std::vector<RunField>& Run_Fields();

// `value` as a CSV field: "." decimals, the shortest digits that read back the
// same number (as a float for Single), the empty field for nothing, a text
// quoted when it holds a comma, a quote or a line break.
std::string Csv_Field(const FieldValue& value, RunField::Kind kind);

}  // namespace kelvo
