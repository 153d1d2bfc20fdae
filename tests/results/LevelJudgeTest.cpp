#include <gtest/gtest.h>

#include <functional>

#include "results/LevelJudge.h"

namespace kelvo {
namespace {

// A run that meets every target of every level, with a margin.
RunFigures Good()
{
    RunFigures f;
    for (size_t v = 1; v <= 4; ++v) {
        f.speed[v] = 0.2f;
        f.precision[v] = 3.0;
    }
    f.patternShown = 4;
    f.patternTyped = 4;
    f.tones = ToneFigures{600, 1, 12};
    f.numbers = NumberFigures{};
    return f;
}

TEST(LevelJudgeTest, ALevelIsPassedOnEveryTargetOfTheTasksItPractises)
{
    const struct {
        const char* name;
        int level;
        std::function<void(RunFigures&)> change;
        bool passed;
    } cases[] = {
        {"all good", 6, [](RunFigures&) {}, true},
        {"speed at the target", 1, [](RunFigures& f) { f.speed[1] = 0.3f; }, true},
        {"speed over", 1, [](RunFigures& f) { f.speed[2] = 0.301f; }, false},
        {"precision at the target", 3, [](RunFigures& f) { f.precision[4] = 5.0; }, true},
        {"precision over", 3, [](RunFigures& f) { f.precision[4] = 5.1; }, false},
        {"no speed figure", 2, [](RunFigures& f) { f.speed[3].reset(); }, false},
        {"a quantity not practised", 1,
         [](RunFigures& f) {
             f.speed[3] = 0.9f;
             f.precision[4].reset();
         },
         true},
        {"1 tone error in 10", 5,
         [](RunFigures& f) {
             f.tones = ToneFigures{700, 1, 10};
         },
         true},
        {"2 tone errors in 10", 5,
         [](RunFigures& f) {
             f.tones = ToneFigures{700, 2, 10};
         },
         false},
        {"reaction at 800 ms", 5, [](RunFigures& f) { f.tones->meanReactionMs = 800; }, true},
        {"reaction at 801 ms", 5, [](RunFigures& f) { f.tones->meanReactionMs = 801; }, false},
        {"no tone answered", 5,
         [](RunFigures& f) {
             f.tones = ToneFigures{{}, 0, 0};
         },
         false},
        {"tones not practised", 4,
         [](RunFigures& f) {
             f.tones = ToneFigures{{}, 5, 0};
         },
         true},
        {"pattern off by 1", 4, [](RunFigures& f) { f.patternTyped = 5; }, true},
        {"pattern off by 2", 4, [](RunFigures& f) { f.patternTyped = 2; }, false},
        {"pattern not practised", 3, [](RunFigures& f) { f.patternTyped = 0; }, true},
        {"a number wrong", 6, [](RunFigures& f) { f.numbers->numberErrors = 1; }, false},
    };
    for (const auto& c : cases) {
        RunFigures f = Good();
        c.change(f);
        EXPECT_EQ(Passes_Level(Levels[static_cast<size_t>(c.level)], f), c.passed) << c.name;
    }
}

TEST(LevelJudgeTest, ThePassingFiguresKeptAreTheWorstOfThePractisedQuantities)
{
    RunFigures f = Good();
    f.speed[1] = 0.1f;
    f.speed[2] = 0.25f;
    f.speed[3] = 0.29f;  // not practised at level 1
    f.precision[1] = 4.2;
    f.precision[2] = 1.0;
    EXPECT_EQ(Level_Best_Of(Levels[1], f), (LevelBest{0.25f, 4.2, {}}));
    EXPECT_EQ(Level_Best_Of(Levels[5], f), (LevelBest{0.29f, 4.2, 600}));
}

}  // namespace
}  // namespace kelvo
