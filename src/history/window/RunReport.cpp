#include "history/window/RunReport.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <algorithm>
#include <cerrno>
#include <memory>

#include "common/FinishedRun.h"
#include "history/HistoryCsv.h"
#include "history/RunFields.h"
#include "history/RunReading.h"
#include "history/window/SaveDialog.h"
#include "results/GraphPicture.h"
#include "results/ResultFigures.h"
#include "results/RunDetails.h"
#include "results/RunNotice.h"
#include "results/window/GraphBox.h"
#include "results/window/ReactionCharts.h"
#include "settings/SafeFile.h"
#include "ui/Appearance.h"
#include "ui/SkinnedWindow.h"

namespace kelvo {

namespace {

// The page at 96 dots per inch, as the layouts' fonts are sized.
constexpr int Dpi = 96;
constexpr double Margin = 48;
const QColor Ink(0x20, 0x20, 0x20);
const QColor Grey(0x70, 0x70, 0x70);
const QColor Heading(0x1f, 0x4e, 0x79);
const QColor Warning(0xC0, 0x50, 0x00);

// Writes down the page: each call puts its text under the previous one.
class PageWriter {
public:
    PageWriter(QPainter& p, double width) : p_(p), width_(width) {}

    double y = 0;

    void Section(const QString& title)
    {
        y += 14;
        p_.setFont(Layout_Font("Tahoma", 10.5, true));
        p_.setPen(Heading);
        p_.drawText(QRectF(Margin, y, width_, 20), Qt::AlignLeft | Qt::AlignVCenter, title);
        y += 21;
        p_.setPen(QPen(Heading, 1));
        p_.drawLine(QPointF(Margin, y), QPointF(Margin + width_, y));
        y += 6;
    }

