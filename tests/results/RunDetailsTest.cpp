#include <gtest/gtest.h>

#include <algorithm>

#include "results/RunDetails.h"

namespace kelvo {
namespace {

// Four seconds of an Epreuve 2 in which only indicator 1's height moves: 20
// off its mark, brought within a tenth of it after 300 ms; then thrown 40 the
// other way at the step mark and never brought back. One high tone answered
// in 290 ms with the right button, at row 20.
TestRecord Two_Steps()
{
    TestRecord record;
    for (int row = 1; row <= 133; ++row) {
        record.SetInt32(TimeColumn, row, (row - 1) * TestRecord::RowMs);
        record.SetSingle(Height1Column, row, row <= 10 ? 20.0F : row < 68 ? 1.0F : -40.0F);
    }
    record.SetInt16(StepMarkColumn, 68, 1);
    record.SetInt16(ToneColumn, 20, 1);
    record.SetInt16(PressColumn, 20, 1);
    record.SetInt32(ReactionColumn, 20, 290);
    record.SampleIndex = 134;
    return record;
}

const DetailSection* Section(const RunDetails& details, const std::string& title)
{
    const auto found = std::find_if(details.sections.begin(), details.sections.end(),
                                    [&](const DetailSection& s) { return s.title == title; });
    return found == details.sections.end() ? nullptr : &*found;
}

// The items of a figure that lists several, as the details write them: the
// blanks inside an item no-break ones, so that a line parts only between
// items.
std::string Items(std::initializer_list<std::string> items)
{
    std::string text;
    for (std::string item : items) {
        for (size_t at = item.find(' '); at != std::string::npos; at = item.find(' ', at))
            item.replace(at, 1, "\u00a0");
        text += (text.empty() ? "" : " · ") + item;
    }
    return text;
}

std::vector<std::string> Values(const DetailSection& section)
{
    std::vector<std::string> values;
    for (const DetailLine& line : section.lines)
        values.push_back(line.value);
    return values;
}

TEST(RunDetails, EpreuveTwoWithItsCuesShowsEveryFigureInFrench)
{
    // The second tone rings to the end.
    const CueList cues{{{270, 1}, {3000, 2}}, {}, {}};
    const RunDetails details = Run_Details(Two_Steps(), Epreuve2Tasks, cues);
    ASSERT_EQ(details.sections.size(), 4u);
    ASSERT_TRUE(details.reactions);

    const DetailSection* reactions = Section(details, "TEMPS DE RÉACTION AUX SONS");
    ASSERT_NE(reactions, nullptr);
    EXPECT_EQ(Values(*reactions), (std::vector<std::string>{"290\u00a0ms", "0\u00a0ms " + Items({"(de 290 à 290 ms)"}),
                                                            "290\u00a0ms", "290\u00a0ms", "0", "1", "0", "0", "0"}));
    EXPECT_EQ(reactions->lines[5].label, "Sons sans réponse");

    // Only indicator 1's height was thrown off its mark.
    const DetailSection* catchUp = Section(details, "TEMPS DE RATTRAPAGE");
    ASSERT_NE(catchUp, nullptr);
    ASSERT_EQ(catchUp->lines.size(), 1u);
    EXPECT_EQ(catchUp->lines[0].label, "Position verticale de l'indicateur 1");
    EXPECT_EQ(catchUp->lines[0].value, Items({"300 ms", "jamais revenu 50 %", "0 dépassement"}));

    // The run's 133 rows in thirds of 44, 44 and 45, its one step mark a
    // third of a step each. Speed: (10 x 20 + 34 x 1) / (44 x 20); (23 x 1 +
    // 21 x 40) / (23 x 20 + 21 x 40); 1. Precision: the 1 left at the mark
    // when the second third's step ended, over a third of a step: 3.
    const DetailSection* thirds = Section(details, "LES TROIS TIERS DE L'ÉPREUVE");
    ASSERT_NE(thirds, nullptr);
    EXPECT_EQ(Values(*thirds),
              (std::vector<std::string>{Items({"vitesse 0,266 / 0,664 / 1,000", "précision 0,0 / 3,0 / 0,0"})}));

    // Two tones are too few for a cost.
    const DetailSection* costs = Section(details, "CE QUE COÛTE CHAQUE SIGNAL");
    ASSERT_NE(costs, nullptr);
    EXPECT_EQ(Values(*costs),
              (std::vector<std::string>{Items({"2 sons", "0 forme", "0 nombre"}),
                                        Items({"après un son : —", "après une forme : —", "après un nombre : —"})}));

    for (const DetailSection& section : details.sections)
        for (const DetailLine& line : section.lines) {
            EXPECT_FALSE(line.toolTip.empty()) << line.label;
            // No ordinary blank before a colon, question mark or semicolon.
            for (const std::string& text : {line.label, line.value, line.toolTip})
                for (const char* bad : {" :", " ?", " ;", " !"})
                    EXPECT_EQ(text.find(bad), std::string::npos) << text;
        }
}

TEST(RunDetails, ACueCostIsWrittenAsASignedPercentage)
{
    // Five flashes at the start: the first step's rows average 257 / 67
    // against 40 on the second's, 90 % closer to the mark.
    const CueList cues{{}, {{0, true}, {0, false}, {0, false}, {0, false}, {0, true}}, {}};
    const RunDetails details = Run_Details(Two_Steps(), Epreuve1Tasks, cues);
    const DetailSection* costs = Section(details, "CE QUE COÛTE CHAQUE SIGNAL");
    ASSERT_NE(costs, nullptr);
    EXPECT_EQ(Values(*costs),
              (std::vector<std::string>{Items({"5 formes"}), Items({"après une forme : écart \u221290 %"})}));
}

TEST(RunDetails, EpreuveOneOrARunReadBackShowsOnlyWhatItHas)
{
    const RunDetails one = Run_Details(Two_Steps(), Epreuve1Tasks, CueList{});
    EXPECT_FALSE(one.reactions);
    EXPECT_EQ(Section(one, "TEMPS DE RÉACTION AUX SONS"), nullptr);
    const DetailSection* costs = Section(one, "CE QUE COÛTE CHAQUE SIGNAL");
    ASSERT_NE(costs, nullptr);
    EXPECT_EQ(Values(*costs), (std::vector<std::string>{Items({"0 forme"}), Items({"après une forme : —"})}));

    // Read back from the history: no cue list, so no misses and no cost.
    const RunDetails past = Run_Details(Two_Steps(), Epreuve2Tasks, std::nullopt);
    EXPECT_EQ(Section(past, "TEMPS DE RÉACTION AUX SONS")->lines[5].value, "—");
    EXPECT_EQ(
        Values(*Section(past, "CE QUE COÛTE CHAQUE SIGNAL")),
        (std::vector<std::string>{"—", Items({"après un son : —", "après une forme : —", "après un nombre : —"})}));

    // An empty run: no answer, and no quantity, so nothing to say of the
    // movements or of what the cues cost them.
    const RunDetails empty = Run_Details(TestRecord{}, Epreuve2Tasks, std::nullopt);
    ASSERT_EQ(empty.sections.size(), 1u);
    EXPECT_EQ(Section(empty, "TEMPS DE RÉACTION AUX SONS")->lines[0].value, "—");
}

TEST(RunDetails, APracticeRunShowsTheTasksItChose)
{
    const CueList cues{{{270, 1}, {3000, 2}}, {}, {}};
    // The stick and the tones: reaction times, and the cost of a tone alone.
    const RunDetails tones = Run_Details(Two_Steps(), TaskSet{.stick = true, .tones = true}, cues);
    ASSERT_TRUE(tones.reactions);
    EXPECT_EQ(Section(tones, "TEMPS DE RÉACTION AUX SONS")->lines[0].value, "290\u00a0ms");
    EXPECT_EQ(Values(*Section(tones, "CE QUE COÛTE CHAQUE SIGNAL")),
              (std::vector<std::string>{Items({"2 sons"}), Items({"après un son : —"})}));

    // The numbers without the light pattern.
    const RunDetails numbers = Run_Details(Two_Steps(), TaskSet{.stick = true, .numbers = true}, cues);
    EXPECT_FALSE(numbers.reactions);
    EXPECT_EQ(Section(numbers, "TEMPS DE RÉACTION AUX SONS"), nullptr);
    EXPECT_EQ(Values(*Section(numbers, "CE QUE COÛTE CHAQUE SIGNAL")),
              (std::vector<std::string>{Items({"0 nombre"}), Items({"après un nombre : —"})}));
}

// A section with nothing to show is left out, not shown with its labels and
// no figures: the cost of the cues of a run that gave none, the movements of
// a run that steered nothing.
TEST(RunDetails, ASectionWithNothingToShowIsLeftOut)
{
    const struct {
        const char* what;
        TaskSet tasks;
        std::vector<std::string> titles;
    } cases[] = {
        {"the stick alone: no cue",
         TaskSet{.stick = true},
         {"TEMPS DE RATTRAPAGE", "LES TROIS TIERS DE L'ENTRAÎNEMENT"}},
        {"the tones alone: nothing steered", TaskSet{.tones = true}, {"TEMPS DE RÉACTION AUX SONS"}},
        {"the light pattern alone", TaskSet{.pattern = true}, {}},
    };
    for (const auto& c : cases) {
        // Only indicator 1's height moves in Two_Steps: a run that steers
        // nothing has a record without any deflection.
        const TestRecord record = c.tasks.Steers_Any() ? Two_Steps() : TestRecord{};
        const RunDetails details = Run_Details(record, c.tasks, CueList{}, 90'000, true);
        std::vector<std::string> titles;
        for (const DetailSection& section : details.sections)
            titles.push_back(section.title);
        EXPECT_EQ(titles, c.titles) << c.what;
    }
}

// Tones that were not played answer nothing: no reaction time, no cost of a
// tone, and one line that says why; the rest as for any run.
TEST(RunDetails, TonesNotPlayedGiveNoReactionTimeAndSayWhy)
{
    const CueList cues{{{270, 1}, {3000, 2}}, {}, {}};
    const struct {
        const char* what;
        TaskSet tasks;
        bool practice;
        std::vector<std::string> titles;
        std::string costs;
    } cases[] = {
        {"a silent Epreuve 2",
         Epreuve2Tasks,
         false,
         {"TEMPS DE RATTRAPAGE", "LES TROIS TIERS DE L'ÉPREUVE", "CE QUE COÛTE CHAQUE SIGNAL"},
         Items({"après une forme : —", "après un nombre : —"})},
        {"a silent practice of the stick and the tones",
         TaskSet{.stick = true, .tones = true},
         true,
         {"TEMPS DE RATTRAPAGE", "LES TROIS TIERS DE L'ENTRAÎNEMENT"},
         ""},
    };
    for (const auto& c : cases) {
        const RunDetails details = Run_Details(Two_Steps(), c.tasks, cues, 180'000, c.practice, false);
        EXPECT_FALSE(details.reactions) << c.what;
        EXPECT_EQ(details.note, SilentDetailsNote) << c.what;
        std::vector<std::string> titles;
        for (const DetailSection& section : details.sections)
            titles.push_back(section.title);
        EXPECT_EQ(titles, c.titles) << c.what;
        if (const DetailSection* costs = Section(details, "CE QUE COÛTE CHAQUE SIGNAL")) {
            EXPECT_EQ(costs->lines.back().value, c.costs) << c.what;
        }
    }
    EXPECT_TRUE(Run_Details(Two_Steps(), Epreuve2Tasks, cues).note.empty());
    EXPECT_TRUE(Run_Details(Two_Steps(), Epreuve1Tasks, cues, 180'000, false, false).note.empty())
        << "a run without tones has none to miss";
}

// A practice run's details name the practice run wherever a test's name the
// test; a test's texts stay word for word what they were.
TEST(RunDetails, APracticeRunsDetailsNameThePracticeRun)
{
    const CueList cues{{{270, 1}, {3000, 2}}, {}, {}};
    const struct {
        bool practice;
        int32_t runMs;
        const char* thirdsTitle;
        const char* thirdsTip;
        const char* signals;  // the first line of the cost of the cues
        const char* costTip;  // its end
        const char* missesTip;
        const char* chartTip;  // what the chart of the times over the run shows
    } cases[] = {
        {false, 180'000, "LES TROIS TIERS DE L'ÉPREUVE",
         "Les indices de vitesse et de précision de chaque minute de l'épreuve (premier, deuxième et troisième "
         "tiers), calculés comme ceux des résultats. Plus ils sont proches de 0, mieux c'est\u00a0; un tiers plus "
         "mauvais que les autres montre un départ lent ou de la fatigue.",
         "Signaux pendant l'épreuve",
         "«\u00a0—\u00a0» avec moins de cinq sons ou de cinq formes, sans les quatre nombres de l'épreuve, ou pour "
         "un test enregistré avant que l'historique ne garde les signaux.",
         "Les sons qui ont retenti jusqu'à la fin de l'épreuve sans réponse. «\u00a0—\u00a0» pour un test "
         "enregistré avant que l'historique ne garde les signaux. Zéro est le mieux.",
         "Chaque point est une réponse à un son, placée à son moment de l'épreuve (de 0 à 3\u00a0minutes) et à la "
         "hauteur de son temps de réaction. Des points qui montent vers la fin trahissent la fatigue."},
        {true, 90'000, "LES TROIS TIERS DE L'ENTRAÎNEMENT",
         "Les indices de vitesse et de précision de chaque tiers de l'entraînement, calculés comme ceux des "
         "résultats. Plus ils sont proches de 0, mieux c'est\u00a0; un tiers plus mauvais que les autres montre un "
         "départ lent ou de la fatigue.",
         "Signaux pendant l'entraînement",
         "«\u00a0—\u00a0» avec moins de cinq sons ou de cinq formes ou sans les quatre nombres de l'entraînement.",
         "Les sons qui ont retenti jusqu'à la fin de l'entraînement sans réponse. Zéro est le mieux.",
         "Chaque point est une réponse à un son, placée à son moment de l'entraînement (de 0 à 90\u00a0secondes) et "
         "à la hauteur de son temps de réaction. Des points qui montent vers la fin trahissent la fatigue."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thirdsTitle);
        const RunDetails details = Run_Details(Two_Steps(), Epreuve2Tasks, cues, c.runMs, c.practice);
        std::vector<std::string> titles;
        for (const DetailSection& section : details.sections)
            titles.push_back(section.title);
        EXPECT_EQ(titles, (std::vector<std::string>{"TEMPS DE RÉACTION AUX SONS", "TEMPS DE RATTRAPAGE", c.thirdsTitle,
                                                    "CE QUE COÛTE CHAQUE SIGNAL"}));
        ASSERT_EQ(details.sections[2].lines.size(), 1u);
        EXPECT_EQ(details.sections[2].lines[0].toolTip, c.thirdsTip);
        const DetailSection& costs = details.sections[3];
        EXPECT_EQ(costs.lines[0].label, c.signals);
        for (const DetailLine& line : costs.lines)
            EXPECT_TRUE(line.toolTip.ends_with(c.costTip)) << line.toolTip;
        EXPECT_EQ(details.sections[0].lines[5].toolTip, c.missesTip);
        EXPECT_EQ(Reaction_Chart_Tool_Tip(c.runMs, c.practice), c.chartTip);

        // Nothing of a practice run's details speaks of a test.
        if (!c.practice)
            continue;
        std::vector<std::string> texts;
        for (const DetailSection& section : details.sections) {
            texts.push_back(section.title);
            for (const DetailLine& line : section.lines)
                texts.insert(texts.end(), {line.label, line.value, line.toolTip});
        }
        for (const std::string& text : texts)
            for (const char* word : {"ÉPREUVE", "preuve", " test"})
                EXPECT_EQ(text.find(word), std::string::npos) << text;
    }
}

// The chart of the times over the run spans the run's own length: a test's
// three minutes, a practice run's one, one and a half or two.
TEST(RunDetails, TheTimesOverTheRunSpanTheRunsLength)
{
    EXPECT_EQ(Run_Details(Two_Steps(), Epreuve2Tasks, std::nullopt).runMs, 180'000);
    EXPECT_EQ(Run_Details(Two_Steps(), TaskSet{.tones = true}, std::nullopt, 60'000).runMs, 60'000);
    EXPECT_EQ(Reaction_Chart_Tool_Tip(180'000, false),
              "Chaque point est une réponse à un son, placée à son moment de l'épreuve (de 0 à 3\u00a0minutes) et à la "
              "hauteur de son temps de réaction. Des points qui montent vers la fin trahissent la fatigue.");
    const struct {
        int32_t ms;
        const char* span;   // in the tooltip
        const char* label;  // at the chart's end
        const char* half;   // in its middle
    } cases[] = {
        {180'000, "(de 0 à 3\u00a0minutes)", "3\u00a0min", "1\u00a0min 30"},
        {120'000, "(de 0 à 2\u00a0minutes)", "2\u00a0min", "1\u00a0min"},
        {90'000, "(de 0 à 90\u00a0secondes)", "1\u00a0min 30", "45\u00a0s"},
        {60'000, "(de 0 à 1\u00a0minute)", "1\u00a0min", "30\u00a0s"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(Reaction_Chart_Tool_Tip(c.ms, true).find(c.span), std::string::npos)
            << Reaction_Chart_Tool_Tip(c.ms, true);
        EXPECT_EQ(Chart_Time_Text(c.ms), c.label);
        EXPECT_EQ(Chart_Time_Text(c.ms / 2), c.half);
    }
}

}  // namespace
}  // namespace kelvo
