// Past runs made up for the history's tests and benchmarks: whole synthetic
// records with the figures they give, a day apart.
#pragma once

#include <cstdint>
#include <ctime>

#include "history/RunHistory.h"
#include "support/SyntheticRun.h"

namespace kelvo::testing_support {

// 2024-03-01 12:00:00 UTC.
inline constexpr std::time_t FirstMadeUpRun = 1709294400;

// A run of `epreuve` whose record is the synthetic run of `seed`, finished
// `day` days after FirstMadeUpRun; the commands as at the first start, timing
// known.
inline StoredRun Made_Up_Run(int16_t epreuve, uint32_t seed, int day)
{
    StoredRun run;
    Fill_Synthetic_Run(run.record, {.epreuve = epreuve, .seed = seed});
    CommandConfig commands;
    commands.CommandDevice = {0, DeviceMouse, DeviceKeyboard, DeviceKeyboard};
    commands.CommandSensitivity = {0, 10, 10, 10};
    RunTiming timing;
    timing.samples = 180'000 + static_cast<int32_t>(seed);
    timing.samplesPerSecond = timing.samples / 180.0;
    timing.longestGapMs = 3;
    timing.emptyRows = static_cast<int32_t>(seed % 7);
    run.summary = Summarise_Run(run.record, epreuve, commands, timing, FirstMadeUpRun + day * 86400, "1.3");
    return run;
}

// `count` runs saved into `history`, Epreuve 2 and 1 in turn, one a day.
inline void Fill_History(RunHistory& history, int count)
{
    for (int i = 0; i < count; ++i) {
        const StoredRun run = Made_Up_Run(i % 2 ? 1 : 2, static_cast<uint32_t>(i + 1), i);
        history.Save(run.summary, run.record);
    }
}

}  // namespace kelvo::testing_support
