// Whether a practice run passed its level of the "Parcours", by the level's
// targets (common/Parcours.h) and the run's figures as the results compute
// them; and, for a run that did not, which targets it missed and by how much.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/Parcours.h"
#include "results/ResultFigures.h"

namespace kelvo {

// The targets of a level, one per row of its table.
enum class LevelTarget : uint8_t { Speed, Precision, ToneErrors, Reaction, Pattern, Numbers };

// A target a run missed: the run's figure against the target's. Speed and
// precision give the worst of the practised quantities; the tone errors are
// in percent of the tones answered; the pattern gives the count typed against
// the count shown. No figure when the run has none: a quantity never
// deflected, or no tone answered (a Reaction miss, the tone errors then not
// judged).
struct LevelMiss {
    LevelTarget target;
    std::optional<double> figure;
    double limit = 0;
    bool operator==(const LevelMiss&) const = default;
};

// The targets of `level` that `figures` miss, in the order of the table:
// the speed and precision of each practised quantity; the tone errors and
// the mean reaction time (a run with no tone answered fails); the pattern
// count typed within the allowed miss of the count shown; the numbers.
std::vector<LevelMiss> Level_Misses(const Level& level, const RunFigures& figures);

// True when `figures` reach every target of `level`: no miss.
bool Passes_Level(const Level& level, const RunFigures& figures);

// The verdict of a level's run, as its results say it: "Niveau réussi !", or
// "Niveau à refaire : " and each missed target with its figure against the
// target ("vitesse 1,000 au lieu de 0,300 au plus ; précision 21,3 au lieu
// de 5,0 au plus").
std::string Level_Verdict(const Level& level, const RunFigures& figures);

// The figures a run of `level` leaves as its best when it passes, or as the
// level's last attempt when it does not: the worst speed and precision index
// among the quantities practised (0 for a quantity without its figure), the
// mean reaction time when the level has tones and one was answered.
LevelBest Level_Best_Of(const Level& level, const RunFigures& figures);

// A level's figures as the dialog's list of levels shows them:
// "vitesse 0,250, précision 4,1, 642 ms".
std::string Level_Figures_Text(const LevelBest& figures);

}  // namespace kelvo
