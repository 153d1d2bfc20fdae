#include "history/window/ProgressionForm.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QSortFilterProxyModel>
#include <QTableView>

#include "history/HistoryCsv.h"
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

QString Run_Name(const RunSummary& run)
{
    return "le test du " + QString::fromStdString(Display_Date(run.finishedLocal)) + " (Epreuve " +
           QString::number(run.epreuve) + ")";
}

}  // namespace

ProgressionForm::ProgressionForm(RunHistory& history, const Skin& skin, const SkinPictures& pictures,
                                 std::function<void()> showMenu)
    : SkinnedWindow(nullptr, Kind::Main, "Kelvo : Progression", ClientSize, skin),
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
    connect(epreuveChoice_, &QComboBox::currentIndexChanged, this, &ProgressionForm::Choice_Change);
    connect(variableChoice_, &QComboBox::currentIndexChanged, this, &ProgressionForm::Show_Charts);
    connect(table_, &QTableView::doubleClicked, this, [this] {
        if (const int64_t id = Selected_Run())
            emit ViewRequested(id);
    });

    Reload();
    Centre_On_Screen();
}

void ProgressionForm::Reload()
{
    const auto runs = history_.List();
    model_->Set_Runs(runs.value_or(std::vector<RunSummary>{}));
    readable_ = runs.has_value();
    if (!runs)
        Show_Status(Unreadable);
    else if (runs->empty())
        Show_Status("Aucun test enregistré pour le moment.");
    else
        Show_Status(QString::number(runs->size()) + (runs->size() == 1 ? " test enregistré" : " tests enregistrés"));
    table_->selectRow(0);
    Show_Charts();
}

void ProgressionForm::Show_Status(const QString& text)
{
    statusLbl_->setText(text);
}

int64_t ProgressionForm::Selected_Run() const
{
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    return rows.isEmpty() ? 0 : rows.first().data(HistoryTableModel::RunIdRole).toLongLong();
}

bool ProgressionForm::Select_Run(int64_t id)
{
    for (int row = 0; row < shown_->rowCount(); ++row)
        if (shown_->index(row, 0).data(HistoryTableModel::RunIdRole).toLongLong() == id) {
            table_->selectRow(row);
            return true;
        }
    return false;
}

void ProgressionForm::Choice_Change()
{
    const int epreuve = epreuveChoice_->currentIndex();  // 0 both, 1 and 2 as the tests
    shown_->setFilterRegularExpression(epreuve == 0 ? QString() : QString("^%1$").arg(epreuve));
    table_->selectRow(0);
    Show_Charts();
}

void ProgressionForm::Show_Charts()
{
    const auto choice = static_cast<EpreuveChoice>(epreuveChoice_->currentIndex());
    const int variable = variableChoice_->currentIndex() + 1;
    const uint32_t colour = CheckVarColours[static_cast<size_t>(variable)];
    speedChart_->Show_Series(Progress_Of(model_->Runs(), choice, IndexKind::Speed, variable), colour);
    precisionChart_->Show_Series(Progress_Of(model_->Runs(), choice, IndexKind::Precision, variable), colour);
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
    const auto& runs = model_->Runs();
    const auto run = std::find_if(runs.begin(), runs.end(), [id](const RunSummary& r) { return r.id == id; });
    if (run == runs.end()) {
        Show_Status(NoRunChosen);
        return;
    }
    const QString name = Run_Name(*run);
    question_ = new QMessageBox(QMessageBox::Question, "Kelvo", "Supprimer de l'historique " + name + " ?",
                                QMessageBox::Yes | QMessageBox::No, this);
    question_->setInformativeText("Ses résultats et son enregistrement ne pourront pas être retrouvés.");
    question_->setDefaultButton(QMessageBox::No);
    question_->setAttribute(Qt::WA_DeleteOnClose);
    question_->setWindowModality(Qt::WindowModal);
    connect(question_, &QMessageBox::buttonClicked, this, [this, id, name](QAbstractButton* button) {
        if (question_->standardButton(button) != QMessageBox::Yes)
            return;
        if (!history_.Remove(id)) {
            Show_Status("Le test n'a pas pu être supprimé.");
            return;
        }
        Reload();
        Show_Status(name.left(1).toUpper() + name.mid(1) + " a été supprimé.");
    });
    question_->open();
}

void ProgressionForm::Export_History()
{
    // A history that could not be read is not exported as one without runs.
    if (!readable_)
        Reload();
    if (!readable_) {
        Show_Status(QString(Unreadable) + " Il n'a pas été exporté.");
        return;
    }
    const std::string csv = History_Csv(model_->Runs());
    const SaveChoice choice{"Exporter l'historique",
                            "kelvo-historique-" + QDate::currentDate().toString("yyyy-MM-dd") + ".csv",
                            {"Historique en CSV (*.csv)"}};
    Open_Save_Dialog(this, choice, [this, csv](const QString& path, int) {
        if (Export_File(path.toStdString(), csv))
            Show_Status("Historique exporté dans « " + QFileInfo(path).fileName() + " ».");
        else
            Tell_Not_Written(this, path);
    });
}

void ProgressionForm::closeEvent(QCloseEvent* event)
{
    if (!closed_) {
        closed_ = true;
        if (showMenu_)
            showMenu_();
    }
    event->accept();
}

}  // namespace kelvo
