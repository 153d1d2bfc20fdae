/*
 * Turns a TestRecord into its compressed byte form and back, and does the same for a CueList as
 * plain uncompressed bytes. Encoding writes the cursor, then a type byte for every cell, then the
 * value of each cell that is not blank, all through Put; zlib then compresses the result. Decoding
 * inflates the stream and passes the raw bytes to Decode_Raw, which walks the same cells through
 * Every_Cell while a Reader takes each value. Both directions rely on Every_Cell giving one fixed
 * order, so that types and values line up.
 */
#include "history/RecordCodec.h"

#include <zlib.h>

#include <bit>
#include <cstdint>
#include <cstring>

namespace kelvo {

namespace {

constexpr size_t Cells = static_cast<size_t>(TestRecord::Columns) * TestRecord::Rows;
// This is the raw size when every cell is a Double, and no encoded record is longer. A stored
// length above it is refused before anything is allocated.
constexpr size_t LargestRaw = 4 + Cells + Cells * sizeof(double);

template <class T>
void Put(std::string& out, T value)
{
    // The value's bytes are copied as they lie in memory, which matches the stored little-endian
    // order only on a little-endian machine.
    static_assert(std::endian::native == std::endian::little, "the stored form is little-endian");
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    template <class T>
    bool Take(T& value)
    {
        // at_ never passes the size, so the subtraction cannot wrap. A short read leaves at_ where
        // it was.
        if (bytes_.size() - at_ < sizeof(T))
            return false;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

template <class Cell>
void Every_Cell(Cell&& cell)
{
    // Columns run in the outer loop and rows from 1 to Rows in the inner one. Type bytes and
    // values are both written and read in this order.
    for (int column = 0; column < TestRecord::Columns; ++column)
        for (int row = 1; row <= TestRecord::Rows; ++row)
            cell(column, row);
}

bool Read_Value(Reader& in, TestRecord& record, int column, int row, CellType type)
{
    switch (type) {
    case CellType::Blank:
        return true;
    case CellType::Int16: {
        int16_t v = 0;
        // The setter runs only when there was a value to take; the comma then makes the whole
        // expression true.
        return in.Take(v) && (record.SetInt16(column, row, v), true);
    }
    case CellType::Int32: {
        int32_t v = 0;
        return in.Take(v) && (record.SetInt32(column, row, v), true);
    }
    case CellType::Single: {
        float v = 0;
        return in.Take(v) && (record.SetSingle(column, row, v), true);
    }
    case CellType::Double: {
        double v = 0;
        return in.Take(v) && (record.SetDouble(column, row, v), true);
    }
    }
    // Only a type byte past the last CellType reaches this line, and Decode_Raw refuses such a
    // byte before calling.
    return false;
}

bool Decode_Raw(std::string_view raw, TestRecord& record)
{
    Reader in(raw);
    int32_t sampleIndex = 0;
    // The 4-byte cursor and one type byte per cell must all be present before any type is read.
    if (!in.Take(sampleIndex) || raw.size() < 4 + Cells)
        return false;
    // Values start right after the type bytes and are read by their own Reader.
    Reader values(raw.substr(4 + Cells));
    const char* types = raw.data() + 4;
    bool ok = true;
    size_t at = 0;
    Every_Cell([&](int column, int row) {
        const auto type = static_cast<uint8_t>(types[at++]);
        // Once one cell fails, ok stays false and the short-circuit stops any further read.
        ok = ok && type <= static_cast<uint8_t>(CellType::Double) &&
             Read_Value(values, record, column, row, static_cast<CellType>(type));
    });
    // Values left over after the last cell mean the types and the values disagree, so the record
    // is refused.
    if (!ok || !values.AtEnd())
        return false;
    // The cursor is set only on success. On failure, Decode_Record clears whatever was partly
    // filled.
    record.SampleIndex = sampleIndex;
    return true;
}

}  // namespace

std::string Encode_Record(const TestRecord& record)
{
    std::string raw;
    // Reserving the largest raw size means none of the appends reallocates.
    raw.reserve(LargestRaw);
    Put(raw, record.SampleIndex);
    Every_Cell([&](int column, int row) { raw.push_back(static_cast<char>(record.Type(column, row))); });
    Every_Cell([&](int column, int row) {
        const double v = record.Get(column, row);
        switch (record.Type(column, row)) {
        case CellType::Blank:
            break;
        case CellType::Int16:
            Put(raw, static_cast<int16_t>(v));
            break;
        case CellType::Int32:
            Put(raw, static_cast<int32_t>(v));
            break;
        case CellType::Single:
            Put(raw, static_cast<float>(v));
            break;
        case CellType::Double:
            Put(raw, v);
            break;
        }
    });

    // compressBound is the most zlib can need for this input. packedSize comes back as the size
    // actually written after the 4-byte length.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string stored(4 + packedSize, '\0');
    const int rc = compress2(reinterpret_cast<Bytef*>(stored.data() + 4), &packedSize,
                             reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 6);
    // A compression failure gives the empty string.
    if (rc != Z_OK)
        return {};
    const auto rawSize = static_cast<uint32_t>(raw.size());
    std::memcpy(stored.data(), &rawSize, 4);
    stored.resize(4 + packedSize);
    return stored;
}

bool Decode_Record(std::string_view bytes, TestRecord& record)
{
    // The record is cleared here and again on failure, so a false return always leaves an empty
    // record with cursor 0.
    record.Clear();
    record.SampleIndex = 0;
    Reader in(bytes);
    uint32_t rawSize = 0;
    // Fewer than 4 bytes, or a length no record can have, fails before any buffer is sized by it.
    if (!in.Take(rawSize) || rawSize > LargestRaw)
        return false;
    std::string raw(rawSize, '\0');
    uLongf unpacked = rawSize;
    uLong packed = static_cast<uLong>(bytes.size() - 4);
    const int rc = uncompress2(reinterpret_cast<Bytef*>(raw.data()), &unpacked,
                               reinterpret_cast<const Bytef*>(bytes.data() + 4), &packed);
    // The stream must inflate to exactly the stated length and use every byte after the length
    // field, so trailing bytes are refused.
    if (rc == Z_OK && unpacked == rawSize && packed == bytes.size() - 4 && Decode_Raw(raw, record))
        return true;
    record.Clear();
    record.SampleIndex = 0;
    return false;
}

bool Same_Record(const TestRecord& a, const TestRecord& b)
{
    if (a.SampleIndex != b.SampleIndex)
        return false;
    bool same = true;
    Every_Cell([&](int column, int row) {
        const double x = a.Get(column, row);
        const double y = b.Get(column, row);
        // The bits are compared, not the values: 0.0 and -0.0 differ, while two NaNs with the same
        // bits match.
        same = same && a.Type(column, row) == b.Type(column, row) && std::memcmp(&x, &y, sizeof x) == 0;
    });
    return same;
}

std::string Encode_Cues(const CueList& cues)
{
    std::string out;
    // The reserve is twelve bytes of counts, then 6 per tone, 5 per flash and 4 per number, as in
    // the layout.
    out.reserve(12 + cues.tones.size() * 6 + cues.flashes.size() * 5 + cues.numbers.size() * 4);
    Put(out, static_cast<uint32_t>(cues.tones.size()));
    Put(out, static_cast<uint32_t>(cues.flashes.size()));
    Put(out, static_cast<uint32_t>(cues.numbers.size()));
    for (const ToneCue& t : cues.tones) {
        Put(out, t.atMs);
        Put(out, t.tone);
    }
    for (const FlashCue& f : cues.flashes) {
        Put(out, f.atMs);
        Put(out, static_cast<uint8_t>(f.memorised ? 1 : 0));
    }
    for (const int32_t at : cues.numbers)
        Put(out, at);
    return out;
}

std::optional<CueList> Decode_Cues(std::string_view bytes)
{
    Reader in(bytes);
    uint32_t tones = 0, flashes = 0, numbers = 0;
    if (!in.Take(tones) || !in.Take(flashes) || !in.Take(numbers))
        return std::nullopt;
    // Counts that the bytes cannot hold are refused before anything is sized by them.
    if (uint64_t{tones} * 6 + uint64_t{flashes} * 5 + uint64_t{numbers} * 4 != bytes.size() - 12)
        return std::nullopt;
    // Sizing happens only after the counts matched the byte count. For example, 2 tones, 1 flash
    // and 0 numbers need exactly 12 + 12 + 5 = 29 bytes, and the sum is taken in 64 bits so no
    // count can wrap it.
    CueList cues;
    cues.tones.resize(tones);
    cues.flashes.resize(flashes);
    cues.numbers.resize(numbers);
    for (ToneCue& t : cues.tones)
        if (!in.Take(t.atMs) || !in.Take(t.tone))
            return std::nullopt;
    for (FlashCue& f : cues.flashes) {
        uint8_t memorised = 0;
        // A mark byte other than 0 or 1 is refused rather than read as true.
        if (!in.Take(f.atMs) || !in.Take(memorised) || memorised > 1)
            return std::nullopt;
        f.memorised = memorised == 1;
    }
    for (int32_t& at : cues.numbers)
        if (!in.Take(at))
            return std::nullopt;
    // Any byte the counted cues did not consume fails the decode.
    if (!in.AtEnd())
        return std::nullopt;
    return cues;
}

}  // namespace kelvo
