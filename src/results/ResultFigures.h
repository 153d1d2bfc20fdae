// The figures of a finished test, as numbers and as the captions of the
// results window. Computed once when the window opens, from the record alone.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/FinishedRun.h"
#include "common/RunPlan.h"
#include "common/TestRecord.h"

namespace kelvo {

// What a figure shows when the record gives nothing to divide by: no
// deflection at all, a run shorter than one step, or no tone answered.
inline constexpr const char* NoFigure = " -";

// Epreuve 2's answers to the tones.
struct ToneFigures {
    std::optional<int32_t> meanReactionMs;  // empty when no tone was answered
    int16_t toneErrors = 0;                 // wrong buttons and presses without a tone
    int16_t answeredTones = 0;
    bool operator==(const ToneFigures&) const = default;
};

// Epreuve 2's four numbers, shown and typed; index 0 unused.
struct NumberFigures {
    std::array<double, 5> shown{};
    std::array<double, 5> typed{};
    int16_t numberErrors = 0;
    bool operator==(const NumberFigures&) const = default;
};

// Every figure the results window shows. Indexes 1 to 4 are the tracked
// variables; index 0 is unused.
struct RunFigures {
    // Rounded to 3 decimals, in single precision as computed; empty when the
    // indicator was never deflected.
    std::array<std::optional<float>, 5> speed;
    // Rounded to 1 decimal; empty for a run shorter than one step.
    std::array<std::optional<double>, 5> precision;
    double patternShown = 0;               // appearances of the memorised pattern
    double patternTyped = 0;               // as the candidate counted them
    std::optional<ToneFigures> tones;      // Epreuve 2 only
    std::optional<NumberFigures> numbers;  // Epreuve 2 only
    bool operator==(const RunFigures&) const = default;
};

struct ResultCaptions {
    // MoyenneLBL(1..4): speed and precision of the four tracked variables;
    // MoyenneLBL(5): reaction time and tone errors. Index 0 is unused.
    std::array<std::string, 6> Moyenne;
    // MemoireLBL(1): light-pattern counts; MemoireLBL(2): the numbers.
    std::array<std::string, 3> Memoire;
};

// The texts the tone and number labels are laid out with, before any figure.
// Epreuve 1 hides those labels and never computes them, so they keep these.
inline constexpr const char* LayoutToneCaption = "Temps  : _ms , taux d'erreur : _";
inline constexpr const char* LayoutNumbersCaption = "Suite de nombres: 7 , 5 , 1 , 29 , ...";

// The tone line of a run whose tones could not be played: its presses
// answered no tone that was heard, so it gives neither of its figures.
inline constexpr const char* SilentToneCaption =
    "Les sons n'ont pas pu être joués :\r\n     ni temps de réaction, ni taux d'erreurs.";

// The figures read the time series up to this row, whatever the run's length.
inline constexpr int LastFigureRow = 6000;

// The whole 2-second steps of the run, as the precision index divides by.
double Window_Count(const TestRecord& record);

// The speed and precision index of variable `v` (1..4) over rows `firstRow` to
// `lastRow`, the deflection on `firstRow` being the last one thrown before it;
// the precision divides by `windowCount` steps. Empty when nothing was
// deflected or `windowCount` is 0.
struct MovementIndices {
    std::optional<float> speed;
    std::optional<double> precision;
};
MovementIndices Movement_Indices(const TestRecord& record, int v, int firstRow, int lastRow, double windowCount);

// Reads rows 1 to 6000 of `record` (and rows 1 to 10 of MemoryColumn); the
// record's SampleIndex is the run's length in 30-ms rows. The tones and the
// numbers only when `numEpreuve` is 2.
RunFigures Compute_Figures(const TestRecord& record, int16_t numEpreuve);

// The steps a run ended: the marks of its record, one where each step ended.
// A practice run's steps need not be 2 s long, so its precision divides by
// these rather than by Window_Count; for a test both give 90.
double Step_Count(const TestRecord& record);

// The figures of a finished run: a test's as Compute_Figures gives them; a
// practice run's for the tasks it practised only, the others left empty, the
// precision divided by its steps (Step_Count).
RunFigures Run_Figures(const FinishedRun& run);

// Every result caption, from the figures of `record`. When `numEpreuve` is
// not 2 the tone and number captions keep the texts their labels are laid out
// with; when its tones were not `tonesPlayed`, the tone caption says so
// instead of giving figures. Line breaks inside a caption are "\r\n".
ResultCaptions Compute_Results(const TestRecord& record, int16_t numEpreuve, bool tonesPlayed = true);

// A run with tones (an Epreuve 2, a practice of "Sons") whose tones reached
// no audio output.
bool Tones_Not_Played(const FinishedRun& run);

// The captions of a finished run: a test's as Compute_Results gives them; a
// practice run's from Run_Figures, those of tasks not practised left as laid
// out. Either says when its tones were not played.
ResultCaptions Run_Results(const FinishedRun& run);

// A practice run's own lines on its results: its settings
// ("Entraînement : manche seul, 90 s, étapes de 2,0 s"), for an adaptive run
// the pace it reached, for a level whether it was passed and else the
// targets it missed (Level_Verdict); one line each.
std::string Practice_Lines(const FinishedRun& run);

}  // namespace kelvo
