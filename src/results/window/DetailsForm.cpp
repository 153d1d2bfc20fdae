/*
 * Builds the details dialog from the top down: an optional note, then one framed section for each
 * entry of the run's details, each stacking label and value rows, with the two reaction charts
 * beside the reaction-time rows. Add_Section returns each frame's bottom, the constructor turns
 * that into the next section's top, and the window's height comes out of the last one. Each frame
 * and each shown figure is recorded along the way, so that Paint_Over can draw the frames later
 * and Figure can look up a value by its section title and row label.
 */
#include "results/window/DetailsForm.h"

#include <QLabel>
#include <QPainter>

#include "results/window/ReactionCharts.h"
#include "ui/Appearance.h"
#include "ui/Artwork.h"
#include "ui/SkinnedButton.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {

namespace {

// With these values the value column starts at 276, the frames span 16 to 744, values end at 728,
// and the charts get 728 - 448 = 280 pixels.
constexpr int ClientWidth = 760;
constexpr int FrameLeft = 16;
constexpr int FrameWidth = ClientWidth - 2 * FrameLeft;
constexpr int LabelLeft = 32;
constexpr int LabelWidth = 236;
constexpr int ValueLeft = LabelLeft + LabelWidth + 8;
constexpr int ValueRight = FrameLeft + FrameWidth - 16;
// The reaction times leave the right of their frame to the charts.
constexpr int ChartLeft = 448;
constexpr int ChartWidth = ValueRight - ChartLeft;
constexpr int ChartHeight = 64;
constexpr int LineGap = 3;
constexpr int SectionGap = 26;

QLabel* Text_Label(QWidget* parent, const QString& text, const QRect& place, uint32_t colour, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setFont(Layout_Font("Tahoma", 8.25, bold));
    label->setWordWrap(true);
    Colour_Label(label, colour);
    // Sized to the height the wrapped text needs at the given width, never under 14, so that
    // callers can stack rows by height alone.
    label->setGeometry(place.x(), place.y(), place.width(), std::max(label->heightForWidth(place.width()), 14));
    return label;
}

}  // namespace

DetailsForm::DetailsForm(QWidget* owner, const Skin& skin, const SkinPictures& pictures, const RunDetails& details)
    : SkinnedWindow(owner, Kind::Dialog,
                    details.practice ? "Kelvo\u00a0: Détails de l'entraînement" : "Kelvo\u00a0: Détails du test",
                    {ClientWidth, 600}, skin)
{
    setWindowIcon(WindowIcon());
    int top = 24;
    if (!details.note.empty()) {
        // Why a section the run would have is not there, above the others.
        note_ = Text_Label(this, Text(details.note), {LabelLeft, 12, ValueRight - LabelLeft, 0}, palette::Orange, true);
        // The first section then starts one gap below the note's last pixel, instead of at 24.
        top = note_->geometry().bottom() + 1 + SectionGap;
    }
    for (const DetailSection& section : details.sections)
        top = Add_Section(section, top, details) + SectionGap;

    // Takes back the gap added after the last section, then leaves 12 pixels, the 17-pixel button
    // and 12 more; the button is placed 29 pixels above the bottom to match.
    const int height = top - SectionGap + 12 + 17 + 12;
    SkinnedButtonSet* buttons = Make_Buttons(1, 1, ButtonBoard::Kind::Single);
    auto* close = new SkinnedButton(this, "Fermer", QRect(FrameLeft + FrameWidth - 81, height - 29, 81, 17),
                                    Layout_Font("Tahoma", 9.75, true), 1);
    close->setToolTip("Revenir aux résultats");
    buttons->Add(1, close);
    // Any click in this one-button set closes the window.
    connect(buttons, &SkinnedButtonSet::Clicked, this, &QWidget::close);
    setFixedSize(ClientWidth, height);
    Set_Background(pictures.SkinImg2[Skin_Picture()], Bgr(palette::Grey));
    buttons->Reset_Buttons();
    Close_On_Escape();
    Set_Default_Button(1);
    close->setFocus();
    Centre_On_Screen();
}