    void Line(const QString& text, const QFont& font, const QColor& colour, double indent = 0)
    {
        p_.setFont(font);
        p_.setPen(colour);
        const QRectF box(Margin + indent, y, width_ - indent, 1000);
        const QRectF used = p_.boundingRect(box, Qt::AlignLeft | Qt::TextWordWrap, text);
        p_.drawText(box, Qt::AlignLeft | Qt::TextWordWrap, text);
        y += used.height() + 2;
    }

private:
    QPainter& p_;
    double width_;
};

void Draw_Banner(QPainter& p, const QRectF& box, const QPixmap& banner, const RunSummary& summary)
{
    QPainterPath rounded;
    rounded.addRoundedRect(box, 10, 10);
    p.save();
    p.setClipPath(rounded);
    if (!banner.isNull()) {
        // The upper band of the picture, where the skins are darkest.
        const QRectF source(0, 0, banner.width(), banner.height() * 0.35);
        p.drawPixmap(box, banner, source);
    } else {
        p.fillRect(box, Heading);
    }
    p.fillRect(box, QColor(0, 0, 0, 70));
    p.restore();

    p.setPen(Qt::white);
    p.setFont(Layout_Font("Tahoma", 24, true));
    p.drawText(box.adjusted(20, 8, -20, -44), Qt::AlignLeft | Qt::AlignVCenter, "Kelvo");
    p.setFont(Layout_Font("Tahoma", 12, true));
    p.drawText(box.adjusted(20, 8, -20, -44), Qt::AlignRight | Qt::AlignVCenter,
               summary.epreuve == 0 ? "Rapport d'entraînement" : "Rapport du test");
    p.setFont(Layout_Font("Tahoma", 10.5, true));
    p.drawText(box.adjusted(20, 50, -20, -10), Qt::AlignLeft | Qt::AlignVCenter, Caption_Text(Run_Title(summary)));
}

// A practice run as its results window holds it: its figures and its
// settings are read from its plan.
FinishedRun Practice_Run(const RunSummary& summary, const TestRecord& record)
{
    return FinishedRun{.NumEpreuve = 0,
                       .Record = record,
                       .timing = summary.timing.value_or(RunTiming{}),
                       .cues = std::nullopt,
                       .plan = summary.plan,
                       .pace = summary.pace};
}

// The whole run of `durationMs`, as the results graph draws it at zoom 1,
// across the width, with its time labels (start, middle, end) and the key of
// its colours: the curves of the tasks it asked for.
void Draw_Whole_Run(QPainter& p, PageWriter& page, const TestRecord& record, const TaskSet& tasks, int32_t durationMs,
                    double width)
{
    GraphSelection all;
    all.lastRow = durationMs / TestRecord::RowMs;
    all.runRows = all.lastRow;
    all.checked = {false, tasks.Tracks(1), tasks.Tracks(2), tasks.Tracks(3), tasks.Tracks(4), tasks.tones};
    GraphPicture picture;
    Draw_Graph(record, all, picture);

    const QRectF area(Margin, page.y, width, 300);
    p.fillRect(area, Qt::white);
    p.save();
    p.setClipRect(area);
    p.translate(area.topLeft());
    p.setTransform(Graph_Transform(picture, area.size()), true);
    Paint_Graph(p, picture);
    p.restore();
    p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(area);
    page.y = area.bottom() + 2;

    p.setFont(Layout_Font("Arial", 8.25, true));
    p.setPen(Grey);
    const auto at = [](int32_t ms) { return QString("T= %1sec").arg(ms / 1000); };
    p.drawText(QRectF(Margin, page.y, width, 14), Qt::AlignLeft, at(0));
    p.drawText(QRectF(Margin, page.y, width, 14), Qt::AlignHCenter, at(durationMs / 2));
    p.drawText(QRectF(Margin, page.y, width, 14), Qt::AlignRight, at(durationMs));
    page.y += 18;

    // The key: a swatch of each colour and what it draws.
    const QFont key = Layout_Font("Tahoma", 8.25);
    p.setFont(key);
    double x = Margin;
    for (int i = 1; i <= 5; ++i) {
        if (!all.checked[static_cast<size_t>(i)])
            continue;
        const QString caption = CheckVarCaptions[static_cast<size_t>(i)];
        const double w = QFontMetricsF(key).horizontalAdvance(caption) + 30;
        if (x + w > Margin + width) {
            x = Margin;
            page.y += 16;
        }
        p.fillRect(QRectF(x, page.y + 3, 14, 8), Bgr(CheckVarColours[static_cast<size_t>(i)]));
        p.setPen(QColor(0x90, 0x90, 0x90));
        p.drawRect(QRectF(x, page.y + 3, 14, 8));
        p.setPen(Ink);
        p.drawText(QRectF(x + 19, page.y, w, 14), Qt::AlignLeft | Qt::AlignVCenter, caption);
        x += w;
    }
    page.y += 18;
    // The deviations are marked on the indicators' curves: a run without
    // them has none.
    if (tasks.Steers_Any()) {
        p.setPen(Grey);
        p.drawText(QRectF(Margin, page.y, width, 14), Qt::AlignLeft,
                   "Traits orange\u00a0: chaque nouvelle déviation des indicateurs.");
        page.y += 16;
    }
}

// The second page: the run's details, section by section, the reaction-time
// charts side by side under the reaction times.
void Draw_Details(QPainter& p, PageWriter& page, const RunDetails& details, double width)
{
    const QFont body = Layout_Font("Tahoma", 9);
    const QFont reading = Layout_Font("Tahoma", 8.25);
    if (!details.note.empty()) {
        page.y += 14;
        page.Line(Text(details.note), Layout_Font("Tahoma", 9, true), Warning);
    }
    for (const DetailSection& section : details.sections) {
        page.Section(Text(section.title));
        for (const DetailLine& line : section.lines)
            page.Line(Text(line.label) + "\u00a0: " + Text(line.value), body, Ink);
        // What the figures of the section measure, once when they share it.
        if (section.lines.size() > 1 && section.lines.front().toolTip == section.lines.back().toolTip)
            page.Line(Text(section.lines.front().toolTip), reading, Grey, 16);
        if (details.reactions && &section == &details.sections.front()) {
            page.y += 6;
            const double half = (width - 16) / 2;
            p.setFont(reading);
            p.setPen(Grey);
            p.drawText(QRectF(Margin, page.y, half, 14), Qt::AlignLeft, "Répartition par tranches de 50\u00a0ms");
            p.drawText(QRectF(Margin + half + 16, page.y, half, 14), Qt::AlignLeft, Over_Run_Caption(details.practice));
            page.y += 16;
            Paint_Reaction_Histogram(p, QRectF(Margin, page.y, half, 110), *details.reactions);
            Paint_Reactions_Over_Run(p, QRectF(Margin + half + 16, page.y, half, 110), *details.reactions,
                                     details.runMs);
            page.y += 116;
        }
    }
}

}  // namespace

QString Export_Base_Name(const RunSummary& summary)
{
    const QString local = QString::fromStdString(summary.finishedLocal);
    if (local.size() < 16)
        return "kelvo";
    return "kelvo-" + local.left(10) + "-" + local.mid(11, 2) + local.mid(14, 2);
}

namespace {

// The report drawn on `pdf`; false when nothing could be drawn.
bool Draw_Report(QPdfWriter& pdf, const RunSummary& summary, const TestRecord& record, const QPixmap& banner,
                 const std::optional<CueList>& cues)
{
    pdf.setResolution(Dpi);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    const bool practice = summary.epreuve == 0;
    pdf.setTitle(practice ? "Kelvo\u00a0: rapport d'entraînement" : "Kelvo\u00a0: rapport du test");
    pdf.setCreator("Kelvo " + QString::fromStdString(summary.version));
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    const double width = pdf.width() - 2 * Margin;
    PageWriter page(p, width);

    Draw_Banner(p, QRectF(Margin, Margin, width, 96), banner, summary);
    page.y = Margin + 96;

    // The commands the run used: a test's three, a practice run's those of
    // the indicators it practised.
    const TaskSet tasks = Run_Tasks(summary);
    const QFont body = Layout_Font("Tahoma", 9);
    const QFont figure = Layout_Font("Tahoma", 9, true);
    const QFont reading = Layout_Font("Tahoma", 8.25);
    const bool steered = tasks.Steers_Any();
    if (steered)
        page.Section("COMMANDES");
    for (int c = 1; c <= 3; ++c)
        if (tasks.Steers(c))
            page.Line(Caption_Text(Command_Line(summary, c)), body, Ink);

    // A practice run: its settings as its results window writes them, and
    // the figures of the tasks it practised only.
    if (practice) {
        page.Section("ENTRAÎNEMENT");
        page.Line(Caption_Text(Practice_Lines(Practice_Run(summary, record))), body, Ink);
    }

    page.Section("BILAN GRAPHIQUE");
    Draw_Whole_Run(p, page, record, tasks, Run_Duration_Ms(summary), width);

    const bool tonesPlayed = !Tones_Not_Played(summary);
    const ResultCaptions captions = practice ? Run_Results(Practice_Run(summary, record))
                                             : Compute_Results(record, summary.epreuve, tonesPlayed);
    const RunFigures& f = summary.figures;
    // A run that steered no indicator has no movement to measure: its tone
    // figures follow the graph.
    if (steered)
        page.Section("VITESSE ET PRECISION DES MOUVEMENTS");
    for (int v = 1; v <= 4; ++v) {
        if (!tasks.Tracks(v))
            continue;
        const auto at = static_cast<size_t>(v);
        page.Line(Caption_Text(captions.Moyenne[at]) + "   (" + CheckVarCaptions[at] + ")", figure, Ink);
        page.Line("Vitesse\u00a0: " + Caption_Text(Speed_Reading(f.speed[at])), reading, Grey, 16);
        page.Line("Précision\u00a0: " + Caption_Text(Precision_Reading(f.precision[at], v)), reading, Grey, 16);
        page.y += 3;
    }
    if (f.tones) {
        // Tones that were not played leave their line saying so, and nothing to read.
        page.Line(Caption_Text(captions.Moyenne[5]), figure, Ink);
        if (tonesPlayed)
            page.Line(Caption_Text(Tone_Reading(*f.tones)), reading, Grey, 16);
    }

    if (tasks.pattern || f.numbers)
        page.Section("MEMORISATION");
    if (tasks.pattern)
        page.Line(Caption_Text(captions.Memoire[1]), figure, Ink);
    if (f.numbers)
        page.Line(Caption_Text(captions.Memoire[2]), figure, Ink);

    if (const std::string timing = Timing_Reading(summary); !timing.empty()) {
        page.y += 8;
        page.Line(Caption_Text(timing), reading, Grey);
        // The results window's own warning when the run was measured badly.
        if (const RunNotice notice = Run_Notice(*summary.timing, Run_Tasks(summary)); !notice.line.empty())
            page.Line(Caption_Text(notice.line), figure, Warning);
    }

    const auto footer = [&] {
        p.setFont(Layout_Font("Tahoma", 7.5));
        p.setPen(Grey);
        p.drawText(QRectF(Margin, pdf.height() - Margin, width, 16), Qt::AlignLeft,
                   "Kelvo " + QString::fromStdString(summary.version) + "\u00a0: simulateur de test psychomoteur");
        p.drawText(QRectF(Margin, pdf.height() - Margin, width, 16), Qt::AlignRight,
                   "Plus un indice est proche de 0, mieux c'est.");
    };
    footer();

    if (!pdf.newPage())
        return false;
    page.y = Margin;
    Draw_Details(p, page,
                 Run_Details(record, Run_Tasks(summary), cues, Run_Duration_Ms(summary), practice, tonesPlayed), width);
    footer();
    return p.end();
}

}  // namespace

bool Write_Run_Report(const QString& path, const RunSummary& summary, const TestRecord& record, const QPixmap& banner,
                      const std::optional<CueList>& cues)
{
    // Drawn in memory, then put in place in one checked step: the painter
    // does not say when a write to the file fails, and a failed export must
    // neither be told as done nor spoil a file already there.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&bytes);
        if (!Draw_Report(pdf, summary, record, banner, cues)) {
            errno = 0;  // no cause the system can tell
            return false;
        }
    }
    return Export_File(path.toStdString(),
                       std::string_view(bytes.data().constData(), static_cast<size_t>(bytes.size())));
}

