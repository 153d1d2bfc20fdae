/*
 * Computes the figures behind a run's details by walking the record's rows from FirstRow to
 * LastFigureRow and reading its time, tone, press, reaction, step-mark and indicator columns.
 * Reaction_Details collects the answers to tones. Catch_Up splits the rows into steps at the step
 * marks and times each indicator's return. Thirds cuts the run's rows in three and hands each
 * third to Movement_Indices. Cue_Costs and Misses also need the cue list and return empty without
 * it. A row whose time cell is blank counts as unsampled and is skipped. Run_Trend condenses
 * Catch_Up and Cue_Costs into floats for the history. Each function recomputes everything from the
 * record.
 */
#include "results/RunDiagnostics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "results/ResultFigures.h"
#include "results/Rounding.h"

namespace kelvo {

namespace {

constexpr int FirstRow = 1;

// The value at fraction `p` (0 to 1) of the non-empty `sorted`, interpolated
// between the two nearest of them.
double Quantile(const std::vector<double>& sorted, double p)
{
    // Linear interpolation at position (n − 1)·p. For example, with {100, 200, 300, 400} and p =
    // 0.25, h = 0.75, which gives 100 + 0.75·100 = 175.
    const double h = static_cast<double>(sorted.size() - 1) * p;
    const auto below = static_cast<size_t>(std::floor(h));
    // Clamped so that p = 1, or a single value, does not read past the end. With one value,
    // `below` and `above` are both 0.
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (h - static_cast<double>(below)) * (sorted[above] - sorted[below]);
}

bool Sampled(const TestRecord& record, int row)
{
    return record.Type(TimeColumn, row) != CellType::Blank;
}

// The first row of every step the figures read: row 1, then each step mark.
std::vector<int> Step_Starts(const TestRecord& record)
{
    // Row 1 always opens a step, even without a mark. Later rows open one only when their mark is
    // exactly 1.
    std::vector<int> starts{FirstRow};
    for (int row = FirstRow + 1; row <= LastFigureRow; ++row)
        if (record.Get(StepMarkColumn, row) == 1)
            starts.push_back(row);
    return starts;
}

std::vector<int32_t> Cue_Times(const CueList& cues, CueKind kind)
{
    std::vector<int32_t> times;
    switch (kind) {
    case CueKind::Tone:
        for (const ToneCue& t : cues.tones)
            times.push_back(t.atMs);
        break;
    case CueKind::Flash:
        for (const FlashCue& f : cues.flashes)
            times.push_back(f.atMs);
        break;
    case CueKind::Number:
        times = cues.numbers;
        break;
    }
    // Sorted because After_Cue relies on upper_bound. Number times are copied from the list as
    // they stand.
    std::sort(times.begin(), times.end());
    return times;
}

// Whether `ms` lies in the CueSpanMs that follow one of the sorted `times`.
bool After_Cue(const std::vector<int32_t>& times, double ms)
{
    const auto next = std::upper_bound(times.begin(), times.end(), ms);
    // `prev(next)` is the latest cue at or before `ms`. With cues at {1000, 5000}: 2500 ms is 1500
    // ms after the cue at 1000 and is inside the span; 3000 ms is exactly 2000 ms after it and is
    // not, because the span is open at its end; 500 ms has no earlier cue.
    return next != times.begin() && ms - *std::prev(next) < CueSpanMs;
}

}  // namespace

ReactionDetails Reaction_Details(const TestRecord& record)
{
    ReactionDetails details;
    std::vector<double> times;
    for (int row = FirstRow; row <= LastFigureRow; ++row) {
        const double tone = record.Get(ToneColumn, row);
        const double button = record.Get(PressColumn, row);
        // A row is an answer only when it has both a tone and a positive reaction time. The right
        // button means the press column equals the tone column. A press on any other row,
        // including a tone row without a reaction, counts as a press without a tone.
        if (tone > 0 && record.Get(ReactionColumn, row) > 0) {
            const Answer answer{To_Int32(record.Get(TimeColumn, row)), To_Int32(record.Get(ReactionColumn, row)),
                                button == tone};
            details.answers.push_back(answer);
            times.push_back(answer.reactionMs);
            details.lapses += answer.reactionMs > LapseMs;
            details.anticipations += answer.reactionMs < AnticipationMs;
            details.wrongButtons += !answer.rightButton;
        } else if (button > 0) {
            ++details.pressesWithoutTone;
        }
    }
    if (times.empty())
        return details;
    std::sort(times.begin(), times.end());
    details.fastestMs = static_cast<int32_t>(times.front());
    details.slowestMs = static_cast<int32_t>(times.back());
    details.firstQuartileMs = Quantile(times, 0.25);
    details.medianMs = Quantile(times, 0.5);
    details.thirdQuartileMs = Quantile(times, 0.75);
    // One bar for each ReactionBinMs step up to the slowest answer. For example, a slowest answer
    // of 612 ms gives 13 bars, and 612 / 50 = 12 indexes the last one. Reaction times are
    // positive, so every index is in range.
    details.histogram.assign(static_cast<size_t>(*details.slowestMs / ReactionBinMs) + 1, 0);
    for (const Answer& a : details.answers)
        ++details.histogram[static_cast<size_t>(a.reactionMs / ReactionBinMs)];
    return details;
}

std::array<CatchUp, 5> Catch_Up(const TestRecord& record)
{
    const std::vector<int> starts = Step_Starts(record);
    std::array<CatchUp, 5> catchUp{};
    for (int v = 1; v <= 4; ++v) {
        const int column = IndicatorColumn(v);
        CatchUp& c = catchUp[static_cast<size_t>(v)];
        std::vector<double> backMs;
        for (size_t k = 0; k < starts.size(); ++k) {
            const int first = starts[k];
            // A step runs up to the row before the next mark. The last step runs to LastFigureRow.
            const int last = k + 1 < starts.size() ? starts[k + 1] - 1 : LastFigureRow;
            const double deflection = record.Get(column, first);
            // A step whose first row is on the mark, or is unsampled, neither counts nor adds to
            // `steps`.
            if (deflection == 0 || !Sampled(record, first))
                continue;
            ++c.steps;
            bool back = false;
            bool overshoot = false;
            for (int row = first; row <= last; ++row) {
                if (!Sampled(record, row))
                    continue;
                const double value = record.Get(column, row);
                // Within a tenth of the deflection, compared without dividing.
                if (!back && std::fabs(value) * 10 <= std::fabs(deflection)) {
                    back = true;
                    backMs.push_back(record.Get(TimeColumn, row) - record.Get(TimeColumn, first));
                }
                // For a deflection of 5, any sampled row below −0.5 counts as an overshoot. A step
                // counts at most one overshoot.
                if ((value > 0) != (deflection > 0) && std::fabs(value) * 10 > std::fabs(deflection))
                    overshoot = true;
            }
            c.overshoots += overshoot;
        }
        if (c.steps > 0)
            c.neverBack = static_cast<double>(c.steps - static_cast<int>(backMs.size())) / c.steps;
        if (!backMs.empty()) {
            std::sort(backMs.begin(), backMs.end());
            c.medianMs = Quantile(backMs, 0.5);
        }
    }
    return catchUp;
}

std::array<ThirdFigures, 3> Thirds(const TestRecord& record)
{
    // The run's own rows, cut in three: a practice run may be shorter than
    // the rows the figures read. A run that reached them is cut at them.
    const int rows = record.SampleIndex >= LastFigureRow ? LastFigureRow : std::max(record.SampleIndex - 1, 0);
    // Its steps as its marks tell, whatever their length; a third of them
    // each, as a test's 90 steps give 30.
    const double stepsPerThird = Step_Count(record) / 3;
    std::array<ThirdFigures, 3> thirds{};
    for (int t = 0; t < 3; ++t) {
        // Integer division. With 90 rows the thirds are rows 1–30, 31–60 and 61–90.
        const int first = FirstRow + t * rows / 3;
        const int last = (t + 1) * rows / 3;
        for (int v = 1; v <= 4; ++v) {
            const auto indices = Movement_Indices(record, v, first, last, stepsPerThird);
            thirds[static_cast<size_t>(t)].speed[static_cast<size_t>(v)] = indices.speed;
            thirds[static_cast<size_t>(t)].precision[static_cast<size_t>(v)] = indices.precision;
        }
    }
    return thirds;
}

std::optional<CueCosts> Cue_Costs(const TestRecord& record, const std::optional<CueList>& cues)
{
    if (!cues)
        return std::nullopt;
    // Only cues before the end of the rows the figures read are counted.
    constexpr double endMs = LastFigureRow * TestRecord::RowMs;
    std::array<std::vector<int32_t>, CueKinds> times;
    std::vector<int32_t> anyCue;
    for (int k = 0; k < CueKinds; ++k) {
        times[static_cast<size_t>(k)] = Cue_Times(*cues, static_cast<CueKind>(k));
        anyCue.insert(anyCue.end(), times[static_cast<size_t>(k)].begin(), times[static_cast<size_t>(k)].end());
    }
    // All kinds are merged so that a row counts as quiet only when no cue of any kind came in the
    // CueSpanMs before it. A row can count for several kinds at once.
    std::sort(anyCue.begin(), anyCue.end());

    // Per row: after which kinds of cue it comes, or after none.
    struct Row {
        int row;
        std::array<bool, CueKinds> after;
        bool quiet;
    };
    std::vector<Row> rows;
    for (int row = FirstRow; row <= LastFigureRow; ++row) {
        if (!Sampled(record, row))
            continue;
        const double ms = record.Get(TimeColumn, row);
        Row r{row, {}, !After_Cue(anyCue, ms)};
        for (size_t k = 0; k < times.size(); ++k)
            r.after[k] = After_Cue(times[k], ms);
        rows.push_back(r);
    }

    CueCosts costs{};
    for (int v = 1; v <= 4; ++v) {
        const int column = IndicatorColumn(v);
        std::array<double, CueKinds> sum{};
        std::array<int, CueKinds> count{};
        double quietSum = 0;
        int quietCount = 0;
        bool moved = false;
        for (const Row& r : rows) {
            const double deviation = std::fabs(record.Get(column, r.row));
            moved = moved || deviation > 0;
            for (size_t k = 0; k < sum.size(); ++k)
                if (r.after[k]) {
                    sum[k] += deviation;
                    ++count[k];
                }
            if (r.quiet) {
                quietSum += deviation;
                ++quietCount;
            }
        }
        for (size_t k = 0; k < times.size(); ++k) {
            CueCost& cost = costs[k][static_cast<size_t>(v)];
            cost.cues = static_cast<int>(
                std::count_if(times[k].begin(), times[k].end(), [](int32_t at) { return at < endMs; }));
            // With no mean to compare, or a quiet mean of zero, which would divide by zero, the
            // percentage stays empty. The count is still kept.
            if (!moved || cost.cues < Minimum_Cues(static_cast<CueKind>(k)) || count[k] == 0 || quietCount == 0 ||
                quietSum == 0)
                continue;
            // For example, a mean deviation of 1.23 after the cue against 1.0 in quiet rows gives
            // +23.
            cost.percent = ((sum[k] / count[k]) / (quietSum / quietCount) - 1) * 100;
        }
    }
    return costs;
}

std::optional<int> Misses(const TestRecord& record, const std::optional<CueList>& cues)
{
    if (!cues)
        return std::nullopt;
    const std::vector<Answer> answers = Reaction_Details(record).answers;
    const std::vector<ToneCue>& tones = cues->tones;
    int misses = 0;
    for (size_t i = 0; i < tones.size(); ++i) {
        const int32_t from = tones[i].atMs;
        // Each tone's window ends where the next listed tone starts. The last tone's window stays
        // open to the end.
        const int32_t to = i + 1 < tones.size() ? tones[i + 1].atMs : std::numeric_limits<int32_t>::max();
        misses += std::none_of(answers.begin(), answers.end(),
                               [&](const Answer& a) { return a.atMs >= from && a.atMs < to; });
    }
    return misses;
}

RunTrend Run_Trend(const TestRecord& record, const std::optional<CueList>& cues)
{
    const auto as_float = [](const std::optional<double>& value) {
        // Narrowed to float for the history. An empty figure stays empty.
        return value ? std::optional<float>(static_cast<float>(*value)) : std::nullopt;
    };
    RunTrend trend;
    const std::array<CatchUp, 5> catchUp = Catch_Up(record);
    const std::optional<CueCosts> costs = Cue_Costs(record, cues);
    for (size_t v = 1; v <= 4; ++v) {
        trend.catchUpMs[v] = as_float(catchUp[v].medianMs);
        // Without a cue list, every cue cost stays empty. Index 0 stays empty in both arrays.
        if (costs)
            for (size_t k = 0; k < CueKinds; ++k)
                trend.cueCost[k][v] = as_float((*costs)[k][v].percent);
    }
    return trend;
}

}  // namespace kelvo
