// The CSV exports: a run's raw record and the whole history. UTF-8, fields
// separated by commas, "." as the decimal separator whatever the locale, one
// header line naming the columns, lines ended by CR LF as RFC 4180 has them.
#pragma once

#include <string>
#include <vector>

#include "common/TestRecord.h"
#include "history/StoredRun.h"

namespace kelvo {

// One line per 30-ms row, from row 1 to the last row the run reached (its
// SampleIndex, or the last row written when that is further): the row number,
// then the ten columns of the record. A blank cell is an empty field; a value
// has the shortest digits that read back the same number of its type.
std::string Record_Csv(const TestRecord& record);

// One line per run, in the order given, with every field of Run_Fields()
// under its French heading.
std::string History_Csv(const std::vector<RunSummary>& runs);

}  // namespace kelvo
