/*
 * Builds the two tests' plans, checks a practice plan against the bounds in the header, counts its
 * steps, runs the adaptive staircase, and writes a practice plan as one French line. Plan_Summary
 * puts together Levels' names or Tasks_Text, Duration_Text and Seconds_Text.
 */
#include "common/RunPlan.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/FrenchNumber.h"
#include "common/Parcours.h"

namespace kelvo {

namespace {

constexpr int32_t TestDurationMs = 180'000;
constexpr int32_t TestStepMs = 2000;

// A quantity is back within this share of its deflection.
constexpr float BackShare = 0.1f;

std::string Duration_Text(int32_t ms)
{
    // Whole minutes are written in minutes, anything else in whole seconds: 120000 gives "2 min",
    // 90000 gives "90 s".
    return ms % 60'000 == 0 ? std::to_string(ms / 60'000) + "\u00A0min" : std::to_string(ms / 1000) + "\u00A0s";
}

// "a", "a et b", "a, b et c".
std::string Listed(const std::vector<std::string>& names)
{
    std::string text;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " et " : ", ";
        text += names[i];
    }
    return text;
}

std::string Tasks_Text(const TaskSet& t)
{
    // A task alone says so, in its gender and number.
    const struct {
        bool on;
        const char* name;
        const char* alone;
    } tasks[] = {
        {t.stick, "manche", " seul"},     {t.lever, "levier", " seul"},
        {t.pedals, "palonnier", " seul"}, {t.pattern, "forme lumineuse", " seule"},
        {t.numbers, "nombres", " seuls"}, {t.tones, "sons", " seuls"},
    };
    std::vector<std::string> names;
    // This keeps the suffix of the last task that is on; it is used only when exactly one is on.
    const char* alone = "";
    for (const auto& task : tasks)
        if (task.on) {
            names.emplace_back(task.name);
            alone = task.alone;
        }
    return names.size() == 1 ? names.front() + alone : Listed(names);
}

}  // namespace

RunPlan Epreuve_Plan(int16_t epreuve)
{
    RunPlan plan;
    plan.epreuve = epreuve;
    // Any value other than 2, 0 included, gets the tasks of test 1.
    plan.tasks = epreuve == 2 ? Epreuve2Tasks : Epreuve1Tasks;
    plan.durationMs = TestDurationMs;
    plan.stepMs = TestStepMs;
    return plan;
}

int32_t Run_Length_Ms(int16_t epreuve, const RunPlan& plan)
{
    // A practice plan with no duration set runs for LongestRunMs, as the tests do.
    return epreuve == 0 && plan.durationMs > 0 ? plan.durationMs : LongestRunMs;
}

bool Valid_Plan(const RunPlan& plan)
{
    // An adaptive run changes its step length as it goes, so only a fixed pace must divide the
    // duration evenly.
    return plan.tasks.Any() && plan.durationMs > 0 && plan.durationMs <= LongestRunMs && plan.stepMs >= MinStepMs &&
           plan.stepMs <= MaxStepMs && plan.amplitude >= MinAmplitude && plan.amplitude <= MaxAmplitude &&
           (plan.pace == PaceRule::Adaptive || plan.durationMs % plan.stepMs == 0);
}

int Fixed_Step_Count(const RunPlan& plan)
{
    // A step of 0 would divide by zero, so it counts as no steps; a remainder is dropped.
    return plan.stepMs > 0 ? plan.durationMs / plan.stepMs : 0;
}

int Least_Step_Count(const RunPlan& plan)
{
    // Example: an adaptive 90000-ms run gives 90000 / 3000 = 30.
    return plan.pace == PaceRule::Adaptive ? plan.durationMs / MaxStepMs : Fixed_Step_Count(plan);
}

int32_t Next_Step_Ms(int32_t stepMs, bool broughtBack)
{
    // Example: a 1000-ms step that was brought back gives 900, which is clamped up to 1000.
    return std::clamp(stepMs + (broughtBack ? -StepChangeMs : StepChangeMs), MinStepMs, MaxStepMs);
}

bool Brought_Back(float deflection, float left)
{
    // Example: a deflection of 20 with -1.5 left is back, since 1.5 <= 2.
    return std::fabs(left) <= BackShare * std::fabs(deflection);
}

std::string Seconds_Text(double ms)
{
    // To the nearest tenth, a half tenth up, then in the places of a step's length.
    const long tenths = std::lround(ms / 100);
    return French_Number(static_cast<double>(tenths) / 10, Quantity::StepSeconds) + "\u00A0s";
}

std::string Plan_Summary(const RunPlan& plan)
{
    std::string text = "Entraînement\u00a0: ";
    if (plan.level >= 1 && plan.level <= LevelCount) {
        std::string name = Levels[static_cast<size_t>(plan.level)].name;
        // The first letter is lowered by an ASCII shift; every level name in the table starts with
        // an ASCII capital, so "Manche seul" becomes "manche seul".
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
        text += name;
    } else {
        text += Tasks_Text(plan.tasks);
    }
    text += ", ";
    text += Duration_Text(plan.durationMs);
    text += plan.pace == PaceRule::Adaptive ? ", rythme adaptatif dès " : ", étapes de ";
    text += Seconds_Text(plan.stepMs);
    if (plan.amplitude != TestAmplitude) {
        text += ", amplitude ";
        text += std::to_string(plan.amplitude);
        text += "\u00A0%";
    }
    return text;
}

}  // namespace kelvo
