// "Kelvo : Progression": the runs kept in the history, newest first, and how
// each index went over time (or, for an indicator, its catch-up time and what
// each kind of cue cost it). A window of its own on the skin, like the results
// window, from which a past run can be seen again ("Voir"), removed
// ("Supprimer") and the whole history exported ("Exporter").
//
// It reads the history when it opens and after each removal: the table a
// page at a time, the charts from the runs' points only; "Exporter" reads the
// whole history of its own. It shows the menu again when it closes ("Retour"
// or its close box).
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <functional>

#include "history/RunHistory.h"
#include "ui/SkinnedWindow.h"

class QComboBox;
class QLabel;
class QTableView;

namespace kelvo {

class CueCostChart;
class HistoryTableModel;
class ProgressChart;
struct SkinPictures;

class ProgressionForm : public SkinnedWindow {
    Q_OBJECT
public:
    // The last choice of "Indicateur": the tones, whose charts are the
    // reaction time and the errors.
    static constexpr int ToneVariable = 5;
    static constexpr const char* SpeedTitle = "Indice de vitesse\u00a0: plus il est bas, mieux c'est";
    static constexpr const char* PrecisionTitle = "Indice de précision\u00a0: plus il est bas, mieux c'est";
    static constexpr const char* ReactionTitle = "Temps de réaction (ms)\u00a0: plus il est bas, mieux c'est";
    static constexpr const char* ToneErrorsTitle = "Erreurs sur les sons\u00a0: moins il y en a, mieux c'est";
    // The pace an adaptive practice run reached, shown under "Entraînement" only.
    static constexpr int PaceVariable = 6;
    static constexpr const char* PaceCaption = "Rythme atteint (entraînement adaptatif)";
    static constexpr const char* FinalStepTitle = "Dernière étape (s)\u00a0: plus elle est courte, mieux c'est";
    static constexpr const char* MeanStepTitle = "Étape moyenne (s)\u00a0: plus elle est courte, mieux c'est";
    // The second choice of "Courbes", for the four indicators: the catch-up
    // time and what each kind of cue cost, instead of the indices.
    static constexpr int TrendCurves = 1;
    static constexpr const char* CatchUpTitle = "Temps de rattrapage (ms)\u00a0: plus il est court, mieux c'est";
    static constexpr const char* CueCostTitle = "Coût des signaux (%)\u00a0: plus il est bas, mieux c'est";
    static constexpr const char* NoTrend = "Aucun test avec ces mesures pour le moment.";
    // What an empty chart says under "Entraînement".
    static constexpr const char* NoPracticeRun = "Aucun entraînement à montrer pour le moment.";
    static constexpr const char* NoPracticeTrend = "Aucun entraînement avec ces mesures pour le moment.";

    ProgressionForm(RunHistory& history, const Skin& skin, const SkinPictures& pictures,
                    std::function<void()> showMenu);

    // Reads the runs again and shows them, the run at `row` selected (the
    // newest by default): the pages up to it are read, and the last run is
    // selected when fewer are left.
    void Reload(int row = 0);
    // The line at the bottom of the window.
    void Show_Status(const QString& text);

    QTableView* Table() const { return table_; }
    const HistoryTableModel& Model() const { return *model_; }
    QComboBox* ComboEpreuve() const { return epreuveChoice_; }
    QComboBox* ComboIndicateur() const { return variableChoice_; }
    QComboBox* ComboCourbes() const { return curvesChoice_; }
    // The left chart draws the speed index or the catch-up time; the right
    // one the precision index or, in its place, the cue costs.
    ProgressChart* SpeedChart() const { return speedChart_; }
    ProgressChart* PrecisionChart() const { return precisionChart_; }
    CueCostChart* CueChart() const { return cueChart_; }
    QLabel* StatusLBL() const { return statusLbl_; }
    // The advice of the chosen tests, and the cost of Epreuve 2 on the chosen indicator.
    QLabel* AdviceLBL() const { return adviceLbl_; }
    QLabel* CostLBL() const { return costLbl_; }
    QMessageBox* Question() const { return question_; }
    // The run of the selected row, or 0.
    int64_t Selected_Run() const;
    // Selects the row of run `id`; false when it is not shown.
    bool Select_Run(int64_t id);

signals:
    // "Voir" (or a double click) on run `id`.
    void ViewRequested(qint64 id);

protected:
    void closeEvent(QCloseEvent* event) override;
    void Paint_Over(QPainter& painter) override;

private:
    void Build_Layout();
    void Build_Table();
    void Build_Charts();
    void Build_Advice();
    void Click_Button(int n);
    void Choice_Change();
    void Show_Count();
    void Offer_Pace(bool practice);
    void Offer_Trends();
    EpreuveChoice Choice() const;
    void Show_Charts();
    void Ask_Remove();
    void Export_History();

    RunHistory& history_;
    std::function<void()> showMenu_;
    bool closed_ = false;
    bool readable_ = false;         // the table and the points were read at the last Reload
    std::vector<RunPoint> points_;  // every run, oldest first, for the charts
    bool trendsRead_ = false;       // points_ hold the runs' trends too

    HistoryTableModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QComboBox* epreuveChoice_ = nullptr;
    QComboBox* variableChoice_ = nullptr;
    QComboBox* curvesChoice_ = nullptr;
    ProgressChart* speedChart_ = nullptr;
    ProgressChart* precisionChart_ = nullptr;
    CueCostChart* cueChart_ = nullptr;
    QLabel* statusLbl_ = nullptr;
    QLabel* adviceLbl_ = nullptr;
    QLabel* costLbl_ = nullptr;
    QPointer<QMessageBox> question_;
};

}  // namespace kelvo
