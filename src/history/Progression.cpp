#include "history/Progression.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/NumberText.h"
#include "results/GraphPicture.h"

namespace kelvo {

namespace {

constexpr double Missing = std::numeric_limits<double>::infinity();

std::optional<double> Index_Of(const RunSummary& run, IndexKind kind, int variable)
{
    const auto v = static_cast<size_t>(variable);
    if (kind == IndexKind::Speed)
        return run.figures.speed[v] ? std::optional<double>(*run.figures.speed[v]) : std::nullopt;
    return run.figures.precision[v];
}

HistoryCell Figure_Cell(const std::optional<double>& value, bool single)
{
    if (!value)
        return {"-", Missing};
    return {single ? Number_To_Bare_Text(static_cast<float>(*value)) : Number_To_Bare_Text(*value), *value};
}

}  // namespace

bool Chosen(const RunSummary& run, EpreuveChoice choice)
{
    return choice == EpreuveChoice::Both || run.epreuve == static_cast<int16_t>(choice);
}

ProgressSeries Progress_Of(const std::vector<RunSummary>& newestFirst, EpreuveChoice choice, IndexKind kind,
                           int variable)
{
    ProgressSeries series;
    for (auto run = newestFirst.rbegin(); run != newestFirst.rend(); ++run) {
        const auto value = Index_Of(*run, kind, variable);
        const auto when = Parse_Utc_Time(run->finishedUtc);
        if (!Chosen(*run, choice) || !value || !when)
            continue;
        series.runs.push_back({*when, *value, run->id});
    }
    double sum = 0;
    for (size_t i = 0; i < series.runs.size(); ++i) {
        const ProgressPoint& p = series.runs[i];
        sum += p.value;
        if (i >= AverageRuns)
            sum -= series.runs[i - AverageRuns].value;
        const size_t n = std::min<size_t>(i + 1, AverageRuns);
        series.average.push_back({p.when, sum / static_cast<double>(n), p.runId});
        if (!series.best || p.value < series.runs[*series.best].value)
            series.best = i;
    }
    return series;
}

int Variable_Of_Column(int column)
{
    if (column >= TableFirstSpeed && column < TableFirstSpeed + 4)
        return column - TableFirstSpeed + 1;
    if (column >= TableFirstPrecision && column < TableFirstPrecision + 4)
        return column - TableFirstPrecision + 1;
    return 0;
}

HistoryCell History_Cell(const RunSummary& run, int column)
{
    const RunFigures& f = run.figures;
    if (const int v = Variable_Of_Column(column))
        return Figure_Cell(Index_Of(run, column < TableFirstPrecision ? IndexKind::Speed : IndexKind::Precision, v),
                           column < TableFirstPrecision);
    switch (column) {
    case TableDate:
        return {Display_Date(run.finishedLocal), static_cast<double>(Parse_Utc_Time(run.finishedUtc).value_or(0))};
    case TableEpreuve:
        return {std::to_string(run.epreuve), static_cast<double>(run.epreuve)};
    case TableReaction:
        if (!f.tones)
            return {"", Missing};
        if (!f.tones->meanReactionMs)
            return {"-", Missing};
        return {std::to_string(*f.tones->meanReactionMs) + " ms", static_cast<double>(*f.tones->meanReactionMs)};
    case TableToneErrors:
        if (!f.tones)
            return {"", Missing};
        return {std::to_string(f.tones->toneErrors) + "/" + std::to_string(f.tones->answeredTones),
                static_cast<double>(f.tones->toneErrors)};
    case TablePattern:
        return {Number_To_Bare_Text(f.patternShown) + "/" + Number_To_Bare_Text(f.patternTyped),
                std::abs(f.patternTyped - f.patternShown)};
    case TableNumbers:
        if (!f.numbers)
            return {"", Missing};
        return {std::to_string(f.numbers->numberErrors), static_cast<double>(f.numbers->numberErrors)};
    default:
        return {};
    }
}

std::string History_Heading(int column)
{
    if (const int v = Variable_Of_Column(column))
        return std::string(column < TableFirstPrecision ? "V" : "P") + std::to_string(v);
    switch (column) {
    case TableDate:
        return "Date";
    case TableEpreuve:
        return "Ep.";
    case TableReaction:
        return "Réaction";
    case TableToneErrors:
        return "Sons";
    case TablePattern:
        return "Forme";
    case TableNumbers:
        return "Nombres";
    default:
        return {};
    }
}

std::string History_Heading_Tip(int column)
{
    if (const int v = Variable_Of_Column(column))
        return std::string(column < TableFirstPrecision ? "Indice de vitesse" : "Indice de précision") + " : " +
               CheckVarCaptions[static_cast<size_t>(v)] + " (plus il est bas, mieux c'est)";
    switch (column) {
    case TableDate:
        return "Fin du test";
    case TableEpreuve:
        return "Epreuve 1 ou Epreuve 2";
    case TableReaction:
        return "Temps moyen de réaction aux sons (plus il est bas, mieux c'est)";
    case TableToneErrors:
        return "Erreurs / sons auxquels vous avez répondu (moins d'erreurs, mieux c'est)";
    case TablePattern:
        return "Forme\u00a0: apparitions de la forme lumineuse / le nombre que vous avez compté (les deux doivent "
               "être égaux)";
    case TableNumbers:
        return "Nombres\u00a0: erreurs sur les quatre nombres à mémoriser (zéro erreur est le mieux)";
    default:
        return {};
    }
}

}  // namespace kelvo
