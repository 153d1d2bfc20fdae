/*
 * Checks that Encode_Record and Decode_Record carry a TestRecord through bytes unchanged, cell
 * types and float bits included. Same_Record compares types and bits, not just values.
 * Decode_Record refuses truncated, altered or padded bytes, and on refusal leaves its target blank
 * with SampleIndex 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "history/RecordCodec.h"
#include "support/SyntheticRun.h"

namespace kelvo {
namespace {

// Every kind of cell, with the values whose bits are easy to lose on the way.
TestRecord Awkward_Record()
{
    TestRecord r;
    // The values here sit at type limits, or have bits that a numeric comparison cannot see:
    // negative zero, a denormal, NaN, 0.1 in both widths, and minus infinity.
    r.SetInt16(5, 1, -32768);
    r.SetInt16(9, TestRecord::Rows, 1);
    r.SetInt32(0, 2, std::numeric_limits<int32_t>::max());
    r.SetInt32(7, 3, -1);
    r.SetSingle(1, 4, -0.0f);
    r.SetSingle(2, 5, std::numeric_limits<float>::denorm_min());
    r.SetSingle(3, 6, std::numeric_limits<float>::quiet_NaN());
    r.SetSingle(4, 7, 0.1f);
    r.SetDouble(8, 8, 0.1);
    r.SetDouble(8, 9, -std::numeric_limits<double>::infinity());
    r.SetInt16(6, 10, 0);  // a written 0 is not a blank cell
    // A negative sample index must survive the round trip too.
    r.SampleIndex = -5;
    return r;
}

TEST(RecordCodec, RecordsReadBackBitForBit)
{
    TestRecord full;
    testing_support::Fill_Synthetic_Run(full, {.epreuve = 2, .seed = 7});
    TestRecord blank;
    const struct {
        const char* name;
        const TestRecord& record;
    } cases[] = {{"a whole Epreuve 2", full}, {"awkward values", Awkward_Record()}, {"a blank record", blank}};
    for (const auto& c : cases) {
        const std::string bytes = Encode_Record(c.record);
        TestRecord back;
        back.SetInt16(0, 1, 99);  // whatever was there goes
        ASSERT_TRUE(Decode_Record(bytes, back)) << c.name;
        EXPECT_TRUE(Same_Record(back, c.record)) << c.name;
    }
    TestRecord back;
    ASSERT_TRUE(Decode_Record(Encode_Record(Awkward_Record()), back));
    // NaN never equals itself and -0 equals +0 as a number, so sign and NaN-ness are checked
    // directly. The cell just after the written zero must still read back Blank.
    EXPECT_TRUE(std::signbit(back.Get(1, 4)));
    EXPECT_TRUE(std::isnan(back.Get(3, 6)));
    EXPECT_EQ(back.Type(6, 10), CellType::Int16);
    EXPECT_EQ(back.Type(6, 11), CellType::Blank);
}

TEST(RecordCodec, SameRecordSeesTypesAndBits)
{
    TestRecord a = Awkward_Record();
    TestRecord b = Awkward_Record();
    EXPECT_TRUE(Same_Record(a, b));
    b.SetDouble(5, 1, -32768);  // the same value in another type
    EXPECT_FALSE(Same_Record(a, b));
    b = Awkward_Record();
    b.SetSingle(1, 4, 0.0f);  // +0 is not -0
    EXPECT_FALSE(Same_Record(a, b));
    b = Awkward_Record();
    // SampleIndex alone is enough to make two records differ.
    b.SampleIndex = 6001;
    EXPECT_FALSE(Same_Record(a, b));
}

TEST(RecordCodec, DamagedBytesAreRefusedAndLeaveABlankRecord)
{
    TestRecord full;
    testing_support::Fill_Synthetic_Run(full, {.epreuve = 2});
    const std::string good = Encode_Record(full);
    std::string flipped = good;
    // Flipping one bit in the middle of the data must be caught, even though the length still
    // matches.
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x20);
    std::string wrongLength = good;
    // The first four bytes hold a length, as the "the length alone" and "a huge length" cases rely
    // on. Raising the first byte makes that length disagree with the bytes that follow.
    wrongLength[0] = static_cast<char>(wrongLength[0] + 1);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"nothing", ""},
        {"the length alone", good.substr(0, 4)},
        {"cut short", good.substr(0, good.size() - 10)},
        {"a flipped bit", flipped},
        {"a wrong length", wrongLength},
        {"a huge length", std::string("\xff\xff\xff\x7f", 4) + good.substr(4)},
        {"trailing bytes", good + "x"},
    };
    for (const auto& c : cases) {
        TestRecord back;
        back.SetInt16(0, 1, 99);
        EXPECT_FALSE(Decode_Record(c.bytes, back)) << c.name;
        // On refusal, the 99 written before decoding must be gone, so a failed decode never leaves
        // old or partial cells behind.
        EXPECT_TRUE(back.IsBlank()) << c.name;
        EXPECT_EQ(back.SampleIndex, 0) << c.name;
    }
}

}  // namespace
}  // namespace kelvo
