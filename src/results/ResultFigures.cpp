/*
 * Computes a finished run's figures from its record and turns them into the results window's
 * captions. Compute_Figures and Run_Figures both go through Figures_Of, which runs
 * Movement_Indices for each tracked variable and Tones and Numbers when the tasks include them.
 * Compute_Results and Run_Results hand those figures to Captions_Of. A test, chosen by its nonzero
 * NumEpreuve, divides precision by Window_Count; a practice run divides by its Step_Count.
 */
#include "results/ResultFigures.h"

#include <cmath>

#include "common/NumberText.h"
#include "common/Parcours.h"
#include "results/LevelJudge.h"
#include "results/Rounding.h"

namespace kelvo {

namespace {

constexpr int FirstRow = 1;
constexpr int LastRow = LastFigureRow;

// Command shown in the label, and scale of the precision, per variable 1..4.
constexpr int16_t CommandOf[5] = {0, 1, 1, 2, 3};
constexpr float ScaleOf[5] = {0, 100, 1, 1, 1};

float Magnitude(const TestRecord& record, int column, int row)
{
    return std::fabs(static_cast<float>(record.Get(column, row)));
}

}  // namespace

double Window_Count(const TestRecord& record)
{
    // The run's length in 30-ms rows, counted in whole 2-second steps: 6000 rows give 90.
    return std::floor(static_cast<double>(record.SampleIndex) * 30 / 2000);
}

MovementIndices Movement_Indices(const TestRecord& record, int v, int firstRow, int lastRow, double windowCount)
{
    const int column = IndicatorColumn(v);
    // Until the first step mark, row 1's deflection stands as the starting one.
    float startDeviation = Magnitude(record, column, FirstRow);
    float deviationSum = 0;
    float startDeviationSum = 0;
    float endDeviationSum = 0;
    // The rows before `firstRow` only tell how far the last deflection threw
    // the indicator.
    for (int i = FirstRow; i <= lastRow; ++i) {
        const bool counted = i >= firstRow;
        // A step mark sets a new starting deflection and, when the row is counted, adds the
        // deflection on the row before it, the end of the previous step, to the precision sum.
        if (record.Get(StepMarkColumn, i) == 1) {
            startDeviation = Magnitude(record, column, i);
            if (counted)
                endDeviationSum += Magnitude(record, column, i - 1);
        }
        if (counted) {
            deviationSum += Magnitude(record, column, i);
            startDeviationSum += startDeviation;
        }
    }
    MovementIndices indices;
    // Speed is total deflection over total starting deflection of the counted rows, so rows
    // sitting at half their starting deflection give 0.5. Precision is the summed end deflection
    // per step, times the variable's scale.
    if (startDeviationSum > 0)
        indices.speed = static_cast<float>(Round_Half_Even(deviationSum / startDeviationSum, 3));
    if (windowCount > 0)
        indices.precision = Round_Half_Even(endDeviationSum * ScaleOf[v] / windowCount, 1);
    return indices;
}

namespace {

ToneFigures Tones(const TestRecord& record)
{
    int32_t reactionSum = 0;
    ToneFigures tones;
    for (int i = FirstRow; i <= LastRow; ++i) {
        const double tone = record.Get(ToneColumn, i);
        const double button = record.Get(PressColumn, i);
        // A row counts as an answered tone only when it has both a tone and a reaction; a wrong
        // button there is an error, as is any press on another row.
        if (tone > 0 && record.Get(ReactionColumn, i) > 0) {
            reactionSum += To_Int32(record.Get(ReactionColumn, i));
            ++tones.answeredTones;
            if (button != tone)
                ++tones.toneErrors;
        } else if (button > 0) {
            ++tones.toneErrors;
        }
    }
    if (tones.answeredTones > 0)
        tones.meanReactionMs = static_cast<int32_t>(std::floor(static_cast<double>(reactionSum) / tones.answeredTones));
    return tones;
}

NumberFigures Numbers(const TestRecord& record)
{
    NumberFigures numbers;
    for (int k = 1; k <= 4; ++k) {
        const auto at = static_cast<size_t>(k);
        numbers.shown[at] = record.Get(MemoryColumn, FirstNumberRow - 1 + k);
        numbers.typed[at] = record.Get(MemoryColumn, FirstTypedNumberRow - 1 + k);
        // Exact comparison of the stored values; each of the four mismatches counts as one error.
        if (numbers.typed[at] != numbers.shown[at])
            ++numbers.numberErrors;
    }
    return numbers;
}

std::string Or_No_Figure(const std::optional<float>& value)
{
    return value ? Number_To_Text(*value) : NoFigure;
}
std::string Or_No_Figure(const std::optional<double>& value)
{
    return value ? Number_To_Text(*value) : NoFigure;
}

std::string MovementCaption(const RunFigures& figures, int v)
{
    const auto at = static_cast<size_t>(v);
    return "Commande" + Number_To_Text(CommandOf[at]) + ": vitesse=" + Or_No_Figure(figures.speed[at]) +
           ", précision=" + Or_No_Figure(figures.precision[at]);
}

std::string PatternCaption(const TestRecord& record)
{
    // The counts are the cells' own text, placed right after the words.
    return "La forme lumineuse est apparue" + record.Text(MemoryColumn, AppearanceRow) +
           " fois,\r\n     vous l'avez reconnu" + record.Text(MemoryColumn, TypedCountRow) + " fois.";
}

std::string ToneCaption(const ToneFigures& tones)
{
    const std::string mean = tones.meanReactionMs ? Number_To_Text(*tones.meanReactionMs) + "ms" : NoFigure;
    return "Temps moyen de réaction aux sons:" + mean + "\r\n     Taux d'erreurs:" + Number_To_Text(tones.toneErrors) +
           "/" + Number_To_Text(tones.answeredTones);
}

// The numbers as their cells print, so that each keeps the look of its type.
std::string NumbersCaption(const TestRecord& record, const NumberFigures& numbers)
{
    std::string text = "Suite de nombres:";
    for (int k = 1; k <= 4; ++k)
        text += record.Text(MemoryColumn, FirstNumberRow - 1 + k) + " ,";
    text += "\r\n     vous avez entré:";
    for (int k = 1; k <= 4; ++k)
        text += record.Text(MemoryColumn, FirstTypedNumberRow - 1 + k) + " ,";
    return text + "\r\n     nombre d'erreurs:" + Number_To_Text(numbers.numberErrors);
}

}  // namespace

namespace {

RunFigures Figures_Of(const TestRecord& record, const TaskSet& tasks, double windowCount)
{
    RunFigures figures;
    for (int v = 1; v <= 4; ++v) {
        if (!tasks.Tracks(v))
            continue;
        const auto indices = Movement_Indices(record, v, FirstRow, LastRow, windowCount);
        figures.speed[static_cast<size_t>(v)] = indices.speed;
        figures.precision[static_cast<size_t>(v)] = indices.precision;
    }
    // The pattern counts are read for every run, whatever its tasks; tones and numbers only when
    // the tasks include them.
    figures.patternShown = record.Get(MemoryColumn, AppearanceRow);
    figures.patternTyped = record.Get(MemoryColumn, TypedCountRow);
    if (tasks.tones)
        figures.tones = Tones(record);
    if (tasks.numbers)
        figures.numbers = Numbers(record);
    return figures;
}

}  // namespace

RunFigures Compute_Figures(const TestRecord& record, int16_t numEpreuve)
{
    // Any NumEpreuve other than 2, 0 included, is judged with Epreuve 1's tasks.
    return Figures_Of(record, numEpreuve == 2 ? Epreuve2Tasks : Epreuve1Tasks, Window_Count(record));
}

double Step_Count(const TestRecord& record)
{
    int marks = 0;
    // Counts marks over every row of the record, not only up to LastFigureRow.
    for (int row = 1; row <= TestRecord::Rows; ++row)
        marks += record.Get(StepMarkColumn, row) == 1;
    return marks;
}

RunFigures Run_Figures(const FinishedRun& run)
{
    // A NumEpreuve of 0 marks a practice run, which uses its plan's tasks and divides by its
    // actual steps.
    if (run.NumEpreuve != 0)
        return Compute_Figures(run.Record, run.NumEpreuve);
    return Figures_Of(run.Record, run.plan.tasks, Step_Count(run.Record));
}

namespace {

ResultCaptions Captions_Of(const TestRecord& record, const RunFigures& figures, bool tonesPlayed)
{
    ResultCaptions captions;
    // All four movement captions are written, so an untracked variable shows NoFigure for both of
    // its figures.
    for (int v = 1; v <= 4; ++v)
        captions.Moyenne[static_cast<size_t>(v)] = MovementCaption(figures, v);
    captions.Memoire[1] = PatternCaption(record);
    // Without tone figures the label keeps its layout text; with them, tones that were not played
    // replace the figures with the silent caption.
    captions.Moyenne[5] = !figures.tones ? LayoutToneCaption
                          : tonesPlayed  ? ToneCaption(*figures.tones)
                                         : SilentToneCaption;
    captions.Memoire[2] = figures.numbers ? NumbersCaption(record, *figures.numbers) : LayoutNumbersCaption;
    return captions;
}

}  // namespace

ResultCaptions Compute_Results(const TestRecord& record, int16_t numEpreuve, bool tonesPlayed)
{
    return Captions_Of(record, Compute_Figures(record, numEpreuve), tonesPlayed);
}

bool Tones_Not_Played(const FinishedRun& run)
{
    // A test's tasks come from its Epreuve plan, a practice run's from its own plan.
    const TaskSet tasks = run.NumEpreuve == 0 ? run.plan.tasks : Epreuve_Plan(run.NumEpreuve).tasks;
    return tasks.tones && !run.timing.soundPlayed;
}

ResultCaptions Run_Results(const FinishedRun& run)
{
    return Captions_Of(run.Record, Run_Figures(run), !Tones_Not_Played(run));
}

std::string Practice_Lines(const FinishedRun& run)
{
    std::string text = Plan_Summary(run.plan);
    if (run.pace) {
        text += "\r\nRythme atteint\u00A0: ";
        text += Seconds_Text(run.pace->finalStepMs);
        text += ", en moyenne ";
        text += Seconds_Text(run.pace->meanStepMs);
    }
    const int level = run.plan.level;
    // Levels is indexed by the level number itself; a level outside 1..LevelCount adds no verdict,
    // and for one inside it the figures are computed again.
    if (level >= 1 && level <= LevelCount)
        text += "\r\n" + Level_Verdict(Levels[static_cast<size_t>(level)], Run_Figures(run));
    return text;
}

}  // namespace kelvo
