/*
 * Paints an EcranScene in layout pixels, with the caller's painter already carrying the
 * layout-to-window transform. Paint_Scene goes through the elements in a fixed order, so later
 * ones cover earlier ones. Each element is drawn only where the scene flags show it and where it
 * meets `area`, the repainted rectangle in layout pixels. The memorisation panel, the keypad and a
 * pattern frame are first filled black so that nothing beneath shows through. Colours go through
 * Bgr and fonts through Layout_Font.
 */
#include "run/window/EcranPainter.h"

#include <QPainter>

#include "run/window/EcranLayout.h"
#include "run/window/EcranScene.h"
#include "ui/Appearance.h"

namespace kelvo {

namespace {

// An outline rectangle whose border lies inside its bounds, as the layout's
// shapes draw it.
void Outline(QPainter& p, const QRect& r, int width, uint32_t colour)
{
    // The top and bottom bands take the full width and the sides fill only the height between
    // them, so no pixel is painted twice. For CadreRect at width 2, that gives rows 80–81 and
    // 746–747 and columns 60–61 and 958–959.
    const QColor c = Bgr(colour);
    p.fillRect(QRect(r.left(), r.top(), r.width(), width), c);
    p.fillRect(QRect(r.left(), r.bottom() + 1 - width, r.width(), width), c);
    p.fillRect(QRect(r.left(), r.top() + width, width, r.height() - 2 * width), c);
    p.fillRect(QRect(r.right() + 1 - width, r.top() + width, width, r.height() - 2 * width), c);
}

void Line(QPainter& p, const IndicatorLine& l, int width, uint32_t colour)
{
    p.setPen(QPen(Bgr(colour), width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPoint(l.X1, l.Y1), QPoint(l.X2, l.Y2));
}

void Text(QPainter& p, const QRectF& r, const QFont& font, uint32_t colour, int flags, const QString& text)
{
    p.setFont(font);
    p.setPen(Bgr(colour));
    p.drawText(r, flags, text);
}

// Lit cells as filled circles without a border; unlit cells stay black.
void Pattern(QPainter& p, QPoint origin, const PatternView& view, const std::array<PixelPoint, 6>& boxes, int boxHeight,
             int diameter)
{
    // Saved and restored so that antialiasing, the missing pen and the brush do not reach later
    // drawing.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Bgr(view.colour));
    for (size_t cell = 0; cell < boxes.size(); ++cell)
        if (view.lit[cell])
            p.drawEllipse(QRectF(origin.x() + boxes[cell].X, origin.y() + boxes[cell].Y + (boxHeight - diameter) / 2.0,
                                 diameter, diameter));
    p.restore();
}

// Rep1 and Rep2 are indicator 2's track and window, Rep3 indicator 3's caret.
void Marks(QPainter& p, const EcranScene& s)
{
    if (s.indicator2) {
        Outline(p, Rep1Rect, OutlineWidth, palette::White);
        Outline(p, Rep2Rect, OutlineWidth, palette::White);
    }
    if (s.indicator3) {
        p.setPen(QPen(Qt::white, MarkLineWidth, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(Rep3Left, Rep3Apex);
        p.drawLine(Rep3Apex, Rep3Right);
    }
}

void Indicators(QPainter& p, const EcranScene& s)
{
    const IndicatorLines& lines = s.lines;
    if (s.indicator1)
        Line(p, lines.Indic1, IndicatorLineWidth, Indic1Colour);
    // Only entries 1 to 3 of Indic2 and 1 to 4 of Indic3 are drawn, and none when their indicator
    // is off.
    for (int i = 1; i <= 3 && s.indicator2; ++i)
        Line(p, lines.Indic2[i], IndicatorLineWidth, Indic2Colour);
    for (int i = 1; i <= 4 && s.indicator3; ++i)
        Line(p, lines.Indic3[i], IndicatorLineWidth, Indic3Colour);
}

void Memorisation_Panel(QPainter& p, const EcranScene& s)
{
    const QPoint at = PanelRect.topLeft();
    // The black fill covers whatever lay beneath before the text, the pattern and, last, the
    // yellow outline are drawn on top.
    p.fillRect(PanelRect, Qt::black);
    Text(p, PanelInstructionRect.translated(at), Layout_Font("MS Sans Serif", 9.75, true), palette::Yellow,
         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, s.panelPattern ? PanelInstructionText : PanelPracticeText);
    if (s.panelPattern)
        Pattern(p, at, s.target, InitDiodeBox, InitDiodeDiameter, InitDiodeDiameter);
    Outline(p, PanelOutlineRect.translated(at), OutlineWidth, palette::Yellow);
}

// The entry display: a light grey box sunk into the keypad.
void Clavier_Ecran(QPainter& p, const QRect& r, const QString& text)
{
    p.fillRect(r, Bgr(ClavierEcranColour));
    // Dark lines on the top and left edges and white ones on the bottom and right make the box
    // look sunken.
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), Bgr(palette::Grey));
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), Bgr(palette::Grey));
    p.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 2, 1), Bgr(0x404040));
    p.fillRect(QRect(r.left() + 1, r.top() + 1, 1, r.height() - 2), Bgr(0x404040));
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), Qt::white);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), Qt::white);
    // The text is inset within the box and right-aligned, like an entry field.
    Text(p, QRectF(r).adjusted(2, 2, -6, -1), Layout_Font("Arial", 26.25, true), 0x000000,
         Qt::AlignRight | Qt::AlignVCenter, text);
}

