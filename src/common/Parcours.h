// The "Parcours": six practice levels that build the test up from one command
// to every task, each a run of 90 s in 45 steps of 2 s at the test's
// deflections, and the figures a run must reach on every task it practises
// to pass its level. The one table of the levels and their targets: the
// dialog shows it, the results judge by it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/RunPlan.h"

namespace kelvo {

// The figures a run must reach, on each task it practises; lower is better
// for all of them.
struct LevelTargets {
    float maxSpeed = 0.30f;          // speed index of each practised quantity
    double maxPrecision = 5.0;       // precision index of each practised quantity
    int16_t maxToneErrorTenths = 1;  // tone errors, in tenths of the answered tones
    int32_t maxMeanReactionMs = 800;
    int16_t maxPatternMiss = 1;   // the count typed, off the count shown by at most this
    int16_t maxNumberErrors = 0;  // every number right
};

struct Level {
    const char* name;
    TaskSet tasks;
    LevelTargets targets;
};

inline constexpr int LevelCount = 6;
inline constexpr int32_t LevelDurationMs = 90'000;
inline constexpr int32_t LevelStepMs = 2000;

// [1..6]; index 0 is unused.
inline constexpr std::array<Level, LevelCount + 1> Levels{{
    {"", {}, {}},
    {"Manche seul", {true, false, false, false, false, false}, {}},
    {"Levier et palonnier", {false, true, true, false, false, false}, {}},
    {"Les trois commandes", EveryCommand, {}},
    {"Commandes et forme lumineuse", Epreuve1Tasks, {}},
    {"Commandes et sons", {true, true, true, false, false, true}, {}},
    {"Toutes les tâches", Epreuve2Tasks, {}},
}};

// The run of level `level` (1..6).
RunPlan Level_Plan(int level);

// The best figures of a level's passing runs: the worst speed and precision
// index among the practised quantities, and the mean reaction time when the
// level has tones; each the lowest any passing run reached.
struct LevelBest {
    float speed = 0;
    double precision = 0;
    std::optional<int32_t> meanReactionMs;
    bool operator==(const LevelBest&) const = default;
};

// What is remembered of the practice: the levels passed with their best
// figures, the last free run's settings, and the figures of the last run of
// each level not passed yet.
struct PracticeMemory {
    std::array<std::optional<LevelBest>, LevelCount + 1> passed;  // [1..6]
    RunPlan lastFree;
    std::array<std::optional<LevelBest>, LevelCount + 1> lastTry;  // [1..6]
    bool operator==(const PracticeMemory&) const = default;
};

// The free run the dialog first offers: every command for 1 min, 2-s steps,
// the test's deflections, a fixed pace.
RunPlan Default_Free_Plan();

// The targets in one French sentence, as the dialog shows them.
std::string Targets_Text(const LevelTargets& targets);

// The first level not passed yet; the last when all are.
int Next_Level(const PracticeMemory& memory);

// The better of two records of a level, figure by figure.
LevelBest Better_Of(const LevelBest& a, const LevelBest& b);

}  // namespace kelvo
