/*
 * Builds the two CSV texts as strings. Record_Csv walks a TestRecord row by row up to Last_Row and
 * formats each cell by its stored type through Csv_Field. History_Csv writes one line per
 * RunSummary from the fields of Run_Fields().
 */
#include "history/HistoryCsv.h"

#include <algorithm>

#include "history/RunFields.h"

namespace kelvo {

namespace {

// The names after "ligne" must stay in the order of the record's columns from 0 on, the order
// Record_Csv writes them in.
constexpr const char* RecordHeader =
    "ligne,temps_ms,inclinaison_indicateur_1,hauteur_indicateur_1,hauteur_indicateur_2,position_indicateur_3,"
    "son_repondu,bouton_presse,reaction_ms_ou_ligne_de_reponse,memoire,nouvelle_etape";

std::string Cell_Field(const TestRecord& record, int column, int row)
{
    const double v = record.Get(column, row);
    switch (record.Type(column, row)) {
    case CellType::Blank:
        return {};
    case CellType::Int16:
    case CellType::Int32:
        // Integer cells are cast to int64_t before formatting, so a stored 12.0 is written "12".
        return Csv_Field(static_cast<int64_t>(v), RunField::Integer);
    case CellType::Single:
        return Csv_Field(v, RunField::Single);
    case CellType::Double:
        // Double leaves the switch and gets the Real format below.
        break;
    }
    return Csv_Field(v, RunField::Real);
}

int Last_Row(const TestRecord& record)
{
    // Clamping keeps at least row 1, so a SampleIndex of 0 still writes one line. Any non-blank
    // cell above that row, such as one in row 45 when SampleIndex is 40, extends the export to it.
    int last = std::clamp(record.SampleIndex, 1, TestRecord::Rows);
    for (int row = TestRecord::Rows; row > last; --row)
        for (int column = 0; column < TestRecord::Columns; ++column)
            if (record.Type(column, row) != CellType::Blank)
                return row;
    return last;
}

}  // namespace

std::string Record_Csv(const TestRecord& record)
{
    std::string csv = std::string(RecordHeader) + "\r\n";
    const int last = Last_Row(record);
    csv.reserve(static_cast<size_t>(last) * 48);
    for (int row = 1; row <= last; ++row) {
        csv += std::to_string(row);
        for (int column = 0; column < TestRecord::Columns; ++column) {
            csv += ',';
            csv += Cell_Field(record, column, row);
        }
        csv += "\r\n";
    }
    return csv;
}

std::string History_Csv(const std::vector<RunSummary>& runs)
{
    const std::vector<RunField>& fields = Run_Fields();
    std::string csv;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i)
            csv += ',';
        csv += fields[i].heading;
    }
    csv += "\r\n";
    // An empty list gives the header line alone.
    for (const RunSummary& run : runs) {
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i)
                csv += ',';
            csv += Csv_Field(fields[i].get(run), fields[i].kind);
        }
        csv += "\r\n";
    }
    return csv;
}

}  // namespace kelvo
