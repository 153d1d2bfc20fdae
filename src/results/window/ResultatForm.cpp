#include "results/window/ResultatForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <span>

#include "results/ResultFigures.h"
#include "results/RunDetails.h"
#include "results/RunNotice.h"
#include "results/window/DetailsForm.h"
#include "results/window/GraphBox.h"
#include "results/window/StripBar.h"
#include "ui/Appearance.h"
#include "ui/Artwork.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {

namespace {

constexpr int ClientWidth = 673;
constexpr int ClientHeight = 458;
constexpr int StripTop = 440;
// Between the line about the run's measure and the "?" beside it.
constexpr int NoticeGap = 6;

// A practice run's own frame, "ENTRAÎNEMENT", under the test's three: the
// window is taller by it, and the strip goes under it.
constexpr int PracticeExtra = 116;
constexpr int PracticeTitleTop = 444;

// The three frames of light-grey lines, each one open line leaving a gap
// for its section title.
const QPoint GraphFrame[] = {{104, 24},  {32, 24},  {24, 16},  {16, 24},  {16, 240}, {24, 248}, {648, 248},
                             {656, 240}, {656, 24}, {648, 16}, {160, 16}, {152, 8},  {72, 8}};
const QPoint MovementFrame[] = {{192, 280}, {32, 280},  {24, 272},  {16, 280},  {16, 424},  {24, 432}, {328, 432},
                                {336, 424}, {336, 280}, {328, 272}, {304, 272}, {296, 264}, {128, 264}};
const QPoint MemoryFrame[] = {{440, 280}, {376, 280}, {368, 272}, {360, 280}, {360, 400}, {368, 408}, {648, 408},
                              {656, 400}, {656, 280}, {648, 272}, {488, 272}, {480, 264}, {400, 264}};
// Drawn as the memory frame is, across the window, its title's text at
// (32, 444); the line over the title runs 4 pixels higher, clear of the
// accent of its Î.
const QPoint PracticeFrame[] = {{96, 460},  {32, 460},  {24, 452},  {16, 460},  {16, 540},  {24, 548}, {648, 548},
                                {656, 540}, {656, 460}, {648, 452}, {144, 452}, {132, 440}, {56, 440}};

// The lines `paragraph` wraps to in `width` on `label`.
QStringList Wrapped(const QString& paragraph, const QLabel& label, int width)
{
    QTextLayout layout(paragraph, label.font(), &label);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// `text` on `label` in at most `rows` lines of `width`: each of its lines
// wraps to a second one, then to a third, in turn while there is room, and
// one that still does not fit ends in "…".
QString Fitted_Lines(const QString& text, const QLabel& label, int width, int rows)
{
    std::vector<QStringList> wrapped;
    for (const QString& paragraph : text.split('\n'))
        wrapped.push_back(Wrapped(paragraph, label, width));
    std::vector<qsizetype> given(wrapped.size(), 1);
    for (qsizetype left = rows - std::ssize(wrapped), more = 1; more && left > 0;) {
        more = 0;
        for (size_t i = 0; i < wrapped.size() && left > 0; ++i)
            if (given[i] < wrapped[i].size()) {
                ++given[i];
                --left;
                more = 1;
            }
    }
    QStringList shown;
    for (size_t i = 0; i < wrapped.size(); ++i) {
        if (given[i] >= wrapped[i].size()) {
            shown << wrapped[i];
            continue;
        }
        shown << wrapped[i].mid(0, given[i] - 1);
        shown << label.fontMetrics().elidedText(wrapped[i].mid(given[i] - 1).join(' '), Qt::ElideRight, width);
    }
    return shown.join('\n');
}

// A time label that stays centred where the layout puts it, however wide its text.
void Set_Centred_Caption(QLabel* label, const QString& text)
{
    const int centre = label->geometry().center().x();
    label->setText(text);
    label->adjustSize();
    label->move(centre - label->width() / 2, label->y());
}

uint32_t To_Bgr(const QColor& c)
{
    return static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 |
           static_cast<uint32_t>(c.blue()) << 16;
}

}  // namespace

QRect ResultatForm::Practice_Room()
{
    return {32, 468, 616, 72};
}

ResultatForm::ResultatForm(FinishedRun run, const Skin& skin, const SkinPictures& pictures,
                           std::function<void()> showMenu, std::function<void()> quitProgram)
    : SkinnedWindow(nullptr, Kind::Main, "Kelvo : Résultats du test",
                    {ClientWidth, ClientHeight + (run.NumEpreuve == 0 ? PracticeExtra : 0)}, skin),
      run_(std::move(run)),
      pictures_(pictures),
      showMenu_(std::move(showMenu)),
      quitProgram_(std::move(quitProgram)),
      navigation_([this] { Draw_Graph(); }, Run_Length_Ms(run_.NumEpreuve, run_.plan) / TestRecord::RowMs),
      strip_([this](const std::string& text) { return pictureBar_->Text_Width(text); }, ClientWidth)
{
    setWindowIcon(WindowIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    QFont windowFont = Layout_Font("Tahoma", 9.75, true);
    windowFont.setItalic(true);
    setFont(windowFont);

    Build_Layout();

    timerAttente_.setInterval(1000);
    timerText_.setInterval(10);
    timerText_.setTimerType(Qt::PreciseTimer);
    connect(&timerAttente_, &QTimer::timeout, this, [this] { strip_.Tick_Attente(); });
    connect(&timerText_, &QTimer::timeout, this, &ResultatForm::Tick_Text);
    connect(zoomScroll_, &QScrollBar::valueChanged, this, [this](int value) {
        navigation_.Set_Zoom_Value(value);
        Sync_Scroll_Bars();
    });
    connect(posXscroll_, &QScrollBar::valueChanged, this, [this](int value) {
        navigation_.Set_Position_Value(value);
        Sync_Scroll_Bars();
    });
    for (int i = 1; i <= 5; ++i)
        connect(checkVar_[static_cast<size_t>(i)], &QCheckBox::toggled, this, &ResultatForm::Draw_Graph);
    connect(&Buttons(), &SkinnedButtonSet::Clicked, this, &ResultatForm::Click_Button);

    Load(pictures);
    Centre_On_Screen();
}

void ResultatForm::Load(const SkinPictures& pictures)
{
    // The skin's picture stretched over the client area, and the strip's
    // copy of the band it lies on, so that it looks transparent.
    Set_Background(pictures.SkinImg2[Skin_Picture()], Bgr(palette::Grey));
    pictureBar_->Set_Band(Background().copy(0, Strip_Top(), ClientWidth, height() - Strip_Top()));

    Buttons().Reset_Buttons();

    if (run_.NumEpreuve == 1) {
        checkVar_[5]->hide();
        checkVar_[5]->setEnabled(false);
        checkLbl_[5]->hide();
        moyenneLbl_[5]->hide();
        memoireLbl_[2]->hide();
    }
    if (run_.NumEpreuve == 0)
        Show_Practice();

    strip_.Reset();

    navigation_.Set_Rows(1, navigation_.RunRows());
    navigation_.Set_Zoom_Value(navigation_.Opening_Zoom());
    Sync_Scroll_Bars();
    Draw_Graph();

    Show_Figures();
    Show_Notice();

    timerText_.start();
    timerAttente_.start();
}

void ResultatForm::Show_Figures()
{
    const ResultCaptions captions = Run_Results(run_);
    for (int i = 1; i <= 5; ++i) {
        QLabel* label = moyenneLbl_[static_cast<size_t>(i)];
        label->setText(Caption_Text(captions.Moyenne[static_cast<size_t>(i)]));
        label->adjustSize();
    }
    for (int i = 1; i <= 2; ++i) {
        QLabel* label = memoireLbl_[static_cast<size_t>(i)];
        label->setText(Caption_Text(captions.Memoire[static_cast<size_t>(i)]));
        label->adjustSize();
    }
}

void ResultatForm::Draw_Graph()
{
    GraphSelection selection;
    selection.graphZoom = navigation_.GraphZoom();
    selection.firstRow = navigation_.FirstRow();
    selection.lastRow = navigation_.LastRow();
    selection.runRows = navigation_.RunRows();
    for (int i = 1; i <= 5; ++i) {
        const QCheckBox* box = checkVar_[static_cast<size_t>(i)];
        selection.checked[static_cast<size_t>(i)] = box->isChecked();
        selection.colours[static_cast<size_t>(i)] = To_Bgr(box->palette().color(QPalette::WindowText));
    }
    kelvo::Draw_Graph(run_.Record, selection, picture_);
    graphe_->Show_Picture(picture_);

    zoomLbl_->setText(QString::fromStdString(navigation_.ZoomText()));
    Set_Centred_Caption(xminLbl_, QString::fromStdString(navigation_.XminText()));
    Set_Centred_Caption(xmaxLbl_, QString::fromStdString(navigation_.XmaxText()));
}

// A practice run: the figures of the tasks it practised only, the graph's
// selectors of the others disabled, and its settings, pace and verdict in a
// frame of their own under the others.
void ResultatForm::Show_Practice()
{
    const TaskSet& tasks = run_.plan.tasks;
    setWindowTitle("Kelvo\u00a0: Résultats de l'entraînement");
    for (int v = 1; v <= 4; ++v) {
        if (tasks.Tracks(v))
            continue;
        checkVar_[static_cast<size_t>(v)]->setChecked(false);
        checkVar_[static_cast<size_t>(v)]->setEnabled(false);
        moyenneLbl_[static_cast<size_t>(v)]->hide();
    }
    if (!tasks.tones) {
        checkVar_[5]->hide();
        checkVar_[5]->setEnabled(false);
        checkLbl_[5]->hide();
        moyenneLbl_[5]->hide();
    }
    memoireLbl_[1]->setVisible(tasks.pattern);
    memoireLbl_[2]->setVisible(tasks.numbers);

    // Upright, as the other frames' titles and figures are.
    const auto upright = [](double points) {
        QFont font = Layout_Font("Tahoma", points, true);
        font.setItalic(false);
        return font;
    };
    // The label starts higher by a margin that leaves room for the accent
    // of its Î, which a label as high as its font would cut.
    QLabel* title = Caption("ENTRAÎNEMENT", {32, PracticeTitleTop - 4}, upright(9.75), palette::Yellow);
    title->setContentsMargins(0, 4, 0, 0);
    title->adjustSize();
    const QRect room = Practice_Room();
    const QString whole = Caption_Text(Practice_Lines(run_));
    practiceLbl_ = Caption(whole, room.topLeft(), upright(9), palette::White);
    practiceLbl_->setWordWrap(true);
    practiceLbl_->setFixedWidth(room.width());
    practiceLbl_->adjustSize();
    // Lines too long for the room are cut short, and shown whole when the
    // pointer rests on them.
    if (practiceLbl_->height() > room.height()) {
        practiceLbl_->setWordWrap(false);
        practiceLbl_->setToolTip(whole);
        int rows = room.height() / practiceLbl_->fontMetrics().lineSpacing() + 1;
        do {
            practiceLbl_->setText(Fitted_Lines(whole, *practiceLbl_, room.width(), --rows));
            practiceLbl_->adjustSize();
        } while (practiceLbl_->height() > room.height() && rows > 1);
    }
}

int ResultatForm::Strip_Top() const
{
    return StripTop + (run_.NumEpreuve == 0 ? PracticeExtra : 0);
}

void ResultatForm::Show_Finished_At(const QString& when)
{
    setWindowTitle(windowTitle() + " du " + when);
}

void ResultatForm::Show_Not_Kept()
{
    Show_Avis(run_.NumEpreuve == 0 ? "Entraînement non conservé dans l'historique."
                                   : "Test non conservé dans l'historique.");
}

void ResultatForm::Show_Exported(const QString& path)
{
    // The file's name on a line of its own, shortened in its middle if it
    // would reach the frame's "?". The line that said the run was not kept
    // gives way: the run now has a copy, and there is room for two lines only.
    const QString what = path.endsWith(".csv", Qt::CaseInsensitive) ? "Enregistrement brut" : "Rapport";
    const QString name = QFileInfo(path).fileName();
    const QFontMetrics metrics(avisLbl_->font());
    const int room = AvisWidth - 8 - metrics.horizontalAdvance("«\u00a0\u00a0».");
    Show_Avis(Exported_Text(what, metrics.elidedText(name, Qt::ElideMiddle, room)).replace(" «", "\n«"));
}

// The line's foot stays where the layout puts it; a second line grows upwards.
void ResultatForm::Show_Avis(const QString& text)
{
    avisLbl_->setText(text);
    avisLbl_->adjustSize();
    avisLbl_->move(avisLbl_->x(), avisBottom_ - avisLbl_->height());
    avisLbl_->show();
}

void ResultatForm::Sync_Scroll_Bars()
{
    const auto show = [](QScrollBar* bar, const ScrollBarState& state) {
        const QSignalBlocker quiet(bar);
        bar->setRange(state.minimum, state.maximum);
        bar->setSingleStep(state.smallStep);
        bar->setPageStep(state.largeStep);
        bar->setValue(state.value);
    };
    show(zoomScroll_, navigation_.ZoomScroll());
    show(posXscroll_, navigation_.PosXscroll());
}

void ResultatForm::Tick_Text()
{
    if (strip_.Tick_Text())
        pictureBar_->update();
}

void ResultatForm::Click_Button(int n)
{
    switch (n) {
    case 1:
    case 2:
    case 3:
        strip_.Show_Help(n);
        pictureBar_->update();
        break;
    case 4:
        close();
        break;
    case 5:
        if (quitProgram_)
            quitProgram_();
        else
            QCoreApplication::quit();
        break;
    case 6:
        emit ExportRequested();
        break;
    case 7:
        Open_Details();
        break;
    default:
        break;
    }
}

DetailsForm* ResultatForm::Details() const
{
    return details_;
}

// Computed only when asked, so that the window itself opens as fast as ever.
void ResultatForm::Open_Details()
{
    if (details_)
        return;
    details_ = new DetailsForm(
        this, skin_, pictures_,
        Run_Details(run_.Record, run_.plan.tasks, run_.cues, Run_Length_Ms(run_.NumEpreuve, run_.plan),
                    run_.NumEpreuve == 0, !Tones_Not_Played(run_)));
    details_->show();
    Buttons().Reset_Buttons();
}

void ResultatForm::Paint_Over(QPainter& p)
{
    for (const auto& frame : {std::span<const QPoint>(GraphFrame), std::span<const QPoint>(MovementFrame),
                              std::span<const QPoint>(MemoryFrame)})
        Draw_Frame(p, frame, palette::LightGrey, 2, Qt::FlatCap);
    if (run_.NumEpreuve == 0)
        Draw_Frame(p, PracticeFrame, palette::LightGrey, 2, Qt::FlatCap);

    // CheckSHP: the rounded frames of the visible check boxes.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::black);
    for (int i = 1; i <= 5; ++i)
        if (checkVar_[static_cast<size_t>(i)]->isVisibleTo(this))
            p.drawRoundedRect(QRectF(39.5, 71.5 + 24 * (i - 1), 42, 18), 5, 5);
}

void ResultatForm::closeEvent(QCloseEvent* event)
{
    timerText_.stop();
    timerAttente_.stop();
    if (!closed_) {
        closed_ = true;
        if (showMenu_)
            showMenu_();
    }
    event->accept();
}

QString ResultatForm::Fitted_Notice(const QString& line, const QFontMetrics& metrics, int room)
{
    if (metrics.horizontalAdvance(line) <= room)
        return line;
    const qsizetype bracket = line.lastIndexOf(" (");
    const QString bare = line.endsWith(')') && bracket > 0 ? line.left(bracket) : line;
    return metrics.horizontalAdvance(bare) <= room ? bare : metrics.elidedText(bare, Qt::ElideRight, room);
}

// The line stays clear of the movement frame's "?"; the tooltip has it whole.
void ResultatForm::Show_Notice()
{
    const RunNotice notice = Run_Notice(run_.timing, run_.plan.tasks);
    const QString line = QString::fromStdString(notice.line);
    const QString details = QString::fromStdString(notice.details);
    noticeLbl_->setText(line);
    noticeLbl_->adjustSize();
    // The label's padding around its text, as its style sheet sets it.
    const int padding = noticeLbl_->width() - noticeLbl_->fontMetrics().horizontalAdvance(line);
    const int room = Buttons().Button(2)->x() - NoticeGap - noticeLbl_->x() - padding;
    const QString shown = Fitted_Notice(line, noticeLbl_->fontMetrics(), room);
    noticeLbl_->setText(shown);
    noticeLbl_->adjustSize();
    noticeLbl_->setToolTip(shown == line ? details : line + "\n" + details);
    noticeLbl_->setVisible(!notice.line.empty());
}

}  // namespace kelvo
