// The record of one test: 10 columns by 6200 rows of tagged numeric cells,
// one row per 30-ms slot of the run. See the column list in the engine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

enum class CellType : uint8_t { Blank, Int16, Int32, Single, Double };

class TestRecord {
public:
    static constexpr int Columns = 10;  // 0 .. 9
    static constexpr int Rows = 6200;   // 1 .. 6200

    TestRecord();

    // The cell's value; a blank cell, or one outside the table, reads 0.
    double Get(int column, int row) const;
    CellType Type(int column, int row) const;

    // Writes outside the table are dropped.
    void SetInt16(int column, int row, int16_t value);
    void SetInt32(int column, int row, int32_t value);
    void SetSingle(int column, int row, float value);
    void SetDouble(int column, int row, double value);

    // The cell as the results print it: Number_To_Text of its own type, so whole
    // numbers have no decimals. A blank cell prints as " 0".
    std::string Text(int column, int row) const;

    // Every cell blank again.
    void Clear();
    bool IsBlank() const;

private:
    struct Cell {
        double value = 0;
        CellType type = CellType::Blank;
    };
    static bool InRange(int column, int row);
    void Set(int column, int row, CellType type, double value);

    std::vector<Cell> cells_;  // row-major: one row is ten consecutive cells
};

}  // namespace kelvo
