// The cue list that a made-up record would have come with: a tone at the
// start of each of its answers, a flash at every third step's start (every
// ninth the memorised pattern) and the four numbers at steps 5, 10, 20 and 30.
#pragma once

#include "common/CueList.h"
#include "results/RunDiagnostics.h"

namespace kelvo::testing_support {

inline CueList Made_Up_Cues(const TestRecord& record)
{
    CueList cues;
    for (const Answer& a : Reaction_Details(record).answers)
        cues.tones.push_back({a.atMs - a.reactionMs, 1});
    for (int step = 2; step <= 90; step += 3)
        cues.flashes.push_back({(step - 1) * 2000, step % 9 == 2});
    for (int step : {5, 10, 20, 30})
        cues.numbers.push_back((step - 1) * 2000);
    return cues;
}

}  // namespace kelvo::testing_support
