// A history whose runs are another's, and whose chart points are given: for
// the progress window's charts from points made by hand, or with figures that
// the other history does not keep.
#pragma once

#include <utility>
#include <vector>

#include "history/RunHistory.h"

namespace kelvo::testing_support {

class PointsHistory final : public RunHistory {
public:
    PointsHistory(RunHistory& inner, std::vector<RunPoint> points) : inner_(inner), points_(std::move(points)) {}
    using RunHistory::Save;
    std::optional<int64_t> Save(const RunSummary& s, const TestRecord& r, const std::optional<CueList>& c) override
    {
        return inner_.Save(s, r, c);
    }
    std::optional<std::vector<RunSummary>> List() override { return inner_.List(); }
    std::optional<int64_t> Count(EpreuveChoice c) override { return inner_.Count(c); }
    std::optional<std::vector<RunSummary>> Page(const RunPage& p) override { return inner_.Page(p); }
    using RunHistory::Points;
    // The points as given, without their trends when they are not asked for.
    std::optional<std::vector<RunPoint>> Points(PointFigures figures) override
    {
        asked.push_back(figures);
        std::vector<RunPoint> points = points_;
        if (figures == PointFigures::Indices)
            for (RunPoint& point : points)
                point.trend = {};
        return points;
    }
    std::optional<StoredRun> Load(int64_t id) override { return inner_.Load(id); }
    bool Remove(int64_t id) override { return inner_.Remove(id); }

    // What each call of Points asked for.
    std::vector<PointFigures> asked;

private:
    RunHistory& inner_;
    std::vector<RunPoint> points_;
};

}  // namespace kelvo::testing_support
