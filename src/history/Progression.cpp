/*
 * Builds what the Progression screen and the history table show. Point_Of turns a stored
 * RunSummary into a RunPoint, and Progress_Of picks each chosen run's index from it, with a
 * running mean and the lowest value. Thinned cuts a series down to what a chart's width can draw,
 * and Time_Scale, Signed_Scale and Value_Scale choose the axes' round ends and steps.
 * History_Cell, History_Heading and their tips give the table's text and sort value per column.
 */
#include "history/Progression.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "results/GraphPicture.h"
#include "results/RunNotice.h"

namespace kelvo {

namespace {

// The sort value of a cell without a figure, greater than any real figure.
constexpr double Missing = std::numeric_limits<double>::infinity();

std::optional<double> Index_Of(const RunPoint& run, IndexKind kind, int variable)
{
    // The per-variable figures are read at 1..4 only; a variable outside that range reads its
    // nearest end.
    const auto v = static_cast<size_t>(std::clamp(variable, 1, 4));
    switch (kind) {
    case IndexKind::Speed:
        return run.speed[v] ? std::optional<double>(*run.speed[v]) : std::nullopt;
    case IndexKind::Precision:
        return run.precision[v];
    case IndexKind::Reaction:
        if (run.silent || !run.reactionMs)
            return std::nullopt;
        return static_cast<double>(*run.reactionMs);
    case IndexKind::ToneErrors:
        if (run.silent || !run.toneErrors)
            return std::nullopt;
        return static_cast<double>(*run.toneErrors);
    case IndexKind::FinalStep:
        // Step lengths are kept in milliseconds and shown in seconds: 1250 gives 1.25.
        return run.pace ? std::optional<double>(run.pace->finalStepMs / 1000.0) : std::nullopt;
    case IndexKind::MeanStep:
        return run.pace ? std::optional<double>(run.pace->meanStepMs / 1000.0) : std::nullopt;
    case IndexKind::CatchUp:
        return run.trend.catchUpMs[v];
    case IndexKind::ToneCost:
        // Tones that were not played cost nothing that was heard.
        if (run.silent)
            return std::nullopt;
        [[fallthrough]];
    case IndexKind::FlashCost:
    case IndexKind::NumberCost: {
        // Relies on ToneCost, FlashCost and NumberCost following each other in IndexKind, giving
        // cue rows 0, 1 and 2.
        const auto cue = static_cast<size_t>(kind) - static_cast<size_t>(IndexKind::ToneCost);
        return run.trend.cueCost[cue][v];
    }
    }
    return std::nullopt;
}

HistoryCell Figure_Cell(const std::optional<double>& value, Quantity quantity)
{
    if (!value)
        return {"-", Missing};
    return {French_Number(*value, quantity), *value};
}

}  // namespace

bool Chosen(const RunPoint& run, EpreuveChoice choice)
{
    // Practice takes only epreuve 0. Both takes every other kind, including a number outside 1 and
    // 2; One and Two compare the choice's value with the run's epreuve.
    if (choice == EpreuveChoice::Practice)
        return run.epreuve == 0;
    return run.epreuve != 0 && (choice == EpreuveChoice::Both || run.epreuve == static_cast<int16_t>(choice));
}

std::optional<RunPoint> Point_Of(const RunSummary& run)
{
    // A run whose finishing time cannot be read gets no point and is left out of every chart.
    const auto when = Parse_Utc_Time(run.finishedUtc);
    if (!when)
        return std::nullopt;
    RunPoint point;
    point.id = run.id;
    point.when = *when;
    point.epreuve = run.epreuve;
    point.speed = run.figures.speed;
    point.precision = run.figures.precision;
    if (run.figures.tones) {
        point.reactionMs = run.figures.tones->meanReactionMs;
        point.toneErrors = run.figures.tones->toneErrors;
    }
    point.silent = Tones_Not_Played(run);
    point.disturbed = Timing_Disturbed(run);
    point.pace = run.pace;
    return point;
}

ProgressSeries Progress_Of(const std::vector<RunPoint>& oldestFirst, EpreuveChoice choice, IndexKind kind, int variable)
{
    ProgressSeries series;
    series.runs.reserve(oldestFirst.size());
    series.average.reserve(oldestFirst.size());
    for (const RunPoint& run : oldestFirst) {
        const auto value = Index_Of(run, kind, variable);
        if (Chosen(run, choice) && value)
            series.runs.push_back({run.when, *value, run.id});
    }
    // A sliding sum over the last AverageRuns values; the first runs are averaged over as many as
    // there are. With a window of 3, values 9, 6, 3, 12 give 9, 7.5, 6, then (6 + 3 + 12) / 3 = 7.
    double sum = 0;
    for (size_t i = 0; i < series.runs.size(); ++i) {
        const ProgressPoint& p = series.runs[i];
        sum += p.value;
        if (i >= AverageRuns)
            sum -= series.runs[i - AverageRuns].value;
        const size_t n = std::min<size_t>(i + 1, AverageRuns);
        series.average.push_back({p.when, sum / static_cast<double>(n), p.runId});
        // The strict comparison keeps the earliest of equal lowest values as the best.
        if (!series.best || p.value < series.runs[*series.best].value)
            series.best = i;
    }
    return series;
}

std::vector<ProgressPoint> Thinned(const std::vector<ProgressPoint>& points, size_t columns)
{
    columns = std::max<size_t>(columns, 1);
    // Small series are returned whole, as at most two points per column plus both ends would be
    // kept anyway.
    if (points.size() <= 2 * columns + 2)
        return points;
    const std::time_t first = points.front().when;
    // Adding 1 keeps the last point's slice below `columns`. Example: times 0 to 99 with 10
    // columns give a span of 100, and a point at 45 falls in slice 4.
    const double span = static_cast<double>(points.back().when - first) + 1;
    const auto slice = [&](const ProgressPoint& p) {
        return static_cast<size_t>(static_cast<double>(p.when - first) / span * static_cast<double>(columns));
    };
    std::vector<ProgressPoint> kept{points.front()};
    kept.reserve(2 * columns + 2);
    const size_t last = points.size() - 1;
    // The points must be in time order so that each slice's points lie together; the first and
    // last are kept apart from the slices.
    for (size_t i = 1; i < last;) {
        const size_t here = slice(points[i]);
        size_t low = i, high = i, j = i;
        for (; j < last && slice(points[j]) == here; ++j) {
            if (points[j].value < points[low].value)
                low = j;
            if (points[j].value > points[high].value)
                high = j;
        }
        // Each slice keeps its lowest and highest point, in the order they came, so the peaks stay
        // on the drawn line; one point when they are the same.
        kept.push_back(points[std::min(low, high)]);
        if (low != high)
            kept.push_back(points[std::max(low, high)]);
        i = j;
    }
    kept.push_back(points.back());
    return kept;
}

namespace {

// The floor of a / b for b > 0, whatever a's sign.
std::time_t Floor_Div(std::time_t a, std::time_t b)
{
    // Integer division truncates toward zero, so a negative remainder takes one off: -1 / 60 gives
    // 0 - 1 = -1.
    return a / b - (a % b < 0);
}

int Year_Of(std::time_t localSeconds)
{
    std::tm t{};
    // The seconds already carry the UTC offset, so reading them as UTC gives the local calendar
    // year.
    gmtime_r(&localSeconds, &t);
    return t.tm_year;
}

}  // namespace

TimeScale Time_Scale(std::time_t first, std::time_t last, long utcOffset)
{
    constexpr std::time_t Minute = 60, Hour = 3600, Day = 86400;
    // Labels with the time of day are long: fewer of them fit.
    constexpr int DayTicks = 5, TimeTicks = 4;
    static constexpr std::time_t Steps[] = {Minute,    2 * Minute, 5 * Minute, 10 * Minute, 15 * Minute, 30 * Minute,
                                            Hour,      2 * Hour,   3 * Hour,   6 * Hour,    12 * Hour,   Day,
                                            2 * Day,   7 * Day,    14 * Day,   28 * Day,    56 * Day,    91 * Day,
                                            182 * Day, 364 * Day,  728 * Day,  1456 * Day,  2912 * Day};
    if (last < first)
        std::swap(first, last);
    // The first and the last run a little inside the ends, never on them.
    const std::time_t margin = (last - first) / 40;
    const std::time_t low = first - margin + utcOffset, high = last + margin + utcOffset;
    TimeScale scale;
    // Steps are tried from the smallest, and the first whose tick count fits is kept; when none
    // fits, the largest step's scale stays. Example: runs at 10:00 and 11:00 give low 9:58:30 and
    // high 11:01:30. Thirty minutes spans 9:30 to 11:30, 5 ticks; an hour spans 9:00 to 12:00, 4
    // ticks, and is kept.
    for (const std::time_t step : Steps) {
        // Working in local seconds puts ticks on local hours and midnights. `low - 1` and the `+
        // 1` below put both ends strictly outside the runs.
        const std::time_t from = Floor_Div(low - 1, step) * step;
        const std::time_t to = (Floor_Div(high, step) + 1) * step;
        const auto ticks = static_cast<int>((to - from) / step + 1);
        scale = {from - utcOffset, to - utcOffset, ticks, ""};
        if (step < Day) {
            scale.format = "dd/MM HH:mm";
            if (ticks <= TimeTicks)
                break;
        } else {
            // The year is shown only when the scale runs across the new year.
            scale.format = Year_Of(from) != Year_Of(to) ? "dd/MM/yy" : "dd/MM";
            if (ticks <= DayTicks)
                break;
        }
    }
    return scale;
}

namespace {

// The round step of a scale, 1, 2 or 5 times a power of ten, at or just above `rough`.
double Round_Step(double rough)
{
    // `rough` must be above 0; both callers make sure of it. Example: 0.3 gives a power of 0.1 and
    // a step of 0.5; 7 gives 10.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double times : {1.0, 2.0, 5.0})
        if (times * power >= rough)
            return times * power;
    return 10 * power;
}

}  // namespace

SignedScale Signed_Scale(double low, double high)
{
    // Zero is always inside the scale, so a signed change is drawn against its zero line.
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    if (high == low)
        high = low + 1;
    const double rough = (high - low) / 4;
    const double step = Round_Step(rough);
    double from = step * std::floor(low / step), to = step * std::ceil(high / step);
    // An end that lands exactly on a figure moves a step out. Example: -3 to 10 gives a rough step
    // of 3.25, a step of 5, and -5 to 15.
    if (from >= low)
        from -= step;
    if (to <= high)
        to += step;
    return {from, to, step};
}

SignedScale Value_Scale(double high)
{
    // Also catches a NaN. Example: 40 becomes 46, a rough step of 11.5, a step of 20, and a scale
    // from 0 to 60.
    if (!(high > 0))
        return {0, 1, 0.5};
    // Room above the highest figure for its point and, when it is the best, its label.
    high *= 1.15;
    const double rough = high / 4;
    const double step = Round_Step(rough);
    return {0, step * std::ceil(high / step), step};
}

Quantity Quantity_Of(IndexKind kind)
{
    switch (kind) {
    case IndexKind::Speed:
        return Quantity::SpeedIndex;
    case IndexKind::Precision:
        return Quantity::PrecisionIndex;
    case IndexKind::Reaction:
    case IndexKind::CatchUp:
        return Quantity::Milliseconds;
    case IndexKind::ToneErrors:
        return Quantity::Count;
    case IndexKind::FinalStep:
    case IndexKind::MeanStep:
        return Quantity::StepSeconds;
    case IndexKind::ToneCost:
    case IndexKind::FlashCost:
    case IndexKind::NumberCost:
        return Quantity::Percent;
    }
    return Quantity::Count;
}

int Variable_Of_Column(int column)
{
    if (column >= TableFirstSpeed && column < TableFirstSpeed + 4)
        return column - TableFirstSpeed + 1;
    if (column >= TableFirstPrecision && column < TableFirstPrecision + 4)
        return column - TableFirstPrecision + 1;
    // 0 for every column that is not a speed or a precision, which the callers test as false.
    return 0;
}

HistoryCell History_Cell(const RunSummary& run, int column)
{
    const RunFigures& f = run.figures;
    if (const auto v = static_cast<size_t>(Variable_Of_Column(column))) {
        if (column < TableFirstPrecision)
            return Figure_Cell(f.speed[v] ? std::optional<double>(*f.speed[v]) : std::nullopt, Quantity::SpeedIndex);
        return Figure_Cell(f.precision[v], Quantity::PrecisionIndex);
    }
    switch (column) {
    case TableDate:
        // Sorted by the UTC seconds, 0 when they cannot be read.
        return {Display_Date(run.finishedLocal), static_cast<double>(Parse_Utc_Time(run.finishedUtc).value_or(0))};
    case TableEpreuve:
        // A practice run shows N and its level, or L for level 0, and sorts as 0, before the
        // tests' 1 and 2.
        if (run.epreuve == 0) {
            // Appended: GCC 12's optimiser mistakes `"N" + std::string&&` for an overlapping copy.
            std::string text = run.plan.level > 0 ? "N" : "L";
            if (run.plan.level > 0)
                text += std::to_string(run.plan.level);
            return {text, 0};
        }
        return {std::to_string(run.epreuve), static_cast<double>(run.epreuve)};
    case TableReaction:
        // A run without tone figures leaves the cell blank; tones not played show an em dash, and
        // a missing mean a hyphen.
        if (!f.tones)
            return {"", Missing};
        if (Tones_Not_Played(run))
            return {"\u2014", Missing};
        if (!f.tones->meanReactionMs)
            return {"-", Missing};
        return {French_Number(*f.tones->meanReactionMs, Quantity::Milliseconds) + "\u00a0ms",
                static_cast<double>(*f.tones->meanReactionMs)};
    case TableToneErrors:
        if (!f.tones)
            return {"", Missing};
        if (Tones_Not_Played(run))
            return {"\u2014", Missing};
        return {std::to_string(f.tones->toneErrors) + "/" + std::to_string(f.tones->answeredTones),
                static_cast<double>(f.tones->toneErrors)};
    case TablePattern:
        if (run.epreuve == 0 && !run.plan.tasks.pattern)
            return {"", Missing};  // a practice run without the light pattern
        return {French_Number(f.patternShown, Quantity::Count) + "/" + French_Number(f.patternTyped, Quantity::Count),
                std::abs(f.patternTyped - f.patternShown)};
    case TableNumbers:
        if (!f.numbers)
            return {"", Missing};
        return {std::to_string(f.numbers->numberErrors), static_cast<double>(f.numbers->numberErrors)};
    default:
        return {};
    }
}

std::string Run_Mark_Tip(const RunSummary& run)
{
    // A run without timing figures has no tip.
    return run.timing ? Run_Notice(*run.timing, Run_Tasks(run)).details : std::string();
}

std::string History_Heading(int column)
{
    if (const int v = Variable_Of_Column(column)) {
        // Appended: GCC 12's optimiser mistakes the sum of two temporaries
        // for an overlapping copy.
        std::string heading = column < TableFirstPrecision ? "V" : "P";
        heading += std::to_string(v);
        return heading;
    }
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
        return std::string(column < TableFirstPrecision ? "Indice de vitesse" : "Indice de précision") +
               "\u00a0: " + CheckVarCaptions[static_cast<size_t>(v)] + " (plus il est bas, mieux c'est)";
    switch (column) {
    case TableDate:
        return "Fin du test. Un triangle jaune marque un test dont les sons n'ont pas pu être joués ou dont la "
               "mesure a été perturbée\u00a0: le détail s'affiche au survol de sa ligne.";
    case TableEpreuve:
        return "Epreuve 1 ou Epreuve 2 ; pour un entraînement, N et son niveau, ou L pour un entraînement libre";
    case TableReaction:
        return "Temps moyen de réaction aux sons (plus il est bas, mieux c'est)\u00a0; «\u00a0\u2014\u00a0» quand "
               "les sons n'ont pas pu être joués";
    case TableToneErrors:
        return "Erreurs / sons auxquels vous avez répondu (moins d'erreurs, mieux c'est)\u00a0; «\u00a0\u2014\u00a0» "
               "quand les sons n'ont pas pu être joués";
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
