// The controls of the progress window, where and how the layout puts them:
// the table of runs in the upper frame, the two charts in the lower one, the
// buttons and the status line along the bottom, as on the results window.
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableView>
#include <span>

#include "history/window/HistoryTableModel.h"
#include "history/window/ProgressChart.h"
#include "history/window/ProgressionForm.h"
#include "results/GraphPicture.h"
#include "ui/Appearance.h"
#include "ui/Artwork.h"
#include "ui/ButtonRow.h"
#include "ui/SkinColors.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {

namespace {

// The two frames, with cut corners and a tab around each title, drawn as the
// results window draws its own.
const QPoint TableFrame[] = {{120, 24},  {32, 24},  {24, 16},  {16, 24},  {16, 248}, {24, 256}, {736, 256},
                             {744, 248}, {744, 24}, {736, 16}, {218, 16}, {210, 8},  {72, 8}};
const QPoint ChartFrame[] = {{104, 280}, {32, 280},  {24, 272},  {16, 280},  {16, 488},  {24, 496}, {736, 496},
                             {744, 488}, {744, 280}, {736, 272}, {144, 272}, {136, 264}, {72, 264}};

// Buttons 1 to 4.
const RowButton ButtonRow[4] = {
    {"Voir", {340, 508, 81, 17}, "Revoir les résultats du test choisi"},
    {"Supprimer", {448, 508, 81, 17}, "Retirer de l'historique le test choisi"},
    {"Exporter", {556, 508, 81, 17}, "Enregistrer tout l'historique dans un fichier CSV"},
    {"Retour", {663, 508, 81, 17}, "Revenir au menu"},
};

// Widths of the table's columns: date, test, the eight indices, reaction,
// tones, pattern, numbers.
// The date leaves room for the mark of a run measured badly.
constexpr int ColumnWidths[TableColumns] = {118, 30, 42, 42, 42, 42, 42, 42, 42, 42, 58, 40, 46, 52};

}  // namespace

void ProgressionForm::Build_Layout()
{
    const QFont title = Layout_Font("Tahoma", 9.75, true);
    Caption("HISTORIQUE DES TESTS", {32, 8}, title, palette::Yellow);
    Caption("PROGRESSION", {32, 264}, title, palette::Yellow);
    Build_Table();
    Build_Charts();
    Build_Advice();

    Add_Button_Row(*Make_Buttons(1, 4), this, 1, ButtonRow);

    statusLbl_ = new QLabel(this);
    statusLbl_->setGeometry(32, 508, 296, 17);
    statusLbl_->setFont(Layout_Font("Tahoma", 8.25, true));
    // On the foot of the picture, in the colour that reads there.
    Colour_Label(statusLbl_, Foot_Label_Colour(skin_.SkinType));
}

void ProgressionForm::Build_Table()
{
    model_ = new HistoryTableModel(history_, this);

    table_ = new QTableView(this);
    table_->setGeometry(32, 36, 696, 196);
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control; the arrows go from row to row.
    table_->setTabKeyNavigation(false);
    // Newest first, as the model reads the history when the window opens;
    // a click on a heading has the history sort by it.
    table_->horizontalHeader()->setSortIndicator(TableDate, Qt::DescendingOrder);
    table_->horizontalHeader()->setSortIndicatorShown(true);
    table_->setSortingEnabled(true);
    table_->setWordWrap(false);
    table_->setCornerButtonEnabled(false);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(18);
    table_->horizontalHeader()->setHighlightSections(false);
    table_->horizontalHeader()->setCursor(HandCursor());
    table_->horizontalHeader()->setFont(Layout_Font("Tahoma", 8.25, true));
    for (int c = 0; c < TableColumns; ++c)
        table_->setColumnWidth(c, ColumnWidths[c]);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setFont(Layout_Font("Tahoma", 8.25));
    const QColor selection = Bgr(skin_.SkinColors[Skin_Picture()][5]);
    table_->setStyleSheet(QString("QTableView { background: rgba(0, 0, 0, 120); color: white;"
                                  " gridline-color: rgba(192, 192, 192, 60); border: 1px solid #C0C0C0;"
                                  " selection-background-color: %1; selection-color: white; }"
                                  "QHeaderView::section { background: black; border: none;"
                                  " border-right: 1px solid #404040; padding: 2px; }")
                              .arg(selection.name()));
    // The headings of the indices in the colours of their curves; the others white.
    QPalette header = table_->horizontalHeader()->palette();
    header.setColor(QPalette::ButtonText, Qt::white);
    // The sort arrow, drawn in the text's colour, on the black headings too.
    header.setColor(QPalette::WindowText, Qt::white);
    table_->horizontalHeader()->setPalette(header);

    Caption(
        "V\u00a0: vitesse, P\u00a0: précision\u00a0; 1\u00a0: inclinaison et 2\u00a0: hauteur de l'indicateur 1, "
        "3\u00a0: hauteur de l'indicateur 2, 4\u00a0: position de l'indicateur 3",
        {32, 236}, Layout_Font("Tahoma", 7.5), palette::White);
}

