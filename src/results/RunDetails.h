// The texts of a run's details, as the results window's "Détails" panel and
// the PDF report show them: sections of named figures, each with what it
// measures and which way is better, for the quantities and tasks the run had.
// Computed on demand from the record, the test and, when the run kept one,
// its cue list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/CueList.h"
#include "common/RunPlan.h"
#include "common/TestRecord.h"
#include "results/RunDiagnostics.h"

namespace kelvo {

// What a figure shows when it cannot be given: too few cues, no cue list, no
// answer.
inline constexpr const char* NoDetail = "—";

struct DetailLine {
    std::string label;    // "Médiane"
    std::string value;    // "412 ms"
    std::string toolTip;  // what it measures, and which way is better
    bool operator==(const DetailLine&) const = default;
};

struct DetailSection {
    std::string title;  // in capitals, as the results window's titles
    std::vector<DetailLine> lines;
    bool operator==(const DetailSection&) const = default;
};

struct RunDetails {
    std::vector<DetailSection> sections;
    // A run with tones only: the answers, for the histogram and the times
    // over the run.
    std::optional<ReactionDetails> reactions;
    // The run's length, across the chart of the times over the run.
    int32_t runMs = LongestRunMs;
    // A practice run's details name it so, a test's name the test.
    bool practice = false;
    // One line that says why a section is left out (tones that were not
    // played); empty for most runs.
    std::string note;
};

// The details of a run of `tasks` (a test's, or those a practice chose) that
// lasted `runMs`: no reaction times without tones, and no cost of a cue the
// run did not give. A section with nothing to show is left out: the movements'
// without a deflected quantity, the cues' without a cue. When the run's tones
// were not `tonesPlayed`, its presses answered nothing that was heard: neither
// the reaction times nor the cost of a tone are given, and the note says why.
RunDetails Run_Details(const TestRecord& record, const TaskSet& tasks, const std::optional<CueList>& cues,
                       int32_t runMs = LongestRunMs, bool practice = false, bool tonesPlayed = true);

// The note of a run whose tones were not played.
inline constexpr const char* SilentDetailsNote =
    "Les sons n'ont pas pu être joués : vos appuis ne répondaient à aucun son entendu, les temps de "
    "réaction ne sont donc pas donnés.";

// How the details name the run: "l'épreuve" for a test.
inline const char* Run_Noun(bool practice)
{
    return practice ? "l'entraînement" : "l'épreuve";
}

// The caption of the chart of the times over the run: "Au fil de l'épreuve"
// for a test.
inline const char* Over_Run_Caption(bool practice)
{
    return practice ? "Au fil de l'entraînement" : "Au fil de l'épreuve";
}

// What the reaction-time charts measure.
inline constexpr const char* HistogramToolTip =
    "Combien de vos réponses aux sons sont tombées dans chaque tranche de 50\u00a0ms, de 0 à votre réponse la plus "
    "lente. Mieux vaut des barres serrées à gauche.";
// What the chart of the times over a run of `runMs` measures: "… à son
// moment de l'épreuve (de 0 à 3 minutes) …" for a test.
std::string Reaction_Chart_Tool_Tip(int32_t runMs, bool practice);

// A moment of the run as the chart's scale writes it: "3 min", "1 min 30",
// "45 s".
std::string Chart_Time_Text(int32_t ms);

}  // namespace kelvo
