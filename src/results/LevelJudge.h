// Whether a practice run passed its level of the "Parcours", by the level's
// targets (common/Parcours.h) and the run's figures as the results compute
// them.
#pragma once

#include "common/Parcours.h"
#include "results/ResultFigures.h"

namespace kelvo {

// True when `figures` reach every target of `level` on every task it
// practises: the speed and precision of each practised quantity; the tone
// errors and the mean reaction time (a run with no tone answered fails); the
// pattern count typed within the allowed miss of the count shown; the
// numbers.
bool Passes_Level(const Level& level, const RunFigures& figures);

// The figures a passing run of `level` leaves as its best: the worst speed
// and precision among the quantities practised, the mean reaction time when
// the level has tones. REQUIRES: Passes_Level(level, figures).
LevelBest Level_Best_Of(const Level& level, const RunFigures& figures);

}  // namespace kelvo
