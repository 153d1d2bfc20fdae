/*
 * Checks the level judge. Passes_Level decides whether a run's figures meet one entry of the
 * Levels table, Level_Misses lists what the run missed, Level_Verdict writes that list as a French
 * sentence, and Level_Best_Of keeps the figures for a pass. Each level judges only the quantities
 * and tasks it practises, so a figure outside them does not fail it. Every case starts from Good()
 * and changes one or more figures, so each expectation turns on that change alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "results/LevelJudge.h"

namespace kelvo {
namespace {

// A run that meets every target of every level, with a margin.
RunFigures Good()
{
    // Speeds of 0.2 and precisions of 3.0 sit under the targets of 0.300 and 5.0 for quantities 1
    // to 4; 1 tone error in 12 answers and a 600 ms reaction sit under 10 % and 800 ms.
    RunFigures f;
    for (size_t v = 1; v <= 4; ++v) {
        f.speed[v] = 0.2f;
        f.precision[v] = 3.0;
    }
    // The typed count may differ from the 4 shown by 1: the off-by-1 case passes and the off-by-2
    // case fails.
    f.patternShown = 4;
    f.patternTyped = 4;
    f.tones = ToneFigures{600, 1, 12};
    // Default number figures pass level 6, as the "all good" case shows.
    f.numbers = NumberFigures{};
    return f;
}

TEST(LevelJudgeTest, ALevelIsPassedOnEveryTargetOfTheTasksItPractises)
{
    // Targets hold at equality: speed 0.3, precision 5.0, 1 error in 10 (10 %) and 800 ms pass,
    // while 0.301, 5.1, 2 in 10 and 801 ms fail.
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
             // Level 1 does not practise speed 3 or precision 4, so a bad or missing figure there
             // is ignored.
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
             // With no tone answered there is no reaction time, and the tone task fails; level 4,
             // which does not practise tones, passes with equally empty figures.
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
        // Levels is indexed by level number, so the case's level picks its own entry.
        EXPECT_EQ(Passes_Level(Levels[static_cast<size_t>(c.level)], f), c.passed) << c.name;
    }
}

// The verdict names each missed target with the run's figure against the
// target's, in the order of the targets' table, numbers written with a comma:
// a speed to 3 places, a precision to 1 place, a rate and a time to none,
// and a figure just over its target with the places that part them.
TEST(LevelJudgeTest, TheVerdictNamesEachMissedTargetWithItsFigure)
{
    // The phrases put a no-break space before ':', '!', ';', '%' and 'ms', as French typography
    // writes them.
    const std::string redo = "Niveau à refaire\u00A0: ";
    const struct {
        const char* name;
        int level;
        std::function<void(RunFigures&)> change;
        std::string verdict;
    } cases[] = {
        {"passed", 1, [](RunFigures&) {}, "Niveau réussi\u00A0!"},
        {"the stick slow and far off: the worse of its two quantities", 1,
         [](RunFigures& f) {
             // Level 1 practises speeds 1 and 2 and precisions 1 and 2; only the worse of each
             // pair is named, 1,000 and 21,3.
             f.speed[1] = 1.0f;
             f.speed[2] = 0.25f;
             f.precision[1] = 4.0;
             f.precision[2] = 21.3;
         },
         redo + "vitesse 1,000 au lieu de 0,300 au plus\u00A0; précision 21,3 au lieu de 5,0 au plus"},
        {"a quantity not practised is not named", 1, [](RunFigures& f) { f.speed[3] = 0.9f; }, "Niveau réussi\u00A0!"},
        {"just over", 3,
         [](RunFigures& f) {
             f.speed[4] = 0.301f;
             f.precision[3] = 5.1;
         },
         redo + "vitesse 0,301 au lieu de 0,300 au plus\u00A0; précision 5,1 au lieu de 5,0 au plus"},
        {"no speed figure", 2, [](RunFigures& f) { f.speed[3].reset(); }, redo + "vitesse non mesurée"},
        {"3 tone errors in 20 answered, slow", 5,
         [](RunFigures& f) {
             // 3 errors in 20 answered is 15 %; the reaction is named after the error rate, in the
             // table's order.
             f.tones = ToneFigures{912, 3, 20};
         },
         redo + "erreurs aux sons 15\u00A0% au lieu de 10\u00A0% au plus\u00A0; temps de réaction 912\u00A0ms au "
                "lieu de 800\u00A0ms au plus"},
        {"1 tone error in 7", 5,
         [](RunFigures& f) {
             // 1 in 7 is about 14,3 %, written with no places since 14 already differs from 10.
             f.tones = ToneFigures{640, 1, 7};
         },
         redo + "erreurs aux sons 14\u00A0% au lieu de 10\u00A0% au plus"},
        {"4 tone errors in 39: 10,26 % is over 10 %", 5,
         [](RunFigures& f) {
             // 4 in 39 is about 10,26 %: rounded to no places it would read 10, equal to the
             // target, so one place is kept to show it over.
             f.tones = ToneFigures{640, 4, 39};
         },
         redo + "erreurs aux sons 10,3\u00A0% au lieu de 10\u00A0% au plus"},
        {"a speed of 0,3004 is over 0,300", 1, [](RunFigures& f) { f.speed[2] = 0.3004f; },
         redo + "vitesse 0,3004 au lieu de 0,300 au plus"},
        {"no tone answered", 5,
         [](RunFigures& f) {
             // Errors with no answer give no rate to report; the verdict says instead that no tone
             // was answered.
             f.tones = ToneFigures{{}, 4, 0};
         },
         redo + "aucun son répondu"},
        {"the pattern off by 2", 4, [](RunFigures& f) { f.patternTyped = 2; },
         redo + "forme lumineuse comptée 2 fois au lieu de 4, à 1 près"},
        {"a number wrong", 6, [](RunFigures& f) { f.numbers->numberErrors = 1; },
         redo + "nombres 1 erreur au lieu de 0"},
        {"everything missed at level 6", 6,
         [](RunFigures& f) {
             // Every task's miss is named, joined by '; ' in the table's order: speed, precision,
             // tone errors, reaction, pattern, numbers; 4 errors takes the plural.
             f.speed[3] = 0.55f;
             f.precision[1] = 12.04;
             f.tones = ToneFigures{801, 2, 10};
             f.patternTyped = 9;
             f.numbers->numberErrors = 4;
         },
         redo +
             "vitesse 0,550 au lieu de 0,300 au plus\u00A0; précision 12,0 au lieu de 5,0 au plus\u00A0; erreurs aux "
             "sons "
             "20\u00A0% au lieu de 10\u00A0% au plus\u00A0; temps de réaction 801\u00A0ms au lieu de 800\u00A0ms au "
             "plus\u00A0; forme lumineuse comptée 9 fois au lieu de 4, à 1 près\u00A0; nombres 4 erreurs au lieu de 0"},
    };
    for (const auto& c : cases) {
        RunFigures f = Good();
        c.change(f);
        const Level& level = Levels[static_cast<size_t>(c.level)];
        EXPECT_EQ(Level_Verdict(level, f), c.verdict) << c.name;
        // Misses are empty exactly when the level passes, so the verdict and the pass cannot
        // disagree.
        EXPECT_EQ(Level_Misses(level, f).empty(), Passes_Level(level, f)) << c.name;
    }
}

TEST(LevelJudgeTest, ThePassingFiguresKeptAreTheWorstOfThePractisedQuantities)
{
    RunFigures f = Good();
    // Level 1 keeps its worst practised speed, 0.25, ignoring quantity 3's 0.29, and the worst
    // precision, 4.2. Level 5 judges speed 3 as well, so it keeps 0.29 and the 600 ms reaction,
    // where level 1 keeps no reaction.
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
