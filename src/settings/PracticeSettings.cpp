/*
 * Turns the practice section of the settings file into a PracticeMemory and back. Reads go key by
 * key through Read_Ini, and each value is checked on its own with a fallback to the default free
 * plan. Writes build the same texts, and the free plan's five keys go out together in one
 * Write_Ini_Entries call.
 */
#include "settings/PracticeSettings.h"

#include <array>
#include <string>
#include <vector>

#include "common/NumberText.h"
#include "settings/Settings.h"

namespace kelvo {

namespace {

constexpr size_t TaskCount = 6;

// The flags come in the order their digits take in the stored text. Tasks_Text and Tasks_From both
// walk this array, so reordering it changes what existing files mean.
std::array<bool*, TaskCount> Tasks_Of(TaskSet& t)
{
    return {&t.stick, &t.lever, &t.pedals, &t.pattern, &t.numbers, &t.tones};
}

// One digit per task: with only stick and tones on, this gives "100001".
std::string Tasks_Text(TaskSet t)
{
    std::string text;
    for (bool* on : Tasks_Of(t))
        text.push_back(*on ? '1' : '0');
    return text;
}

// A text of the wrong length, any character but 0 or 1, or all zeros is refused, so "000000" falls
// back to the default tasks.
std::optional<TaskSet> Tasks_From(const std::string& text)
{
    if (text.size() != TaskCount)
        return {};
    TaskSet t;
    const auto tasks = Tasks_Of(t);
    for (size_t i = 0; i < TaskCount; ++i) {
        if (text[i] != '0' && text[i] != '1')
            return {};
        *tasks[i] = text[i] == '1';
    }
    if (!t.Any())
        return {};
    return t;
}

// Empty parts are kept: "1;;2" gives three parts. The empty text of a missing key gives a single
// empty part, which Level_Best_From refuses.
std::vector<std::string> Split(const std::string& text, char by)
{
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == by)
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    return parts;
}

}  // namespace

std::string Level_Key(int level)
{
    return "Niveau" + Number_To_Text(static_cast<int16_t>(level));
}

std::string Last_Try_Key(int level)
{
    return "Dernier essai" + Number_To_Text(static_cast<int16_t>(level));
}

std::string Level_Best_Text(const LevelBest& best)
{
    std::string text = Number_To_Bare_Text(best.speed);
    text += ';';
    text += Number_To_Bare_Text(best.precision);
    if (best.meanReactionMs) {
        text += ';';
        text += Number_To_Bare_Text(*best.meanReactionMs);
    }
    return text;
}

std::optional<LevelBest> Level_Best_From(const std::string& text)
{
    const auto parts = Split(text, ';');
    // Exactly two or three fields are accepted; anything else reads as no record.
    if (parts.size() < 2 || parts.size() > 3)
        return {};
    const auto speed = Text_To_Number(parts[0]);
    const auto precision = Text_To_Number(parts[1]);
    if (!speed || !precision || *speed < 0 || *precision < 0)
        return {};
    LevelBest best{static_cast<float>(*speed), *precision, {}};
    if (parts.size() == 3) {
        const auto reaction = Whole_In(parts[2], 0, 1'000'000);
        if (!reaction)
            return {};
        best.meanReactionMs = *reaction;
    }
    return best;
}

PracticeMemory Read_Practice_Settings()
{
    PracticeMemory memory;
    // Records are stored at the index equal to the level number, so index 0 is not filled here.
    for (int level = 1; level <= LevelCount; ++level) {
        const auto at = static_cast<size_t>(level);
        memory.passed[at] = Level_Best_From(Read_Ini(PracticeSection, Level_Key(level)));
        // The last try is read only while the level has no passed record.
        if (!memory.passed[at])
            memory.lastTry[at] = Level_Best_From(Read_Ini(PracticeSection, Last_Try_Key(level)));
    }

    RunPlan plan = Default_Free_Plan();
    plan.tasks = Tasks_From(Read_Ini(PracticeSection, TasksKey)).value_or(plan.tasks);
    // The duration is stored in seconds, so "90" gives 90000 ms.
    if (const auto seconds = Whole_In(Read_Ini(PracticeSection, DurationKey), 1, LongestRunMs / 1000))
        plan.durationMs = *seconds * 1000;
    plan.stepMs = Whole_In(Read_Ini(PracticeSection, StepKey), MinStepMs, MaxStepMs).value_or(plan.stepMs);
    plan.amplitude = static_cast<int16_t>(
        Whole_In(Read_Ini(PracticeSection, AmplitudeKey), MinAmplitude, MaxAmplitude).value_or(plan.amplitude));
    // Only the exact value 1 turns adaptive pace on; any other value keeps the default's pace.
    if (Whole_In(Read_Ini(PracticeSection, AdaptiveKey), 0, 1).value_or(0) == 1)
        plan.pace = PaceRule::Adaptive;
    // Values that are valid one by one may still fail together, and then the whole default plan is
    // used rather than a mix.
    memory.lastFree = Valid_Plan(plan) ? plan : Default_Free_Plan();
    return memory;
}

bool Save_Free_Plan(const RunPlan& plan)
{
    // The duration is written in whole seconds, so 90500 ms is saved as "90".
    const std::string values[] = {
        Tasks_Text(plan.tasks),
        Number_To_Bare_Text(plan.durationMs / 1000),
        Number_To_Bare_Text(plan.stepMs),
        Number_To_Bare_Text(plan.amplitude),
        plan.pace == PaceRule::Adaptive ? "1" : "0",
    };
    const ProfileEntry entries[] = {
        {PracticeSection, TasksKey, values[0]},    {PracticeSection, DurationKey, values[1]},
        {PracticeSection, StepKey, values[2]},     {PracticeSection, AmplitudeKey, values[3]},
        {PracticeSection, AdaptiveKey, values[4]},
    };
    return Write_Ini_Entries(entries);
}

bool Save_Level_Passed(int level, const LevelBest& best)
{
    return Write_Ini(PracticeSection, Level_Key(level), Level_Best_Text(best)) == "1";
}

bool Save_Level_Try(int level, const LevelBest& figures)
{
    return Write_Ini(PracticeSection, Last_Try_Key(level), Level_Best_Text(figures)) == "1";
}

}  // namespace kelvo
