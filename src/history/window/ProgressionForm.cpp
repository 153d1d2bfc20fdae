/*
 * The progression window: it builds its layout, wires its combo boxes, table and skinned buttons,
 * and then loads through Reload. model_ holds the table's pages. points_ holds every run's figures
 * for the charts, read whole from history_; trendsRead_ tells whether it includes the trends, and
 * readable_ whether both reads worked. Show_Charts alone draws the charts, their titles, the empty
 * texts and the advice and cost labels from the current choices, and reads the trends only once
 * they are first needed. A removal asks first in a window-modal question whose answer reloads at
 * the removed row. Export reads the whole history on its own.
 */
#include "history/window/ProgressionForm.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <cerrno>

#include "history/HistoryCsv.h"
#include "history/ProgressAdvice.h"
#include "history/Progression.h"
#include "history/window/HistoryTableModel.h"
#include "history/window/ProgressChart.h"
#include "history/window/SaveDialog.h"
#include "results/GraphPicture.h"
#include "settings/SafeFile.h"
#include "ui/Appearance.h"
#include "ui/Artwork.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {

namespace {

constexpr QSize ClientSize(760, 534);
constexpr const char* NoRunChosen = "Choisissez d'abord un test dans la liste.";
constexpr const char* Unreadable = "L'historique ne peut pas être lu.";
constexpr const char* CatchUpTip =
    "Pour chaque test, le temps qu'il vous a fallu, après une déviation, pour ramener l'indicateur à moins d'un "
    "dixième de la déviation de son repère (la médiane des étapes), avec la moyenne des 5 derniers et votre "
    "meilleur. Plus il est court, mieux c'est. Un test enregistré avant que Kelvo ne garde ces mesures n'a pas "
    "de point.";

// The chart kind of cue `kind` (in the order of CueKind).
IndexKind Cue_Cost_Kind(size_t kind)
{
    // Relies on the cue-cost kinds following ToneCost in IndexKind, in CueKind order: kind 2 gives
    // ToneCost + 2.
    return static_cast<IndexKind>(static_cast<size_t>(IndexKind::ToneCost) + kind);
}

QString Run_Name(const RunSummary& run)
{
    const QString date = QString::fromStdString(Display_Date(run.finishedLocal));
    // Epreuve 0 is a practice run, which is named as a training session rather than a test.
    if (run.epreuve == 0)
        return "l'entraînement du " + date;
    return "le test du " + date + " (Epreuve " + QString::number(run.epreuve) + ")";
}

}  // namespace