std::string Export_Csv(const StoredRun& run)
{
    // Above the record's header, a row of what the record alone does not
    // say, a field each: a practice run's settings, a line a field, and that
    // the tones were not played, whose answers then answered nothing heard.
    std::vector<std::string> fields;
    if (run.summary.epreuve == 0) {
        const std::string lines = Practice_Lines(Practice_Run(run.summary, run.record));
        for (size_t from = 0; from <= lines.size();) {
            const size_t end = std::min(lines.find("\r\n", from), lines.size());
            fields.push_back(lines.substr(from, end - from));
            from = end + 2;
        }
    }
    if (Tones_Not_Played(run.summary))
        fields.push_back(SilentCsvField);
    if (fields.empty())
        return Record_Csv(run.record);
    std::string row;
    for (const std::string& field : fields) {
        if (!row.empty())
            row += ',';
        row += Csv_Field(field, RunField::Text);
    }
    return row + "\r\n" + Record_Csv(run.record);
}

void Export_Run(QWidget* parent, const RunSummary& summary, const TestRecord& record, const QPixmap& banner,
                const std::optional<CueList>& cues, std::function<void(const QString& path)> written)
{
    auto run = std::make_shared<StoredRun>();
    run->summary = summary;
    run->record = record;
    const bool practice = summary.epreuve == 0;
    const SaveChoice choice{practice ? "Exporter l'entraînement" : "Exporter le test",
                            Export_Base_Name(summary) + ".pdf",
                            {practice ? "Rapport d'entraînement en PDF (*.pdf)" : "Rapport du test en PDF (*.pdf)",
                             "Enregistrement brut en CSV (*.csv)"}};
    Open_Save_Dialog(parent, choice,
                     [parent, run, banner, cues, written = std::move(written)](const QString& path, int type) {
                         const bool done = type == 1 ? Export_File(path.toStdString(), Export_Csv(*run))
                                                     : Write_Run_Report(path, run->summary, run->record, banner, cues);
                         if (!done)
                             Tell_Not_Written(parent, path, errno);
                         else if (written)
                             written(path);
                     });
}

}  // namespace kelvo
