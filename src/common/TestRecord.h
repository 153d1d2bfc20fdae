// The record of one test: 10 columns by 6200 rows of tagged numeric cells,
// one row per 30-ms slot of the run, and the row cursor SampleIndex. With the
// run's RunTiming, it is what a test hands to its results.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

enum class CellType : uint8_t { Blank, Int16, Int32, Single, Double };

// The columns. All but MemoryColumn are time series, one row per 30-ms slot.
enum RecordColumn : int {
    TimeColumn = 0,      // ms since the run start, at every sample
    TiltColumn = 1,      // Indic1Tilt after the sample's reading of the commands
    Height1Column = 2,   // Indic1Height
    Height2Column = 3,   // Indic2Height
    Offset3Column = 4,   // Indic3Offset
    ToneColumn = 5,      // type of the tone answered at this row (1 high, 2 low)
    PressColumn = 6,     // button that began a press at this row, as FireButton
    ReactionColumn = 7,  // at an answer row the reaction time; at a tone's own row the row of its answer
    MemoryColumn = 8,    // the memory tasks, rows 1 to 10 below
    StepMarkColumn = 9,  // 1: a 2-second step ended here
};

// The indicator curves are columns 1 to 4, in the order of `variable` 1..4.
constexpr int IndicatorColumn(int variable)
{
    return TiltColumn + variable - 1;
}

// Rows of MemoryColumn.
enum MemoryRow : int {
    FirstNumberRow = 1,       // rows 1 to 4: the numbers to memorise
    AppearanceRow = 5,        // how many times the memorised pattern appeared
    FirstTypedNumberRow = 6,  // rows 6 to 9: the numbers as typed
    TypedCountRow = 10,       // the appearances as typed
};

class TestRecord {
public:
    static constexpr int Columns = 10;    // 0 .. 9
    static constexpr int Rows = 6200;     // 1 .. 6200
    static constexpr int32_t RowMs = 30;  // the length of the slot a row holds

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

    // Every cell blank again; the row cursor stays.
    void Clear();
    bool IsBlank() const;

    // The row that the next sample writes: 1 at the test set-up, then the
    // 30-ms slot of the last sample. At the end of a run, its length in rows.
    int32_t SampleIndex = 0;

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
