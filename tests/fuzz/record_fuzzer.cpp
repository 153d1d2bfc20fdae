// A test record as the history reads it back from its file: any bytes are
// either refused, or decode to a record that encodes to bytes that decode to
// the same record.
#include <memory>
#include <string_view>

#include "FuzzTarget.h"
#include "history/RecordCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kelvo;
    // Records are large: kept once, off the stack.
    static const auto record = std::make_unique<TestRecord>();
    static const auto again = std::make_unique<TestRecord>();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!Decode_Record(bytes, *record)) {
        fuzz::Require(record->SampleIndex == 0, "a refused record keeps no cursor");
        return 0;
    }
    const std::string encoded = Encode_Record(*record);
    fuzz::Require(Decode_Record(encoded, *again), "a decoded record encodes to bytes that decode");
    fuzz::Require(Same_Record(*record, *again), "and to the same record");
    return 0;
}
