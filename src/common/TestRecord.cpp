/*
 * Holds a run's grid of cells in one flat vector of Columns × Rows, with rows counted from 1. Each
 * cell keeps its value as a double together with the type it was set with, so Text writes it back
 * through the Number_To_Text overload of that type. Reads outside the grid give 0 or Blank, and
 * writes outside it are ignored.
 */
#include "common/TestRecord.h"

#include <algorithm>

#include "common/NumberText.h"

namespace kelvo {

TestRecord::TestRecord() : cells_(static_cast<size_t>(Columns) * Rows) {}

bool TestRecord::InRange(int column, int row)
{
    return column >= 0 && column < Columns && row >= 1 && row <= Rows;
}

static size_t IndexOf(int column, int row)
{
    // The layout is row by row: row 1, column 0 is index 0, and row 2, column 0 is index Columns.
    return static_cast<size_t>(row - 1) * TestRecord::Columns + static_cast<size_t>(column);
}

double TestRecord::Get(int column, int row) const
{
    return InRange(column, row) ? cells_[IndexOf(column, row)].value : 0.0;
}

CellType TestRecord::Type(int column, int row) const
{
    return InRange(column, row) ? cells_[IndexOf(column, row)].type : CellType::Blank;
}

void TestRecord::Set(int column, int row, CellType type, double value)
{
    if (!InRange(column, row))
        return;
    cells_[IndexOf(column, row)] = {value, type};
}

void TestRecord::SetInt16(int column, int row, int16_t value)
{
    Set(column, row, CellType::Int16, value);
}
void TestRecord::SetInt32(int column, int row, int32_t value)
{
    Set(column, row, CellType::Int32, value);
}
void TestRecord::SetSingle(int column, int row, float value)
{
    Set(column, row, CellType::Single, value);
}
void TestRecord::SetDouble(int column, int row, double value)
{
    Set(column, row, CellType::Double, value);
}

std::string TestRecord::Text(int column, int row) const
{
    const double v = Get(column, row);
    switch (Type(column, row)) {
    case CellType::Blank:
        // A cell never set is written as an Int16 zero, " 0".
        return Number_To_Text(int16_t{0});
    case CellType::Int16:
        return Number_To_Text(static_cast<int16_t>(v));
    case CellType::Int32:
        return Number_To_Text(static_cast<int32_t>(v));
    case CellType::Single:
        return Number_To_Text(static_cast<float>(v));
    case CellType::Double:
        break;
    }
    return Number_To_Text(v);
}

void TestRecord::Clear()
{
    // Every cell returns to the default Cell, as a new record has.
    std::fill(cells_.begin(), cells_.end(), Cell{});
}

bool TestRecord::IsBlank() const
{
    // Only the values are checked, so a cell set to 0 of any type counts as blank.
    return std::all_of(cells_.begin(), cells_.end(), [](const Cell& c) { return c.value == 0; });
}

}  // namespace kelvo
