// What Progression draws from the runs' points beyond the charts: what the
// second test costs against the first, and the one quantity furthest from the
// candidate's own best, with the practice level that trains it. Only the two
// tests' runs count; lower is better for every index here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "history/Progression.h"

namespace kelvo {

// The index of the tones in the advice: the mean reaction time.
inline constexpr int ReactionVariable = 5;

// Index `kind` of variable `variable` (1..4) over the last AverageRuns runs
// of Epreuve 2 against the last AverageRuns of Epreuve 1: the signed change
// of the mean, in percent of Epreuve 1's (+20: the index is 20 % higher,
// that is worse, under the second test's added tasks). Smaller is better.
// Empty with fewer than AverageRuns runs of either test with the index, or an
// Epreuve 1 mean of 0.
std::optional<double> Dual_Task_Cost(const std::vector<RunPoint>& oldestFirst, IndexKind kind, int variable);

// "Coût de la double tâche : vitesse +12 %, précision +30 %" for variable
// `variable` (1..4), "—" for a figure there is not; for the tones, which
// Epreuve 1 has not, the figures are "—".
std::string Dual_Task_Text(const std::vector<RunPoint>& oldestFirst, int variable);

// The quantity furthest from its best: for each speed and precision index of
// variables 1 to 4 and the mean reaction time, over the chosen tests' runs
// that have it, the gap (mean of the last AverageRuns - best) / best, the best
// being the lowest value any run reached. A quantity with fewer than
// AverageRuns runs, or a best of 0, has no gap. The largest gap wins; of equal
// gaps, the first in the order speed 1..4, precision 1..4, reaction time.
struct Advice {
    IndexKind kind = IndexKind::Speed;
    int variable = 1;  // 1..4, or ReactionVariable
    double gap = 0;    // 0.35: the mean of the last runs is 35 % above the best
    int level = 1;     // the level of the Parcours that trains it
    bool operator==(const Advice&) const = default;
};

std::optional<Advice> Advice_Of(const std::vector<RunPoint>& oldestFirst, EpreuveChoice choice);

// The first level of the Parcours that practises the task of variable
// `variable` (1..4, or ReactionVariable): the stick's 1, the lever's and the
// pedals' 2, the tones' 5.
int Training_Level(int variable);

// The line Progression shows: "Conseil : précision de …, en moyenne à +35 %
// de votre meilleur ; entraînez-vous au niveau 2 « Levier et palonnier »."
std::string Advice_Text(const std::optional<Advice>& advice);

}  // namespace kelvo