void Key(QPainter& p, int key, uint32_t colour)
{
    const QRect r = Key_Rect(key);
    p.fillRect(r, Bgr(colour));
    if (key == KeyQuit)
        Text(p, r, Layout_Font("MS Sans Serif", 8.25, true), QuitterTextColour, Qt::AlignCenter, Key_Caption(key));
    else
        Text(p, r, Layout_Font("Arial", key == KeyOk ? 24 : 26.25, true), 0x000000, Qt::AlignCenter, Key_Caption(key));
}

void Clavier(QPainter& p, const EcranScene& s, const QRectF& area)
{
    const QPoint at = ClavierRect.topLeft();
    // The outline is drawn at every call; the prompt, the display and each key are drawn only
    // where they meet `area`.
    Outline(p, ClavierOutlineRect.translated(at), OutlineWidth, palette::Yellow);
    const QRect instruc = InstrucRect.translated(at);
    if (area.intersects(instruc))
        Text(p, instruc, Layout_Font("MS Sans Serif", 8.25, true), palette::Yellow, Qt::AlignCenter,
             QString::fromStdString(s.prompt));
    const QRect ecran = ClavierEcranRect.translated(at);
    if (area.intersects(ecran))
        Clavier_Ecran(p, ecran, QString::fromStdString(s.entered));
    for (int key = 0; key < KeypadKeyCount; ++key)
        if (area.intersects(Key_Rect(key)))
            Key(p, key, s.keyColours[static_cast<size_t>(key)]);
}

}  // namespace

void Paint_Scene(QPainter& p, const EcranScene& s, const QRectF& area)
{
    // Every test against `area` skips elements outside the repainted rectangle, so a small change
    // repaints little.
    if (area.intersects(CadreRect))
        Outline(p, CadreRect, OutlineWidth, CadreColour);
    if (s.label1Visible && area.intersects(Label1Box))
        Text(p, Label1Box, Layout_Font("Arial", 9, true), palette::White, Qt::AlignLeft | Qt::AlignTop, Label1Text);
    if (!s.number.empty() && area.intersects(NombreRect))
        Text(p, NombreRect, Layout_Font("Arial", 72, true), palette::Yellow, Qt::AlignRight | Qt::AlignTop,
             QString::fromStdString(s.number));
    if (s.chronoVisible && area.intersects(ChronoRect))
        Text(p, ChronoRect, Layout_Font("Arial", 12, true), palette::White, Qt::AlignLeft | Qt::AlignTop,
             QString::fromStdString(s.chrono));

    // The marks and indicator lines are drawn without checking `area`; the painter's clip limits
    // them.
    if (s.marksVisible) {
        Marks(p, s);
        Indicators(p, s);
    }

    // A frame value of 0 means no pattern frame is shown.
    if (s.frame != 0) {
        const QRect frame(s.framePlace.X, s.framePlace.Y, PatternFrameWidth, PatternFrameHeight);
        if (area.intersects(frame)) {
            // Filled black first so that unlit cells show as black over whatever was painted
            // there.
            p.fillRect(frame, Qt::black);
            Pattern(p, frame.topLeft(), s.frameView, DiodeBox, DiodeBoxHeight, DiodeDiameter);
        }
    }
    if (s.panelVisible && area.intersects(PanelRect))
        Memorisation_Panel(p, s);
    if (s.keypadVisible && area.intersects(ClavierRect)) {
        // The keypad comes last and covers everything within ClavierRect.
        p.fillRect(ClavierRect, Qt::black);
        Clavier(p, s, area);
    }
}

}  // namespace kelvo
