/*
 * Checks the run plans for practice and for the two tests: the step staircase, the brought-back
 * rule, step counts, which plans Valid_Plan accepts, the French summary and target texts, and the
 * practice memory that picks the next level and keeps each level's best figures. Plans start from
 * Default_Free_Plan, Level_Plan or Epreuve_Plan and are changed field by field before each check.
 */
#include <gtest/gtest.h>

#include "common/Parcours.h"
#include "common/RunPlan.h"
#include "support/ScopedLocale.h"

namespace kelvo {
namespace {

TEST(RunPlanTest, TheStaircaseMovesATenthOfASecondWithinOneToThreeSeconds)
{
    const struct {
        int32_t stepMs;
        bool back;
        int32_t next;
    } cases[] = {
        {2000, true, 1900},  {2000, false, 2100},  // one down, one up
        {1100, true, 1000},  {1000, true, 1000},   // the shortest holds
        {1000, false, 1100},                       //
        {2900, false, 3000}, {3000, false, 3000},  // the longest holds
        {3000, true, 2900},
    };
    // Next_Step_Ms moves 100 ms, shorter when the quantity was brought back and longer otherwise,
    // clamped to 1000–3000 ms.
    for (const auto& c : cases)
        EXPECT_EQ(Next_Step_Ms(c.stepMs, c.back), c.next) << c.stepMs << (c.back ? " back" : " not back");
}

TEST(RunPlanTest, AQuantityIsBackWithinATenthOfItsDeflection)
{
    const struct {
        float deflection, left;
        bool back;
    } cases[] = {
        {40, 4, true},       {40, -4, true},        {-40, 3.9f, true}, {40, 4.01f, false},
        {0.3f, 0.03f, true}, {0.3f, 0.031f, false}, {40, 40, false},  // never moved
        {0, 0, true},                                                 // not thrown: nothing to bring back
        {0, 0.5f, false},
    };
    // A quantity counts as brought back when what is left is within a tenth of the deflection in
    // size, whatever the signs: 40 allows up to 4, so 4.01 fails. With no deflection, only exactly
    // 0 passes.
    for (const auto& c : cases)
        EXPECT_EQ(Brought_Back(c.deflection, c.left), c.back) << c.deflection << " left at " << c.left;
}

TEST(RunPlanTest, StepCountsOfDurationsAndStepLengths)
{
    const struct {
        int32_t durationMs, stepMs;
        PaceRule pace;
        int fixedSteps, leastSteps;
    } cases[] = {
        {60'000, 1500, PaceRule::Fixed, 40, 40},    {90'000, 2000, PaceRule::Fixed, 45, 45},
        {180'000, 1000, PaceRule::Fixed, 180, 180}, {60'000, 3000, PaceRule::Fixed, 20, 20},
        {120'000, 2500, PaceRule::Fixed, 48, 48},   {180'000, 2000, PaceRule::Fixed, 90, 90},
        {60'000, 2000, PaceRule::Adaptive, 30, 20}, {180'000, 1000, PaceRule::Adaptive, 180, 60},
    };
    // Fixed_Step_Count is the duration over the step in both paces (60 000 / 2000 = 30).
    // Least_Step_Count equals it for a fixed pace, but for an adaptive one it is the duration over
    // 3000 ms, the longest step (180 000 / 3000 = 60).
    for (const auto& c : cases) {
        RunPlan plan = Default_Free_Plan();
        plan.durationMs = c.durationMs;
        plan.stepMs = c.stepMs;
        plan.pace = c.pace;
        EXPECT_TRUE(Valid_Plan(plan)) << c.durationMs << " " << c.stepMs;
        EXPECT_EQ(Fixed_Step_Count(plan), c.fixedSteps) << c.durationMs << " " << c.stepMs;
        EXPECT_EQ(Least_Step_Count(plan), c.leastSteps) << c.durationMs << " " << c.stepMs;
    }
    EXPECT_EQ(Fixed_Step_Count(Level_Plan(1)), 45);
    EXPECT_EQ(Fixed_Step_Count(Epreuve_Plan(2)), 90);
}

TEST(RunPlanTest, EveryChoiceOfTheDialogIsAPlanTheEngineRuns)
{
    // Every duration the dialog offers, every step from MinStepMs to MaxStepMs in StepChoiceMs
    // strides, and both paces must give a valid plan.
    for (int32_t duration : PracticeDurationsMs)
        for (int32_t step = MinStepMs; step <= MaxStepMs; step += StepChoiceMs)
            for (PaceRule pace : {PaceRule::Fixed, PaceRule::Adaptive}) {
                RunPlan plan = Default_Free_Plan();
                plan.durationMs = duration;
                plan.stepMs = step;
                plan.pace = pace;
                EXPECT_TRUE(Valid_Plan(plan)) << duration << " " << step;
            }
    // Each refused plan changes one thing in the default: no task chosen, amplitude 151, a fixed
    // 3000 ms step that does not divide 70 s, or a 900 ms step.
    RunPlan plan = Default_Free_Plan();
    plan.tasks = {};
    EXPECT_FALSE(Valid_Plan(plan)) << "no task";
    plan = Default_Free_Plan();
    plan.amplitude = 151;
    EXPECT_FALSE(Valid_Plan(plan));
    plan = Default_Free_Plan();
    plan.durationMs = 70'000;
    plan.stepMs = 3000;
    EXPECT_FALSE(Valid_Plan(plan)) << "a fixed step must divide the run";
    plan.pace = PaceRule::Adaptive;
    EXPECT_TRUE(Valid_Plan(plan)) << "an adaptive run's last step ends with the run";
    plan = Default_Free_Plan();
    plan.stepMs = 900;
    EXPECT_FALSE(Valid_Plan(plan));
}

TEST(RunPlanTest, TheTestsAreTwoFixedPlans)
{
    for (int16_t e : {1, 2}) {
        const RunPlan plan = Epreuve_Plan(e);
        EXPECT_EQ(plan.epreuve, e);
        EXPECT_EQ(plan.durationMs, 180'000);
        EXPECT_EQ(plan.stepMs, 2000);
        EXPECT_EQ(plan.amplitude, 100);
        EXPECT_EQ(plan.pace, PaceRule::Fixed);
        EXPECT_TRUE(Valid_Plan(plan));
    }
    // The two tests reuse the task sets of Levels[4] and Levels[6].
    EXPECT_EQ(Epreuve_Plan(1).tasks, Levels[4].tasks);
    EXPECT_EQ(Epreuve_Plan(2).tasks, Levels[6].tasks);
}

TEST(RunPlanTest, ThePracticeInOneLine)
{
    RunPlan free = Default_Free_Plan();
    free.tasks = {true, false, false, false, false, true};
    free.durationMs = 120'000;
    free.stepMs = 1500;
    RunPlan adaptive = Default_Free_Plan();
    adaptive.durationMs = 180'000;
    adaptive.stepMs = 2500;
    adaptive.pace = PaceRule::Adaptive;
    adaptive.amplitude = 150;
    RunPlan pattern = Default_Free_Plan();
    pattern.tasks = {false, false, false, true, false, false};

    const struct {
        RunPlan plan;
        const char* text;
    } cases[] = {
        {Level_Plan(1), "Entraînement\u00a0: manche seul, 90\u00a0s, étapes de 2,0\u00a0s"},
        {Level_Plan(6), "Entraînement\u00a0: toutes les tâches, 90\u00a0s, étapes de 2,0\u00a0s"},
        {free, "Entraînement\u00a0: manche et sons, 2\u00a0min, étapes de 1,5\u00a0s"},
        {adaptive,
         "Entraînement\u00a0: manche, levier et palonnier, 3\u00a0min, rythme adaptatif dès 2,5\u00a0s, amplitude "
         "150\u00A0%"},
        {pattern, "Entraînement\u00a0: forme lumineuse seule, 1\u00a0min, étapes de 2,0\u00a0s"},
    };
    // The default tasks read "manche, levier et palonnier", flags 0 and 5 read "manche et sons",
    // and flag 3 alone reads "forme lumineuse seule". 60 s and 120 s print as minutes, 90 s as
    // seconds, and only the adaptive case with amplitude 150 prints an amplitude.
    for (const auto& c : cases)
        EXPECT_EQ(Plan_Summary(c.plan), c.text);
    // Seconds_Text rounds milliseconds to tenths with halves going up: 1940 gives 1,9 and 1950
    // gives 2,0.
    EXPECT_EQ(Seconds_Text(1940), "1,9\u00a0s") << "the mean of an adaptive run, to a tenth";
    EXPECT_EQ(Seconds_Text(1950), "2,0\u00a0s") << "a half tenth up";
    EXPECT_EQ(Seconds_Text(3000), "3,0\u00a0s") << "a step's length has its tenths always";
}

// A French desktop's C locale writes "2,0" for "%.1f"; the texts are the same under it.
TEST(RunPlanTest, TheTextsDoNotDependOnTheLocale)
{
    testing_support::ScopedLocale french(testing_support::FrenchLocale);
    // Unlike the NumberText locale test, a missing locale skips this test instead of failing it.
    if (!french.Active())
        GTEST_SKIP() << "no French locale";
    EXPECT_EQ(Plan_Summary(Level_Plan(1)), "Entraînement\u00a0: manche seul, 90\u00a0s, étapes de 2,0\u00a0s");
    EXPECT_EQ(Seconds_Text(1500), "1,5\u00a0s");
    // The default targets are searched for as fragments, so the wording around them can change
    // without failing the test.
    const std::string targets = Targets_Text(LevelTargets{});
    EXPECT_NE(targets.find("vitesse \u2264 0,300 et précision \u2264 5,0"), std::string::npos) << targets;
    EXPECT_NE(targets.find("au plus 10\u00A0% d'erreurs et 800\u00A0ms"), std::string::npos) << targets;
}

TEST(RunPlanTest, TheParcoursStartsAtTheFirstLevelNotPassed)
{
    PracticeMemory memory;
    // With nothing passed, level 1 comes first; with 1 and 3 passed, the gap at 2 is chosen over
    // 4.
    EXPECT_EQ(Next_Level(memory), 1);
    memory.passed[1] = LevelBest{0.2f, 3, {}};
    memory.passed[3] = LevelBest{0.2f, 3, {}};
    EXPECT_EQ(Next_Level(memory), 2);
    // Any entry that holds a value counts as passed, even a default LevelBest; once every entry is
    // filled, the answer is the last level, 6, not one past it.
    for (auto& level : memory.passed)
        level = LevelBest{};
    EXPECT_EQ(Next_Level(memory), 6) << "all passed: the last";
}

TEST(RunPlanTest, TheBestOfALevelIsTakenFigureByFigure)
{
    const LevelBest a{0.21f, 4.5, 640};
    const LevelBest b{0.25f, 3.1, 700};
    // Each figure is taken from whichever side is lower, and an empty third figure gives way to
    // the other side's 640.
    EXPECT_EQ(Better_Of(a, b), (LevelBest{0.21f, 3.1, 640}));
    EXPECT_EQ(Better_Of(LevelBest{0.3f, 2, {}}, a), (LevelBest{0.21f, 2, 640}));
}

}  // namespace
}  // namespace kelvo
