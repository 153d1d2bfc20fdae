/*
 * Builds the picture the test window shows at one moment from a TestRun, and works out which
 * layout pixels differ between two such pictures. Scene_Of reads the run's phase, plan, tasks,
 * chrono and keypad into a plain EcranScene value. Changed_Area compares an older and a newer
 * scene element by element. For each element that differs, it adds that element's rectangle at
 * both its old and its new place, so the window repaints only that region. Indicator lines are
 * matched across the two scenes by a shared index (0 to 7), and each changed line adds only
 * Line_Area's band of boxes.
 */
#include "run/window/EcranScene.h"

#include <algorithm>
#include <cstdlib>

#include "run/TestRun.h"
#include "run/window/EcranLayout.h"

namespace kelvo {

namespace {

QRect Frame_Rect(PixelPoint place)
{
    return {place.X, place.Y, PatternFrameWidth, PatternFrameHeight};
}

// The reference marks, which show and hide together with the indicators.
QRegion Marks_Area()
{
    QRegion area(Rep1Rect);
    area += Rep2Rect;
    const int pad = MarkLineWidth;
    // Rep3 spans from its left to its right point and from its apex down to its left point. It is
    // grown by the mark line width on every side so that the edges of the stroke are inside.
    area += QRect(QPoint(Rep3Left.x() - pad, Rep3Apex.y() - pad), QPoint(Rep3Right.x() + pad, Rep3Left.y() + pad));
    return area;
}

// Every indicator line of a scene with the width it is drawn at.
template <typename Visit>
void For_Each_Line(const IndicatorLines& lines, Visit visit)
{
    // The index runs 0 for Indic1, 1..3 for Indic2[1..3] and 4..7 for Indic3[1..4]; Line_At must
    // stay the inverse of this mapping.
    visit(lines.Indic1, 0);
    for (int i = 1; i <= 3; ++i)
        visit(lines.Indic2[i], i);
    for (int i = 1; i <= 4; ++i)
        visit(lines.Indic3[i], 3 + i);
}

const IndicatorLine& Line_At(const IndicatorLines& lines, int index)
{
    if (index == 0)
        return lines.Indic1;
    // For example, index 2 gives Indic2[2], and index 5 gives Indic3[2] because 5 - 3 = 2.
    return index <= 3 ? lines.Indic2[index] : lines.Indic3[index - 3];
}

QRegion Lines_Area(const EcranScene& before, const EcranScene& after)
{
    QRegion area;
    // When the marks are hidden in both scenes, no line is drawn in either, so no line can dirty
    // anything.
    if (!before.marksVisible && !after.marksVisible)
        return area;
    const bool shownChanged = before.marksVisible != after.marksVisible;
    For_Each_Line(after.lines, [&](const IndicatorLine& line, int index) {
        const IndicatorLine& old = Line_At(before.lines, index);
        // When the marks appear or disappear, every line is dirtied even if it did not move. The
        // old place counts only if it was drawn before, and the new place only if it is drawn
        // after.
        if (!shownChanged && old == line)
            return;
        if (before.marksVisible)
            area += Line_Area(old, IndicatorLineWidth);
        if (after.marksVisible)
            area += Line_Area(line, IndicatorLineWidth);
    });
    return area;
}

QRegion Keypad_Area(const EcranScene& before, const EcranScene& after)
{
    // Showing or hiding the keypad dirties all of it. Inside a keypad that stays visible, only the
    // prompt, the entry field and the keys whose colour changed are dirtied, with their rectangles
    // given relative to the keypad's corner.
    if (before.keypadVisible != after.keypadVisible)
        return QRegion(ClavierRect);
    QRegion area;
    if (!after.keypadVisible)
        return area;
    if (before.prompt != after.prompt)
        area += InstrucRect.translated(ClavierRect.topLeft());
    if (before.entered != after.entered)
        area += ClavierEcranRect.translated(ClavierRect.topLeft());
    for (int key = 0; key < KeypadKeyCount; ++key)
        if (before.keyColours[static_cast<size_t>(key)] != after.keyColours[static_cast<size_t>(key)])
            area += Key_Rect(key);
    return area;
}

}  // namespace

EcranScene Scene_Of(TestRun& run)
{
    EcranScene s;
    const RunPhase phase = run.Phase();
    const MemoryTasks& tasks = run.Tasks();
    const bool running = phase == RunPhase::Running;

    const TaskSet& practised = run.Plan().tasks;
    s.panelVisible = phase == RunPhase::Memorising;
    s.panelPattern = practised.pattern;
    s.target = tasks.Target();

    s.marksVisible = running;
    s.indicator1 = practised.stick;
    s.indicator2 = practised.lever;
    // Indicator 3 is drawn when the run practises the pedals or the stick.
    s.indicator3 = practised.pedals || practised.stick;
    s.lines = Draw_Indicators(run.Indicators(), TestWindowIndicators);

    // Otherwise frame stays 0, which Changed_Area reads as no frame on show, so framePlace and
    // frameView are then left at their defaults.
    if (running && tasks.FrameVisible() && tasks.ShownFrame() >= 1) {
        s.frame = tasks.ShownFrame();
        s.framePlace = tasks.FramePlace();
        s.frameView = tasks.Frame(s.frame);
    }

    // Outside these three phases the number and chrono stay empty and hidden, and label 1 and the
    // keypad are off too. A scene after the test therefore shows nothing.
    const bool open = phase == RunPhase::Memorising || running || phase == RunPhase::Answering;
    if (open) {
        s.number = tasks.NumberText();
        s.chronoVisible = run.Chrono().Visible();
        s.chrono = run.Chrono().Text();
    }
    s.label1Visible = phase == RunPhase::Memorising || running;

    s.keypadVisible = phase == RunPhase::Answering;
    if (s.keypadVisible) {
        Keypad& keys = run.Keys();
        s.prompt = keys.Prompt();
        s.entered = keys.EnteredText;
        for (int key = 0; key < KeypadKeyCount; ++key)
            s.keyColours[static_cast<size_t>(key)] = keys.KeyColour(key);
    }
    return s;
}

QRegion Line_Area(const IndicatorLine& line, int width)
{
    // Boxes of at most this many pixels along the longer axis; each one padded
    // by the pen's half width and a pixel for the rounding of the raster.
    constexpr int Piece = 48;
    const int pad = width / 2 + 2;
    const int dx = line.X2 - line.X1;
    const int dy = line.Y2 - line.Y1;
    // The longer axis is cut into 48-pixel pieces, with at least one piece. Example: from (0,0) to
    // (200,50) with width 3, pad is 3 and pieces is 200/48 = 4. The first box then runs from
    // (-3,-3) to (53,15), since its piece ends at (50,12).
    const int pieces = std::max(1, std::max(std::abs(dx), std::abs(dy)) / Piece);
    QRegion area;
    for (int i = 0; i < pieces; ++i) {
        // Both ends are computed from the line's start with the same integer division, so each
        // piece starts exactly where the previous one ended and the band has no gaps.
        const int x1 = line.X1 + dx * i / pieces, y1 = line.Y1 + dy * i / pieces;
        const int x2 = line.X1 + dx * (i + 1) / pieces, y2 = line.Y1 + dy * (i + 1) / pieces;
        area += QRect(QPoint(std::min(x1, x2) - pad, std::min(y1, y2) - pad),
                      QPoint(std::max(x1, x2) + pad, std::max(y1, y2) + pad));
    }
    return area;
}

QRegion Changed_Area(const EcranScene& before, const EcranScene& after)
{
    QRegion area;
    // The panel is dirtied when it is shown or hidden, or when its target changes while it is
    // shown.
    if (before.panelVisible != after.panelVisible || (after.panelVisible && !(before.target == after.target)))
        area += PanelRect;
    if (before.marksVisible != after.marksVisible)
        area += Marks_Area();
    area += Lines_Area(before, after);

    // A frame is dirtied when a different frame number is shown, or when the frame on show moves
    // or its view changes. The old place counts only if a frame was shown, and the new place only
    // if one is shown.
    if (before.frame != after.frame ||
        (after.frame != 0 && (before.framePlace.X != after.framePlace.X || before.framePlace.Y != after.framePlace.Y ||
                              !(before.frameView == after.frameView)))) {
        if (before.frame != 0)
            area += Frame_Rect(before.framePlace);
        if (after.frame != 0)
            area += Frame_Rect(after.framePlace);
    }

    if (before.number != after.number)
        area += NombreRect;
    // A change of the chrono text matters only while the chrono is visible.
    if (before.chronoVisible != after.chronoVisible || (after.chronoVisible && before.chrono != after.chrono))
        area += ChronoRect;
    if (before.label1Visible != after.label1Visible)
        area += Label1Box;
    area += Keypad_Area(before, after);
    return area;
}

}  // namespace kelvo
