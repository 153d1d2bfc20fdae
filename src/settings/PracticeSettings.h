// The practice in the settings file: the last free run's settings and the
// levels of the "Parcours" passed, with their best figures, in a section of
// its own. A file without it reads as a candidate who has never practised,
// and nothing is written to it until a practice run is started or passed.
#pragma once

#include "common/Parcours.h"
#include "common/RunPlan.h"

namespace kelvo {

inline constexpr const char* PracticeSection = "Entraînement";
// The tasks as six digits 0 or 1: stick, lever, pedals, pattern, numbers,
// tones; at least one 1.
inline constexpr const char* TasksKey = "Tâches";
inline constexpr const char* DurationKey = "Durée";  // seconds
inline constexpr const char* StepKey = "Étape";      // milliseconds
inline constexpr const char* AmplitudeKey = "Amplitude";
inline constexpr const char* AdaptiveKey = "Rythme adaptatif";  // 0 or 1
// "Niveau 1" to "Niveau 6": the best speed, precision and, with tones, mean
// reaction time of the level, separated by ";"; missing while not passed.
std::string Level_Key(int level);
// "Dernier essai 1" to "Dernier essai 6": the figures of the last run of a
// level not passed yet, as "Niveau n" writes them. Left as it is once the
// level is passed: the best then stands for the level.
std::string Last_Try_Key(int level);

// What the file holds; a value that is missing or out of range reads as the
// default free run's, a level's record that does not read as not passed.
PracticeMemory Read_Practice_Settings();

// The free run's settings, in one step. True when they were written.
bool Save_Free_Plan(const RunPlan& plan);

// Level `level` passed with `best` (the best of this run and the earlier
// ones). True when it was written.
bool Save_Level_Passed(int level, const LevelBest& best);

// A run of level `level`, not passed yet, ended with `figures`. True when
// they were written.
bool Save_Level_Try(int level, const LevelBest& figures);

// The record of a level as the file holds it, and back; exposed for the tests.
std::string Level_Best_Text(const LevelBest& best);
std::optional<LevelBest> Level_Best_From(const std::string& text);

}  // namespace kelvo
