// What lies behind a run's figures: from its record alone, the answers to the
// tones in full, how fast each quantity was brought back after a deflection,
// and the speed and precision of each third of the run; with the run's cue
// list too, what each kind of cue cost and the tones left unanswered. Lower
// is better for every time, count, index and cost here.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/CueList.h"
#include "common/TestRecord.h"

namespace kelvo {

// A reaction time below this is an answer given before the tone could be
// heard; above the other, a lapse of attention.
inline constexpr int32_t AnticipationMs = 150;
inline constexpr int32_t LapseMs = 1000;
// The width of the bars of the reaction-time histogram.
inline constexpr int32_t ReactionBinMs = 50;

struct Answer {
    int32_t atMs = 0;        // when the answer came, since the run start
    int32_t reactionMs = 0;  // from the tone's start
    bool rightButton = false;
    bool operator==(const Answer&) const = default;
};

// Every answer to a tone, in the order of the run, and what they add up to.
// Quartiles are interpolated between the sorted reaction times; all are empty
// when no tone was answered.
struct ReactionDetails {
    std::vector<Answer> answers;
    std::optional<double> medianMs, firstQuartileMs, thirdQuartileMs;
    std::optional<int32_t> fastestMs, slowestMs;
    int lapses = 0;              // answers slower than LapseMs
    int anticipations = 0;       // answers faster than AnticipationMs
    int wrongButtons = 0;        // answers with the other thumb button
    int pressesWithoutTone = 0;  // presses while no tone was waiting
    // Answers per ReactionBinMs bar from 0 ms; the last bar holds the slowest.
    std::vector<int> histogram;
    bool operator==(const ReactionDetails&) const = default;
};

ReactionDetails Reaction_Details(const TestRecord& record);

// How one indicator quantity was brought back after each deflection. A step
// counts when it threw the quantity off its mark; the quantity is back when
// it is within a tenth of the deflection, and it overshoots when it crosses
// the mark by more than a tenth of the deflection.
struct CatchUp {
    int steps = 0;                    // deflected steps
    std::optional<double> medianMs;   // from the deflection until back; empty when never back
    std::optional<double> neverBack;  // share of the steps, 0 to 1; empty without steps
    int overshoots = 0;               // steps with an overshoot
    bool operator==(const CatchUp&) const = default;
};

// Indexes 1 to 4 are the tracked variables, as in RunFigures; 0 is unused.
std::array<CatchUp, 5> Catch_Up(const TestRecord& record);

// The speed and precision indices of one third of the run, computed as the
// whole run's are over that third's rows, the precision divided by a third of
// the run's steps as its step marks count them (Step_Count: a practice run's
// steps need not be 2 s long). The run's own rows are cut in three, at most
// the LastFigureRow the figures read. An adaptive run's steps change length,
// so a third holds about, not exactly, a third of them.
struct ThirdFigures {
    std::array<std::optional<float>, 5> speed;
    std::array<std::optional<double>, 5> precision;
    bool operator==(const ThirdFigures&) const = default;
};

std::array<ThirdFigures, 3> Thirds(const TestRecord& record);

// How long after a cue its cost is measured.
inline constexpr int32_t CueSpanMs = 2000;

enum class CueKind { Tone, Flash, Number };
inline constexpr int CueKinds = 3;

// How many cues of a kind it takes for its cost to mean something: five
// tones or five flashes, but every number a run shows, as a run shows no
// more than the four of its record's memory rows.
inline constexpr int MinimumCues = 5;
inline constexpr int NumbersShown = AppearanceRow - FirstNumberRow;
constexpr int Minimum_Cues(CueKind kind)
{
    return kind == CueKind::Number ? NumbersShown : MinimumCues;
}

// What one kind of cue cost one quantity: the mean absolute deviation of the
// quantity over the rows in the CueSpanMs after each cue of the kind, against
// the same over the rows that no cue of any kind preceded by less than
// CueSpanMs, as a signed percentage (+23: 23 % further off the mark after the
// cue). Empty with fewer than Minimum_Cues of the kind, or no such rows
// either side.
struct CueCost {
    int cues = 0;  // cues of the kind during the rows the figures read
    std::optional<double> percent;
    bool operator==(const CueCost&) const = default;
};

// [CueKind][variable]: variables 1 to 4 as in RunFigures, 0 unused. A
// quantity that never left its mark has no cost.
using CueCosts = std::array<std::array<CueCost, 5>, CueKinds>;

// Empty without a cue list (a run saved before the history kept them).
std::optional<CueCosts> Cue_Costs(const TestRecord& record, const std::optional<CueList>& cues);

// The tones never answered: no answer came between a tone's start and the
// next tone's. Empty without a cue list.
std::optional<int> Misses(const TestRecord& record, const std::optional<CueList>& cues);

// What the history keeps of a run's diagnostics to draw them over time: for
// each quantity (1 to 4, 0 unused), its median catch-up time in ms and what
// each kind of cue cost it, in percent ([CueKind][variable]). Empty where
// Catch_Up or Cue_Costs has no figure.
struct RunTrend {
    std::array<std::optional<float>, 5> catchUpMs;
    std::array<std::array<std::optional<float>, 5>, CueKinds> cueCost;
    bool operator==(const RunTrend&) const = default;
};

RunTrend Run_Trend(const TestRecord& record, const std::optional<CueList>& cues);

}  // namespace kelvo
