// The report's words about a run: the commands as they were set, and one line
// that reads each figure by what it measures (the definitions of the results'
// figures), without judging the candidate against anyone.
#pragma once

#include <optional>
#include <string>

#include "history/StoredRun.h"

namespace kelvo {

// "Commande 1 (manche, main droite) : Souris, sensibilité 10".
std::string Command_Line(const RunSummary& run, int command);

// "Epreuve 2, terminée le 01/03/2024 à 14:25 (13:25 UTC)"; for a practice
// run, "Entraînement, terminé le …".
std::string Run_Title(const RunSummary& run);

// What speed index `speed` of a variable means: the share of each deflection
// the indicator kept, on average, during its step.
std::string Speed_Reading(const std::optional<float>& speed);

// What precision index `precision` of variable `variable` (1..4) means: how far
// from its mark the indicator was, on average, when the next deflection came.
std::string Precision_Reading(const std::optional<double>& precision, int variable);

// The tones: mean reaction time, errors and tones answered.
std::string Tone_Reading(const ToneFigures& tones);

// How well a run of `tasks` kept time, or "" when the run did not say; a run
// of `durationMs` has one row every 30 ms. A run with tones says when they
// reached no audio output.
std::string Timing_Reading(const std::optional<RunTiming>& timing, const TaskSet& tasks,
                           int32_t durationMs = LongestRunMs);
// The same for a kept run: its own tasks and length.
std::string Timing_Reading(const RunSummary& run);

}  // namespace kelvo
