// The controls of the results window, where and how the layout puts them.
#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>

#include "results/ResultFigures.h"
#include "results/RunDetails.h"
#include "results/window/GraphBox.h"
#include "results/window/ResultatForm.h"
#include "results/window/StripBar.h"
#include "ui/Appearance.h"
#include "ui/Artwork.h"
#include "ui/ButtonRow.h"
#include "ui/SkinnedButton.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {

namespace {

// The tool tips of CheckLBL(1..5).
const char* const CheckToolTips[6] = {
    "",
    "l'indicateur 1 est controlé par votre main droite",
    "l'indicateur 1 est controlé par votre main droite",
    "l'indicateur 2 est controlé par votre main gauche",
    "l'indicateur 3 est controlé par vos pieds",
    "Vous répondez aux sons par un click (pouce gauche ou pouce droit)",
};

// What each figure measures and which way is better.
const char* const MovementToolTip =
    "La vitesse dit en combien de temps vous ramenez l'indicateur sur son repère après chaque déviation, la "
    "précision à quel point il y reste. Pour l'une comme pour l'autre, plus le nombre est bas, mieux c'est.";
// Tooltip of MoyenneLBL(5), the tone line; MoyenneLBL(1..4) share MovementToolTip, each prefixed
// with its own caption.
const char* const ToneToolTip =
    "Le temps moyen qui sépare un son de votre réponse, puis vos erreurs sur les sons auxquels vous avez "
    "répondu. Plus ils sont bas, mieux c'est.";
const char* const PatternToolTip =
    "Combien de fois votre forme lumineuse est apparue, et combien de fois vous l'avez comptée. Les deux "
    "nombres doivent être égaux.";
const char* const NumbersToolTip =
    "Les quatre nombres affichés, ceux que vous avez entrés, et vos erreurs. Zéro erreur est le mieux.";

// Buttons 1 to 7. "Détails" and "Exporter" share the room between "Retour" and
// "Quitter", on their line.
const RowButton ButtonRow[7] = {
    {"?", {40, 216, 25, 21}, nullptr, 12},
    {"?", {304, 400, 25, 21}, nullptr, 12},
    {"?", {624, 376, 25, 21}, nullptr, 12},
    {"Retour", {360, 416, 81, 17}},
    {"Quitter", {576, 416, 81, 17}},
    // Their tooltips name the run: see Build_Layout.
    {"Exporter", {511, 416, 62, 17}},
    {"Détails", {444, 416, 62, 17}},
};

// The window's font is italic; its controls' fonts are upright unless told.
QFont Upright(const QString& family, double points)
{
    // Layout_Font's family and size are kept, but italic is cleared, so a control set with this
    // font reads upright even though the window's own font leans.
    QFont font = Layout_Font(family, points, true);
    font.setItalic(false);
    return font;
}

// Makes both horizontal bars, zoom and position, the same way, at `geometry` in the window's
// coordinates.
QScrollBar* ScrollBar(QWidget* parent, const QRect& geometry)
{
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setGeometry(geometry);
    bar->setCursor(HandCursor());
    // A dragged thumb changes the value once, when it is released.
    bar->setTracking(false);
    return bar;
}

}  // namespace

// The three frames come first, then the buttons over them, then the strip along the bottom, whose
// top depends on whether the run is a practice run or a test.
void ResultatForm::Build_Layout()
{
    Build_Graph_Frame();
    Build_Figures_Frames();

    // Buttons are numbered from 1, so button n takes ButtonRow[n - 1]: 4 is "Retour", 5 "Quitter",
    // 6 "Exporter" and 7 "Détails".
    SkinnedButtonSet* buttons = Make_Buttons(1, 7, ButtonBoard::Kind::Tracked, ButtonColours::Skin);
    Add_Button_Row(*buttons, this, 1, ButtonRow, true);
    // NumEpreuve 0 is the practice run, so "Détails" and "Exporter" word their tooltips for a
    // practice run or a test from that one test.
    buttons->Button(7)->setToolTip(
        QString("Ce qui se cache derrière ces chiffres\u00a0: temps de réaction en détail, temps de rattrapage, les "
                "trois tiers de %1 et ce que coûte chaque signal")
            .arg(Run_Noun(run_.NumEpreuve == 0)));
    buttons->Button(6)->setToolTip(run_.NumEpreuve == 0
                                       ? "Enregistrer le rapport d'entraînement (PDF) ou son enregistrement brut (CSV)"
                                       : "Enregistrer le rapport du test (PDF) ou son enregistrement brut (CSV)");
    // Tab goes along the line as it reads: Retour, Détails, Exporter, Quitter.
    setTabOrder(buttons->Button(4), buttons->Button(7));
    setTabOrder(buttons->Button(7), buttons->Button(6));
    setTabOrder(buttons->Button(6), buttons->Button(5));

    // The bar holds strip_ by reference and paints from its current state. It spans 673 px by 25
    // px, in the window's italic font.
    pictureBar_ = new StripBar(this, strip_);
    pictureBar_->setGeometry(0, Strip_Top(), 673, 25);
    pictureBar_->setFont(font());
}

