// What the history reads back of a stored run besides its record: the cue
// list's bytes, and the columns of its summary, each of whatever kind the
// file holds (nothing, a whole number, a real number or a text), then read
// as the windows and the reports read a run.
//
// The input: the cue list's length (2 bytes) and bytes, then for each column
// in turn a kind byte and its value (8 bytes for a number; a length byte and
// the bytes for a text); columns past the input's end are nothing.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzTarget.h"
#include "history/RecordCodec.h"
#include "history/RunFields.h"
#include "history/RunReading.h"
#include "history/StoredRun.h"

namespace {

using namespace kelvo;

class Input {
public:
    Input(const uint8_t* data, size_t size) : bytes_(reinterpret_cast<const char*>(data), size) {}

    std::string_view Take(size_t count)
    {
        count = std::min(count, bytes_.size() - at_);
        const std::string_view taken = bytes_.substr(at_, count);
        at_ += count;
        return taken;
    }
    uint64_t Number(size_t count)
    {
        uint64_t n = 0;
        const std::string_view b = Take(count);
        std::memcpy(&n, b.data(), b.size());
        return n;
    }
    FieldValue Value()
    {
        switch (Number(1) % 4) {
        case 1:
            return static_cast<int64_t>(Number(8));
        case 2: {
            const uint64_t bits = Number(8);
            double d = 0;
            std::memcpy(&d, &bits, sizeof d);
            return d;
        }
        case 3:
            return std::string(Take(Number(1)));
        default:
            return {};
        }
    }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    const std::string_view cueBytes = in.Take(in.Number(2));
    if (const auto cues = Decode_Cues(cueBytes))
        fuzz::Require(Encode_Cues(*cues) == cueBytes, "a decoded cue list encodes back to its bytes");

    RunSummary run;
    for (const RunField& field : Run_Fields())
        field.set(run, in.Value());
    // The practice plan's columns, as the history gives them back.
    const auto whole = [&in] { return As_Whole(in.Value()); };
    if (const auto level = whole()) {
        run.plan.level = static_cast<int16_t>(*level);
        const int64_t tasks = whole().value_or(0);
        run.plan.tasks = {(tasks & 1) != 0, (tasks & 2) != 0,  (tasks & 4) != 0,
                          (tasks & 8) != 0, (tasks & 16) != 0, (tasks & 32) != 0};
        run.plan.durationMs = static_cast<int32_t>(whole().value_or(0));
        run.plan.stepMs = static_cast<int32_t>(whole().value_or(0));
        run.plan.amplitude = static_cast<int16_t>(whole().value_or(TestAmplitude));
        const auto finalMs = whole();
        const auto meanMs = As_Real(in.Value());
        if (finalMs && meanMs)
            run.pace = PaceReached{static_cast<int32_t>(*finalMs), *meanMs};
    }

    // Every column written back as the CSV writes it.
    for (const RunField& field : Run_Fields())
        Csv_Field(field.get(run), field.kind);
    Run_Tasks(run);
    Run_Duration_Ms(run);
    Tones_Not_Played(run);
    Timing_Disturbed(run);
    Parse_Utc_Time(run.finishedUtc);
    Display_Date(run.finishedLocal);
    Run_Title(run);
    Timing_Reading(run);
    for (int command = 1; command <= 3; ++command)
        Command_Line(run, command);
    for (size_t v = 1; v <= 4; ++v) {
        Speed_Reading(run.figures.speed[v]);
        Precision_Reading(run.figures.precision[v], static_cast<int>(v));
    }
    if (run.figures.tones)
        Tone_Reading(*run.figures.tones);
    return 0;
}