void ProgressionForm::Build_Charts()
{
    const QFont caption = Layout_Font("Tahoma", 9, true);
    Caption("Tests\u00a0:", {32, 292}, caption, palette::Yellow);
    const QFont list = Layout_Font("Tahoma", 8.25);
    epreuveChoice_ = White_List(this, QRect(86, 289, 106, 19), list);
    // In the order of EpreuveChoice.
    epreuveChoice_->addItems({"Epreuves 1 et 2", "Epreuve 1", "Epreuve 2", "Entraînement"});

    Caption("Indicateur\u00a0:", {204, 292}, caption, palette::Yellow);
    variableChoice_ = White_List(this, QRect(284, 289, 234, 19), list);
    // The four indicators, then the tones as the results graph names them.
    for (int v = 1; v <= ToneVariable; ++v)
        variableChoice_->addItem(CheckVarCaptions[static_cast<size_t>(v)]);
    variableChoice_->addItem(PaceCaption);
    // The open list as wide as its longest line.
    variableChoice_->view()->setMinimumWidth(variableChoice_->view()->sizeHintForColumn(0) + 8);

    Caption("Courbes\u00a0:", {528, 292}, caption, palette::Yellow);
    curvesChoice_ = White_List(this, QRect(588, 289, 146, 19), list);
    curvesChoice_->addItems({"Indices", "Rattrapage et signaux"});
    curvesChoice_->setToolTip(
        "Ce que les courbes montrent de l'indicateur choisi\u00a0: ses indices de vitesse et de précision, ou "
        "son temps de rattrapage et ce que lui coûte chaque signal. Pour les sons et le rythme, les indices "
        "seulement.");

    speedChart_ = new ProgressChart(this, SpeedTitle);
    speedChart_->setGeometry(26, 314, 352, 148);
    precisionChart_ = new ProgressChart(this, PrecisionTitle);
    precisionChart_->setGeometry(382, 314, 352, 148);
    cueChart_ = new CueCostChart(this, CueCostTitle);
    cueChart_->setGeometry(precisionChart_->geometry());
    cueChart_->Empty()->setText(NoTrend);
    cueChart_->setToolTip(
        "Pour chaque test, l'écart moyen de l'indicateur à son repère dans les 2\u00a0secondes qui suivent un "
        "son, une forme lumineuse ou un nombre, comparé à celui des moments sans signal\u00a0: +23\u00a0% veut "
        "dire 23\u00a0% plus loin du repère après le signal, un écart négatif plus près. Plus il est bas, mieux "
        "c'est. Un test n'a pas de point quand il a eu moins de cinq sons ou de cinq formes, quand l'un des "
        "quatre nombres manque, ou quand il a été enregistré avant que Kelvo ne garde ces mesures.");
    cueChart_->hide();
}

// Under the charts, the advice, then the cost of the second test.
void ProgressionForm::Build_Advice()
{
    adviceLbl_ = new QLabel(this);
    adviceLbl_->setGeometry(32, 463, 700, 14);
    adviceLbl_->setFont(Layout_Font("Tahoma", 7.5, true));
    Colour_Label(adviceLbl_, palette::White);
    adviceLbl_->setToolTip(
        "L'indice le plus éloigné de votre meilleur résultat, pour les tests choisis\u00a0: l'écart de la "
        "moyenne de vos cinq derniers tests à votre meilleur, en pourcentage de ce meilleur. Plus il est "
        "bas, mieux c'est. Le niveau conseillé est le premier du Parcours de l'Entraînement qui travaille "
        "cette tâche.");

    costLbl_ = new QLabel(this);
    costLbl_->setGeometry(32, 478, 700, 14);
    costLbl_->setFont(Layout_Font("Tahoma", 7.5, true));
    Colour_Label(costLbl_, palette::White);
    costLbl_->setToolTip(
        "Ce que l'Epreuve 2 coûte à l'indicateur choisi\u00a0: la moyenne de vos cinq derniers tests de "
        "l'Epreuve 2 comparée à celle de vos cinq derniers de l'Epreuve 1, en pourcentage. Plus il est "
        "bas, mieux c'est\u00a0: +20\u00a0% veut dire un indice 20\u00a0% plus haut sous la double tâche. "
        "«\u00a0—\u00a0» tant qu'il manque cinq tests de l'une ou de l'autre.");
}

void ProgressionForm::Paint_Over(QPainter& p)
{
    // The advice and the cost on a dark veil: their white words read on the
    // light lower part of "Air" too.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRoundedRect(QRectF(26, 460, 712, 34), 5, 5);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const auto& frame : {std::span<const QPoint>(TableFrame), std::span<const QPoint>(ChartFrame)})
        Draw_Frame(p, frame, palette::LightGrey, 2, Qt::FlatCap);
}

}  // namespace kelvo
