// What a run asks of the candidate: which tasks, for how long, with steps of
// what length and deflections of what size. The two tests are two fixed
// plans; a practice run ("Entraînement") is any other, chosen in its dialog.
// The engine follows the plan it is given and the results read the figures
// of the tasks it names, so a practice run goes through the same code as a
// test.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kelvo {

// The six tasks. The three commands each steer their own indicator: command 1
// (the stick) indicator 1's tilt and height, command 2 (the lever) indicator
// 2, command 3 (the pedals) indicator 3.
struct TaskSet {
    bool stick = false;    // "Manche", command 1
    bool lever = false;    // "Levier", command 2
    bool pedals = false;   // "Palonnier", command 3
    bool pattern = false;  // "Forme lumineuse": the pattern to count
    bool numbers = false;  // "Nombres": the four numbers to recall
    bool tones = false;    // "Sons": the tones to answer

    bool Any() const { return Steers_Any() || pattern || numbers || tones; }
    // Whether any command steers an indicator in this run.
    bool Steers_Any() const { return stick || lever || pedals; }
    // Whether the tracked variable `v` (1 tilt, 2 height of indicator 1,
    // 3 indicator 2, 4 indicator 3) moves in this run.
    bool Tracks(int v) const { return v <= 2 ? stick : v == 3 ? lever : pedals; }
    // Whether command `c` (1 stick, 2 lever, 3 pedals) steers anything in this run.
    bool Steers(int c) const { return c == 1 ? stick : c == 2 ? lever : pedals; }
    // Whether the keypad asks anything after the run.
    bool Asks() const { return pattern || numbers; }
    bool operator==(const TaskSet&) const = default;
};

inline constexpr TaskSet EveryCommand{true, true, true, false, false, false};
inline constexpr TaskSet Epreuve1Tasks{true, true, true, true, false, false};
inline constexpr TaskSet Epreuve2Tasks{true, true, true, true, true, true};

// How the length of the steps is chosen: the same for every step, or after
// each step by the staircase of Next_Step_Ms.
enum class PaceRule : uint8_t { Fixed, Adaptive };

// The bounds of a step's length, and how much the staircase moves it.
inline constexpr int32_t MinStepMs = 1000;
inline constexpr int32_t MaxStepMs = 3000;
inline constexpr int32_t StepChangeMs = 100;
// The step lengths the dialog offers, 500 ms apart.
inline constexpr int32_t StepChoiceMs = 500;
inline constexpr int32_t DefaultStepMs = 2000;
// The deflection's size, in percent of the test's.
inline constexpr int16_t MinAmplitude = 50;
inline constexpr int16_t MaxAmplitude = 150;
inline constexpr int16_t TestAmplitude = 100;
// The durations of a free practice run.
inline constexpr std::array<int32_t, 3> PracticeDurationsMs{60'000, 120'000, 180'000};
// The longest run the record has room for: the test's 180 s.
inline constexpr int32_t LongestRunMs = 180'000;

struct RunPlan {
    int16_t epreuve = 0;  // 1 or 2 for the tests, 0 for a practice run
    int16_t level = 0;    // 1 to 6 for a level of the "Parcours", 0 otherwise
    TaskSet tasks;
    int32_t durationMs = 0;
    int32_t stepMs = 0;  // every step's length; the first step's when Adaptive
    int16_t amplitude = TestAmplitude;
    PaceRule pace = PaceRule::Fixed;

    bool operator==(const RunPlan&) const = default;
};

// The plan of "Epreuve 1" or "Epreuve 2": 90 steps of 2000 ms, the tests'
// deflections, the tasks of the test.
RunPlan Epreuve_Plan(int16_t epreuve);

// How long a run lasts: a test's 180 s, or the duration its practice plan
// chose (180 s too for a plan that does not say).
int32_t Run_Length_Ms(int16_t epreuve, const RunPlan& plan);

// A plan the engine can run: some task, a duration and a first step within
// the bounds, the fixed steps dividing the duration, an amplitude within its
// bounds.
bool Valid_Plan(const RunPlan& plan);

// The steps of a run at a fixed pace: the duration in whole steps.
int Fixed_Step_Count(const RunPlan& plan);

// The fewest steps the run can have: at a fixed pace its count, at an
// adaptive one as if every step took MaxStepMs. The numbers of the "Nombres"
// task are spread over these.
int Least_Step_Count(const RunPlan& plan);

// The staircase of the adaptive pace: the next step 100 ms shorter when every
// practised quantity was brought back in the step, 100 ms longer otherwise,
// kept within MinStepMs to MaxStepMs.
int32_t Next_Step_Ms(int32_t stepMs, bool broughtBack);

// Whether a quantity thrown to `deflection` and left at `left` when the step
// ended was brought back: within a tenth of the deflection of its mark. A
// quantity that was not thrown is back.
bool Brought_Back(float deflection, float left);

// The pace an adaptive run reached: the length its staircase ended on, and
// the mean length of the steps it ran.
struct PaceReached {
    int32_t finalStepMs = 0;
    double meanStepMs = 0;
    bool operator==(const PaceReached&) const = default;
};

// The practice run in one line, as the results show it:
// "Entraînement : manche seul, 90 s, étapes de 2,0 s". A level is named by its
// name, a free run by its tasks; an amplitude other than the test's and an
// adaptive pace are said.
std::string Plan_Summary(const RunPlan& plan);

// "2 s", "1,5 s": a length in seconds, in French, the unit held to its
// number by a non-breaking space so that a line never parts them.
std::string Seconds_Text(double ms);

}  // namespace kelvo