void ResultatForm::Build_Graph_Frame()
{
    const QFont title = Upright("Tahoma", 9.75);
    const QFont caption = Upright("Tahoma", 9);
    Caption("BILAN GRAPHIQUE", {32, 8}, title, palette::Yellow);
    Caption("Variations affichées :", {40, 48}, caption, palette::Yellow);

    // Only indices 1 to 5 are filled, so CheckVar(0) and CheckLBL(0) stay null. Rows are 24 px
    // apart: i = 1 sits at y 72, i = 5 at y 168.
    for (int i = 1; i <= 5; ++i) {
        const int y = 72 + 24 * (i - 1);
        auto* box = new QCheckBox("/\\/", this);
        box->setGeometry(40, y, 41, 17);
        box->setFont(Upright("MS Sans Serif", 9.75));
        box->setChecked(true);
        box->setCursor(HandCursor());
        QPalette palette = box->palette();
        // Each box's text takes the colour of its curve on the graph, from CheckVarColours at the
        // same index.
        palette.setColor(QPalette::WindowText, Bgr(CheckVarColours[static_cast<size_t>(i)]));
        box->setPalette(palette);
        checkVar_[static_cast<size_t>(i)] = box;

        QLabel* label = Caption(CheckVarCaptions[static_cast<size_t>(i)], {88, y}, caption, palette::White);
        label->setToolTip(CheckToolTips[i]);
        checkLbl_[static_cast<size_t>(i)] = label;
    }

    // The label is 97 px wide at x 224, like the zoom bar under it, so its centred text sits over
    // the bar.
    zoomLbl_ = Caption("Zoom x1", {224, 208}, Upright("Arial", 9), palette::White);
    zoomLbl_->setFixedSize(97, 17);
    zoomLbl_->setAlignment(Qt::AlignCenter);
    zoomScroll_ = ScrollBar(this, {224, 224, 97, 13});

    graphe_ = new GraphBox(this);
    // The graph ends at y 217; the position bar below it, at y 224, has the same x and width, 336
    // and 297.
    graphe_->setGeometry(336, 40, 297, 177);
    graphe_->setToolTip("Graphique sur lequel sont représentées les variations de mouvements de chaque indicateurs");
    posXscroll_ = ScrollBar(this, {336, 224, 297, 13});

    const QFont time = Upright("Arial", 8.25);
    // Both time labels sit at y 24, just above the graph's top edge at 40: Tmin near its left end
    // and Tmax near its right end.
    xminLbl_ = Caption("Tmin", {344, 24}, time, palette::White);
    xmaxLbl_ = Caption("Tmax", {592, 24}, time, palette::White);
    for (QLabel* l : {xminLbl_, xmaxLbl_})
        l->setAlignment(Qt::AlignCenter);
}

void ResultatForm::Build_Figures_Frames()
{
    const QFont title = Upright("Tahoma", 9.75);
    const QFont figure = Upright("Tahoma", 9);
    Caption("VITESSE ET PRECISION DES MOUVEMENTS", {32, 264}, title, palette::Yellow);
    // MoyenneLBL(1..4) start empty, one per indicator, 24 px apart from y 288. The tone line at
    // 384 continues the same step, and MoyenneLBL(0) stays null.
    for (int v = 1; v <= 4; ++v) {
        moyenneLbl_[static_cast<size_t>(v)] = Caption("", {32, 288 + 24 * (v - 1)}, figure, palette::White);
        moyenneLbl_[static_cast<size_t>(v)]->setToolTip(
            QString("%1\u00a0: %2").arg(CheckVarCaptions[static_cast<size_t>(v)], MovementToolTip));
    }
    moyenneLbl_[5] = Caption(LayoutToneCaption, {32, 384}, figure, palette::White);
    moyenneLbl_[5]->setToolTip(ToneToolTip);

    Caption("MEMORISATION", {376, 264}, title, palette::Yellow);
    // Only MemoireLBL(1) and (2) exist; MemoireLBL(0) stays null.
    memoireLbl_[1] = Caption("", {376, 296}, figure, palette::White);
    memoireLbl_[1]->setToolTip(PatternToolTip);
    memoireLbl_[2] = Caption(LayoutNumbersCaption, {376, 328}, figure, palette::White);
    memoireLbl_[2]->setToolTip(NumbersToolTip);

    // Lines about the run itself, under the figures: light orange on a dark
    // band, readable on both skins' backgrounds. How the run was measured goes
    // under the movements; that it was not kept, under the memory, clear of
    // the frame's "?".
    const auto notice = [this](QPoint at) {
        QLabel* label = Caption("", at, Upright("Tahoma", 8.25), palette::Orange);
        label->setStyleSheet(QString("color: %1; background: rgba(0, 0, 0, 120); border-radius: 3px; padding: 0 4px;")
                                 .arg(Bgr(palette::Orange).name()));
        // Both lines stay hidden until something about the run is to be said.
        label->hide();
        return label;
    };
    noticeLbl_ = notice({28, 412});
    avisLbl_ = notice({372, 382});
    // A one-letter text sized to fit gives the height of one line. QRect::bottom() is top + height
    // - 1, so with a 16 px line at y 382, avisBottom_ becomes 398, the first row below the label.
    avisLbl_->setText("T");
    avisLbl_->adjustSize();
    avisBottom_ = avisLbl_->geometry().bottom() + 1;
}

}  // namespace kelvo
