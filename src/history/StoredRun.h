// One finished test as the history keeps it: when it ended, how the commands
// were set, every figure of its results, how well it kept time, and its
// whole record.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "common/CueList.h"
#include "common/Divers.h"
#include "common/RunPlan.h"
#include "common/RunTiming.h"
#include "common/TestRecord.h"
#include "results/ResultFigures.h"

namespace kelvo {

// Everything but the record: what the list of past runs shows.
struct RunSummary {
    int64_t id = 0;                        // given by the history when it stores the run
    std::string finishedUtc;               // "2024-03-01T13:25:30Z"
    std::string finishedLocal;             // "2024-03-01T14:25:30+01:00", the machine's time then
    int16_t epreuve = 0;                   // 1 or 2, 0 for a practice run
    std::array<int16_t, 4> devices{};      // device code of commands 1..3
    std::array<float, 4> sensitivities{};  // sensitivity of commands 1..3
    RunFigures figures;
    std::optional<RunTiming> timing;  // empty when the run did not say
    std::string version;              // the program's, "1.3"
    // A practice run's plan, and for an adaptive one the pace it reached;
    // a test's plan is left as it is made.
    RunPlan plan;
    std::optional<PaceReached> pace;
    bool operator==(const RunSummary&) const = default;
};

// The tasks the run asked for: a test's, or those its practice plan chose.
TaskSet Run_Tasks(const RunSummary& run);
// How long the run lasted: a test's 180 s, or the duration its practice plan
// chose (180 s too for a plan that does not say).
int32_t Run_Duration_Ms(const RunSummary& run);
// A run with tones (an Epreuve 2, a practice of "Sons") whose tones reached
// no audio output: its reaction time measures no answer to a tone.
bool Tones_Not_Played(const RunSummary& run);
// A run whose timing was disturbed (Timing_Degraded): its figures are kept,
// and said to be partly the machine's.
bool Timing_Disturbed(const RunSummary& run);

struct StoredRun {
    RunSummary summary;
    TestRecord record;
    // Empty for a run saved before the history kept cue lists.
    std::optional<CueList> cues;
};

// The summary of the run that just ended in `record`, a test of `epreuve`
// with the commands of `commands`, finished at `finished` (seconds since 1970).
RunSummary Summarise_Run(const TestRecord& record, int16_t epreuve, const CommandConfig& commands,
                         std::optional<RunTiming> timing, std::time_t finished, std::string version);

// The two texts of a moment: in UTC and in the machine's local time with its offset.
std::string Utc_Time_Text(std::time_t moment);
std::string Local_Time_Text(std::time_t moment);

// The seconds since 1970 of a UTC text as Utc_Time_Text writes it; nothing
// when the text is not one.
std::optional<std::time_t> Parse_Utc_Time(std::string_view text);

// "01/03/2024 14:25" from a local text as Local_Time_Text writes it; the
// text itself when it is not one.
std::string Display_Date(const std::string& localText);

}  // namespace kelvo
