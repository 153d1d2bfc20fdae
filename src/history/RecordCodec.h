// A test record as bytes, bit for bit: the row cursor, the type of every cell
// and the value of every cell that is not blank, compressed with zlib.
//
// Layout before compression, little-endian: SampleIndex (4 bytes); then, column
// by column and row by row, one byte per cell giving its CellType; then the
// values of the cells that are not blank, in the same order, each at the width
// of its type (2, 4, 4 or 8 bytes). Column by column keeps alike values
// together, which is what makes the record small once compressed. The stored
// form is the length before compression (4 bytes) followed by the zlib stream.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/CueList.h"
#include "common/TestRecord.h"

namespace kelvo {

// The format the history notes beside each stored record.
inline constexpr int RecordFormat = 1;

std::string Encode_Record(const TestRecord& record);

// Fills `record` from bytes made by Encode_Record. False, with `record`
// cleared, when the bytes are damaged: a bad stream or length, a cell type out
// of range, too few or too many values.
bool Decode_Record(std::string_view bytes, TestRecord& record);

// The same cells, of the same types, with the same bits, and the same cursor.
bool Same_Record(const TestRecord& a, const TestRecord& b);

// The format the history notes beside each stored cue list.
inline constexpr int CueFormat = 1;

// A cue list as bytes, little-endian: the counts of tones, flashes and
// numbers (4 bytes each), then each tone's time (4) and type (2), each
// flash's time (4) and whether it was the memorised pattern (1), each
// number's time (4).
std::string Encode_Cues(const CueList& cues);
// The list Encode_Cues made `bytes` of; nothing when they are cut short, too
// long, or a flash's mark is neither 0 nor 1.
std::optional<CueList> Decode_Cues(std::string_view bytes);

}  // namespace kelvo
