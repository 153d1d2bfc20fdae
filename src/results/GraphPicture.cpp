/*
 * Turns a test record and the graph selection into a GraphPicture. Draw_Graph clears the picture
 * and sets its visible x window, then appends an axis line, the optional tone bars and each
 * checked curve through a StrokeWriter. The writer packs every stroke's points into the one shared
 * point list, so a stroke is only an index range. A Line or Box always starts a new stroke and
 * closes any polyline in progress, which is how step markers split a curve.
 */
#include "results/GraphPicture.h"

#include <algorithm>

#include "results/Rounding.h"

namespace kelvo {

namespace {

constexpr double MarkerTop = -80;
constexpr double MarkerBottom = 80;
constexpr double HighToneLevel = 68;  // drawn near the bottom edge
constexpr double LowToneLevel = -71;  // near the top edge

class StrokeWriter {
public:
    explicit StrokeWriter(GraphPicture& picture) : picture_(picture) {}

    void Line(uint32_t colour, GraphPoint a, GraphPoint b)
    {
        Begin(GraphStroke::Polyline, colour);
        Add(a);
        Add(b);
    }

    void Box(uint32_t colour, GraphPoint a, GraphPoint b)
    {
        Begin(GraphStroke::Box, colour);
        Add(a);
        Add(b);
    }

    // A polyline grows while lines follow on from its last point.
    void LineTo(uint32_t colour, GraphPoint from, GraphPoint to)
    {
        // Only the first of a series of LineTo calls starts a stroke with its `from`; later calls
        // add just `to`, taking it to follow on from the last point.
        if (!openPolyline_) {
            Begin(GraphStroke::Polyline, colour);
            Add(from);
            openPolyline_ = true;
        }
        Add(to);
    }
    void EndPolyline() { openPolyline_ = false; }

private:
    void Begin(GraphStroke::Kind kind, uint32_t colour)
    {
        openPolyline_ = false;
        picture_.strokes.push_back({kind, colour, static_cast<uint32_t>(picture_.points.size()), 0});
    }
    void Add(GraphPoint p)
    {
        picture_.points.push_back(p);
        ++picture_.strokes.back().count;
    }

    GraphPicture& picture_;
    bool openPolyline_ = false;
};

// Tone code 1 maps to the high level and 2 to the low one; any other code sets `known` false, and
// its bar is skipped.
double ToneLevel(double toneCode, bool& known)
{
    known = toneCode == 1 || toneCode == 2;
    return toneCode == 1 ? HighToneLevel : LowToneLevel;
}

void DrawToneBars(const TestRecord& record, const GraphSelection& s, StrokeWriter& out)
{
    const uint32_t colour = s.colours[5];
    for (int32_t i = s.firstRow; i <= s.lastRow; ++i) {
        const int32_t r = To_Int32(record.Get(ReactionColumn, i));
        if (r <= 0)
            continue;
        const double start = record.Get(TimeColumn, i);
        double end = 0;
        bool known = false;
        double level = 0;
        if (record.Get(ToneColumn, i) == 0) {
            // The tone started on this row and was answered on row r.
            end = start + record.Get(ReactionColumn, r);
            level = ToneLevel(record.Get(ToneColumn, r), known);
        } else {
            // This row is the answer; r is the reaction time.
            end = start - r;
            level = ToneLevel(record.Get(ToneColumn, i), known);
        }
        // The box spans two units below the level, and its x corners may come in either order: an
        // answer row at 1200 ms with a 450 ms reaction gives a bar from 1200 back to 750.
        if (known)
            out.Box(colour, {start, level + 2}, {end, level});
    }
}

void DrawCurve(const TestRecord& record, const GraphSelection& s, int v, StrokeWriter& out)
{
    const uint32_t colour = s.colours[static_cast<size_t>(v)];
    const int column = IndicatorColumn(v);
    // Tilt values are multiplied by 100 in single precision; the other columns are drawn as
    // stored.
    auto value = [&](int32_t row) {
        const float y = static_cast<float>(record.Get(column, row));
        return column == TiltColumn ? static_cast<double>(y * 100.0f) : static_cast<double>(y);
    };
    // The pen starts at the first visible row, and the loop runs from one row before the range to
    // one row past it, so the first segment joins the first row to the row before.
    GraphPoint pen{record.Get(TimeColumn, s.firstRow), value(s.firstRow)};
    out.EndPolyline();
    for (int32_t i = std::max(s.firstRow - 1, 1); i <= s.lastRow + 1; ++i) {
        const GraphPoint p{record.Get(TimeColumn, i), value(i)};
        // Rows with no positive time are skipped without moving the pen, so the line bridges them.
        if (p.x > 0) {
            out.LineTo(colour, pen, p);
            pen = p;
        }
        if (record.Get(StepMarkColumn, i) == 1) {
            // The marker runs from -80 to 80, past both edges of the -73..73 box, and breaks the
            // curve's polyline; moving the pen to the marked point starts the next stroke there.
            out.Line(GraphMarkerColour, {p.x, MarkerTop}, {p.x, MarkerBottom});
            pen = p;
        }
    }
    out.EndPolyline();
}

}  // namespace

void GraphPicture::Clear()
{
    points.clear();
    strokes.clear();
}

void Draw_Graph(const TestRecord& record, const GraphSelection& selection, GraphPicture& picture)
{
    picture.Clear();
    const double runMillis = static_cast<double>(selection.runRows) * TestRecord::RowMs;
    // The visible width is the run's length in ms divided by the zoom, computed in single
    // precision; the left edge allows 30 ms per row before `firstRow`, so first row 61 starts at
    // 1800.
    picture.width = static_cast<double>(static_cast<float>(runMillis) / selection.graphZoom);
    picture.left = static_cast<double>(selection.firstRow - 1) * 30;

    StrokeWriter out(picture);
    out.Line(GraphAxisColour, {0, 0}, {runMillis, 0});
    if (selection.checked[5])
        DrawToneBars(record, selection, out);
    // Curves come after the bars and in variable order, so each covers what was drawn before it.
    for (int v = 1; v <= 4; ++v)
        if (selection.checked[static_cast<size_t>(v)])
            DrawCurve(record, selection, v, out);
}

}  // namespace kelvo