int DetailsForm::Add_Section(const DetailSection& section, int top, const RunDetails& details)
{
    const std::optional<ReactionDetails>& reactions = details.reactions;
    const QString title = Text(section.title);
    titles_ << title;
    QLabel* heading = Caption(title, {LabelLeft, top - 12}, Layout_Font("Tahoma", 9.75, true), palette::Yellow);
    // Room above the capitals for their accents.
    heading->setContentsMargins(0, 3, 0, 0);
    heading->adjustSize();
    // Charts appear only in the section whose title is exactly this text, and only when the run
    // has reaction data; that section's values then stop 12 pixels short of the charts.
    const bool charts = reactions && section.title == "TEMPS DE RÉACTION AUX SONS";
    const int valueRight = charts ? ChartLeft - 12 : ValueRight;

    int y = top + 18;
    for (const DetailLine& line : section.lines) {
        QLabel* label = Text_Label(this, Text(line.label), {LabelLeft, y, LabelWidth, 0}, palette::LightGrey, false);
        QLabel* figure = Text_Label(this, Text(line.value), {ValueLeft, y, valueRight - ValueLeft, 0}, palette::White,
                                    true);
        for (QLabel* l : {label, figure})
            l->setToolTip(Text(line.toolTip));
        // Stored with the label's displayed text, which is what Figure compares against.
        figures_.push_back({title, label->text(), figure});
        // Each row is as tall as the taller of its label and its value after wrapping, plus a
        // 3-pixel gap.
        y += std::max(label->height(), figure->height()) + LineGap;
    }

    if (charts) {
        int chartTop = top + 14;
        const QString overRun = QString::fromStdString(Reaction_Chart_Tool_Tip(details.runMs, details.practice));
        for (const auto& [kind, caption, toolTip] :
             {std::tuple{ReactionChart::Kind::Histogram, "Répartition par tranches de 50\u00a0ms",
                         QString(HistogramToolTip)},
              std::tuple{ReactionChart::Kind::OverRun, Over_Run_Caption(details.practice), overRun}}) {
            QLabel* name = Text_Label(this, caption, {ChartLeft, chartTop, ChartWidth, 0}, palette::LightGrey, false);
            auto* chart = new ReactionChart(this, kind, *reactions, details.runMs);
            chart->setGeometry(ChartLeft, chartTop + 16, ChartWidth, ChartHeight);
            for (QWidget* w : std::initializer_list<QWidget*>{name, chart})
                w->setToolTip(toolTip);
            // Each chart takes 16 pixels for its caption, 64 for itself and 8 of gap, so two
            // charts end 190 below the section top and can outgrow the rows.
            chartTop += 16 + ChartHeight + 8;
        }
        y = std::max(y, chartTop);
    }
    const int bottom = y + 6;
    // The gap for the title in the frame's top line runs to 6 pixels past the heading's right
    // edge.
    frames_.push_back({QRect(FrameLeft, top, FrameWidth, bottom - top), heading->geometry().right() + 6});
    return bottom;
}

QLabel* DetailsForm::Figure(const QString& title, const QString& label) const
{
    // A linear search; if a title and label repeat, the row added first wins.
    for (const Shown& s : figures_)
        if (s.title == title && s.label == label)
            return s.figure;
    return nullptr;
}

QStringList DetailsForm::Titles() const
{
    return titles_;
}

// Each frame has cut corners, its title sitting in a gap of its top line.
void DetailsForm::Paint_Over(QPainter& p)
{
    // A light veil over the whole picture, so that the titles above the
    // frames read on the light foot of "Air" too.
    p.fillRect(rect(), QColor(0, 0, 0, 50));
    for (const Frame& f : frames_) {
        const int l = f.box.left(), t = f.box.top(), r = f.box.right(), b = f.box.bottom();
        // A dark veil inside, so that the figures read on the light parts of
        // either skin's picture too.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 110));
        // The corners are cut by 8 pixels, matching the outline drawn next.
        p.drawPolygon(
            QPolygon({{l + 8, t}, {r - 8, t}, {r, t + 8}, {r, b - 8}, {r - 8, b}, {l + 8, b}, {l, b - 8}, {l, t + 8}}));
        // An open line that starts at the right end of the title gap, runs clockwise round the
        // frame and stops at x = 26, so the heading sits in the break between the two ends.
        Draw_Frame(p,
                   {{f.titleRight, t},
                    {r - 8, t},
                    {r, t + 8},
                    {r, b - 8},
                    {r - 8, b},
                    {l + 8, b},
                    {l, b - 8},
                    {l, t + 8},
                    {l + 8, t},
                    {LabelLeft - 6, t}},
                   palette::LightGrey, 2, Qt::FlatCap);
    }
}

}  // namespace kelvo