ProgressionForm::ProgressionForm(RunHistory& history, const Skin& skin, const SkinPictures& pictures,
                                 std::function<void()> showMenu)
    : SkinnedWindow(nullptr, Kind::Main, "Kelvo\u00a0: Progression", ClientSize, skin),
      history_(history),
      showMenu_(std::move(showMenu))
{
    setWindowIcon(WindowIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    Build_Layout();
    Set_Background(pictures.SkinImg2[Skin_Picture()], Bgr(palette::Grey));
    Buttons().Reset_Buttons();

    connect(&Buttons(), &SkinnedButtonSet::Clicked, this, &ProgressionForm::Click_Button);
    Close_On_Escape();
    // Runs before the variable combo is connected, so a fall back to the first indicator here does
    // not draw the charts before Reload does.
    Offer_Pace(false);
    connect(epreuveChoice_, &QComboBox::currentIndexChanged, this, &ProgressionForm::Choice_Change);
    connect(variableChoice_, &QComboBox::currentIndexChanged, this, [this] {
        Offer_Trends();
        Show_Charts();
    });
    connect(curvesChoice_, &QComboBox::currentIndexChanged, this, &ProgressionForm::Show_Charts);
    connect(table_, &QTableView::doubleClicked, this, [this] {
        // Acts on the selected row rather than on the clicked index; 0 means no selection.
        if (const int64_t id = Selected_Run())
            emit ViewRequested(id);
    });

    Reload();
    Centre_On_Screen();
}

void ProgressionForm::Reload(int row)
{
    const bool listed = model_->Reload();
    // The trends are read only for the curves that draw them: the other
    // curves open sooner on a long history.
    trendsRead_ = curvesChoice_->currentIndex() == TrendCurves;
    auto points = history_.Points(trendsRead_ ? PointFigures::WithTrends : PointFigures::Indices);
    // The points are kept only when the table and the points were both read; otherwise the charts
    // get an empty list and show their empty texts.
    points_ = points && listed ? std::move(*points) : std::vector<RunPoint>{};
    readable_ = listed && points;
    // Reads pages until the wanted row exists or the history has no more. With pages of 100 runs,
    // row 250 makes the first page grow to 200 and then to 300.
    while (model_->rowCount() <= row && model_->canFetchMore({}))
        model_->fetchMore({});
    // Clamped to the last row, and to 0 on an empty table: 5 rows left with row 5 asked for select
    // row 4.
    const int shown = std::max(std::min(row, model_->rowCount() - 1), 0);
    table_->selectRow(shown);
    table_->scrollTo(model_->index(shown, 0));
    Show_Count();
    Show_Charts();
}

// How many runs of the choice are stored.
void ProgressionForm::Show_Count()
{
    const bool practice = Choice() == EpreuveChoice::Practice;
    // Every non-practice choice asks Count for EpreuveChoice::Both.
    const auto stored = history_.Count(practice ? EpreuveChoice::Practice : EpreuveChoice::Both);
    // Either a failed earlier read or a failed count shows the unreadable text.
    if (!readable_ || !stored)
        Show_Status(Unreadable);
    else if (practice)
        Show_Status(*stored == 0   ? QString("Aucun entraînement enregistré pour le moment.")
                    : *stored == 1 ? QString("1 entraînement enregistré")
                                   : QString::number(*stored) + " entraînements enregistrés");
    else if (*stored == 0)
        Show_Status("Aucun test enregistré pour le moment.");
    else
        Show_Status(QString::number(*stored) + (*stored == 1 ? " test enregistré" : " tests enregistrés"));
}

EpreuveChoice ProgressionForm::Choice() const
{
    // The combo's items must stay in the order of EpreuveChoice.
    return static_cast<EpreuveChoice>(epreuveChoice_->currentIndex());
}

void ProgressionForm::Show_Status(const QString& text)
{
    statusLbl_->setText(text);
}

int64_t ProgressionForm::Selected_Run() const
{
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    // Callers test the result as false for no selection.
    return rows.isEmpty() ? 0 : rows.first().data(HistoryTableModel::RunIdRole).toLongLong();
}

bool ProgressionForm::Select_Run(int64_t id)
{
    const auto& runs = model_->Runs();
    // Only the runs read so far are searched, so a run on a page not yet fetched is not found.
    const auto run = std::find_if(runs.begin(), runs.end(), [id](const RunSummary& r) { return r.id == id; });
    if (run == runs.end())
        return false;
    table_->selectRow(static_cast<int>(run - runs.begin()));
    return true;
}

void ProgressionForm::Choice_Change()
{
    // Choose reads the first page again, so the table's old rows are gone by the time row 0 is
    // selected.
    model_->Choose(Choice());
    Offer_Pace(Choice() == EpreuveChoice::Practice);
    table_->selectRow(0);
    Show_Count();
    Show_Charts();
}

// The pace is a practice run's only: offered under "Entraînement", and given
// up for the first indicator elsewhere.
void ProgressionForm::Offer_Pace(bool practice)
{
    if (auto* items = qobject_cast<QStandardItemModel*>(variableChoice_->model()))
        items->item(PaceVariable - 1)->setEnabled(practice);
    if (!practice && variableChoice_->currentIndex() == PaceVariable - 1)
        variableChoice_->setCurrentIndex(0);
}

// The catch-up time and the cue costs are an indicator's: for the tones and
// the pace, the indices alone.
void ProgressionForm::Offer_Trends()
{
    // Indicators are variables 1 to 4. Index 3 is variable 4, an indicator; index 4 is the tones
    // and index 5 the pace, neither of them one.
    const bool indicator = variableChoice_->currentIndex() + 1 < ToneVariable;
    curvesChoice_->setEnabled(indicator);
    if (!indicator) {
        // Blocked so that Show_Charts is not run twice: the caller draws the charts right after.
        const QSignalBlocker quiet(curvesChoice_);
        curvesChoice_->setCurrentIndex(0);
    }
}

void ProgressionForm::Show_Charts()
{
    const auto choice = Choice();
    const int variable = variableChoice_->currentIndex() + 1;
    // The advice and the cost of the second test speak of the tests alone.
    adviceLbl_->setVisible(choice != EpreuveChoice::Practice);
    costLbl_->setVisible(choice != EpreuveChoice::Practice);
    for (ProgressChart* chart : {speedChart_, precisionChart_})
        chart->Runs()->setName(choice == EpreuveChoice::Practice ? "entraînements" : "tests");
    const bool trends = curvesChoice_->currentIndex() == TrendCurves;
    // The trends are read on first need, and only if the last read worked. A failure there shows
    // the unreadable text.
    if (trends && !trendsRead_ && readable_) {
        auto points = history_.Points(PointFigures::WithTrends);
        readable_ = points.has_value();
        points_ = points ? std::move(*points) : std::vector<RunPoint>{};
        trendsRead_ = true;
        if (!readable_)
            Show_Count();
    }
    // The cue chart takes the precision chart's place in the trend curves.
    precisionChart_->setVisible(!trends);
    cueChart_->setVisible(trends);
    const bool practice = choice == EpreuveChoice::Practice;
    const char* noRun = practice ? NoPracticeRun : TimeChart::NoRun;
    const char* noTrend = practice ? NoPracticeTrend : NoTrend;
    speedChart_->Empty()->setText(trends ? noTrend : noRun);
    precisionChart_->Empty()->setText(noRun);
    cueChart_->Empty()->setText(noTrend);
    speedChart_->setToolTip(trends ? CatchUpTip : "");
    const auto show = [&](ProgressChart* chart, IndexKind kind, int v, uint32_t colour) {
        chart->Show_Series(Progress_Of(points_, choice, kind, v), colour, Quantity_Of(kind));
    };
    if (variable == PaceVariable) {
        const uint32_t colour = CheckVarColours[1];
        speedChart_->chart()->setTitle(FinalStepTitle);
        precisionChart_->chart()->setTitle(MeanStepTitle);
        show(speedChart_, IndexKind::FinalStep, 1, colour);
        show(precisionChart_, IndexKind::MeanStep, 1, colour);
        // The pace is offered only under practice, where the advice and cost labels are hidden, so
        // they are left as they were.
        return;
    }
    // The colour is indexed by the variable's number, 1 to 5.
    const uint32_t colour = CheckVarColours[static_cast<size_t>(variable)];
    if (trends) {
        speedChart_->chart()->setTitle(CatchUpTitle);
        show(speedChart_, IndexKind::CatchUp, variable, colour);
        std::array<ProgressSeries, CueKinds> costs;
        for (size_t k = 0; k < costs.size(); ++k)
            costs[k] = Progress_Of(points_, choice, Cue_Cost_Kind(k), variable);
        cueChart_->Show_Costs(costs);
    } else {
        const bool tones = variable == ToneVariable;
        speedChart_->chart()->setTitle(tones ? ReactionTitle : SpeedTitle);
        precisionChart_->chart()->setTitle(tones ? ToneErrorsTitle : PrecisionTitle);
        show(speedChart_, tones ? IndexKind::Reaction : IndexKind::Speed, variable, colour);
        show(precisionChart_, tones ? IndexKind::ToneErrors : IndexKind::Precision, variable, colour);
    }
    adviceLbl_->setText(QString::fromStdString(Advice_Text(Advice_Of(points_, choice))));
    costLbl_->setText(QString::fromStdString(Dual_Task_Text(points_, variable)));
}

void ProgressionForm::Click_Button(int n)
{
    switch (n) {
    case 1:
        if (const int64_t id = Selected_Run())
            emit ViewRequested(id);
        else
            Show_Status(NoRunChosen);
        break;
    case 2:
        Ask_Remove();
        break;
    case 3:
        Export_History();
        break;
    case 4:
        close();
        break;
    default:
        break;
    }
}

void ProgressionForm::Ask_Remove()
{
    const int64_t id = Selected_Run();
    // The selected run is looked up among the runs read, so its summary gives the name in the
    // question.
    const auto& runs = model_->Runs();
    const auto run = std::find_if(runs.begin(), runs.end(), [id](const RunSummary& r) { return r.id == id; });
    if (run == runs.end()) {
        Show_Status(NoRunChosen);
        return;
    }
    const QString name = Run_Name(*run);
    // The run that takes its place in the table is selected after it.
    const auto row = static_cast<int>(run - runs.begin());
    question_ = new QMessageBox(QMessageBox::Question, "Kelvo", "Supprimer de l'historique " + name + "\u00a0?",
                                QMessageBox::Yes | QMessageBox::No, this);
    question_->setInformativeText("Ses résultats et son enregistrement ne pourront pas être retrouvés.");
    question_->setDefaultButton(QMessageBox::No);
    question_->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once: the answer is handled in the lambda, and the message box deletes
    // itself once closed, which empties the QPointer.
    question_->setWindowModality(Qt::WindowModal);
    connect(question_, &QMessageBox::buttonClicked, this, [this, id, name, row](QAbstractButton* button) {
        if (question_->standardButton(button) != QMessageBox::Yes)
            return;
        if (!history_.Remove(id)) {
            Show_Status("Le test n'a pas pu être supprimé.");
            return;
        }
        // Reloads at the same row, so the run that moved up into it, or the last one, is selected.
        Reload(row);
        // Capitalises the name's first letter, so "l'entraînement du …" becomes "L'entraînement du
        // … a été supprimé.".
        Show_Status(name.left(1).toUpper() + name.mid(1) + " a été supprimé.");
    });
    question_->open();
}

void ProgressionForm::Export_History()
{
    // The whole history, whatever the table shows or has read of it. One
    // that cannot be read is not exported as one without runs.
    const auto runs = history_.List();
    if (!runs) {
        Show_Status(QString(Unreadable) + " Il n'a pas été exporté.");
        return;
    }
    // The tests only: the file's columns have no place for a practice run's settings.
    std::vector<RunSummary> tests;
    // Epreuve 0 marks a practice run, as in Run_Name.
    std::copy_if(runs->begin(), runs->end(), std::back_inserter(tests),
                 [](const RunSummary& run) { return run.epreuve != 0; });
    const std::string csv = History_Csv(tests);
    const SaveChoice choice{"Exporter l'historique",
                            "kelvo-historique-" + QDate::currentDate().toString("yyyy-MM-dd") + ".csv",
                            {"Historique en CSV (*.csv)"}};
    // The CSV is captured by value, so the callback still has it after this method has returned.
    Open_Save_Dialog(this, choice, [this, csv](const QString& path, int) {
        if (Export_File(path.toStdString(), csv))
            Show_Status(Exported_Text("Historique", path));
        else
            Tell_Not_Written(this, path, errno);
    });
}

void ProgressionForm::closeEvent(QCloseEvent* event)
{
    // The menu is shown only once, even if the window gets more than one close event.
    if (!closed_) {
        closed_ = true;
        if (showMenu_)
            showMenu_();
    }
    // Always accepted; WA_DeleteOnClose then deletes the window.
    event->accept();
}

}  // namespace kelvo
