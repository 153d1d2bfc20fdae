// The controls of the options dialog, where and how the layout puts them.
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "commands/window/OptionForm.h"
#include "commands/window/OptionScreen.h"
#include "settings/CommandSettings.h"
#include "ui/Appearance.h"
#include "ui/Artwork.h"
#include "ui/ButtonRow.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {

namespace {

// This tooltip is shared by the "Sensibilité" and "Matériel" captions and by the status labels.
constexpr const char* MouseSensitivityTip = "Sensibilité de la souris";

// The two frames around the halves of the window; the test screen's title
// notch sits 2 pixels further left.
constexpr QRect ConfigurationFrame(16, 24, 377, 353);  // right 392, bottom 376
constexpr QRect TestScreenFrame(408, 24, 361, 393);    // right 768, bottom 416

// Where each command's controls sit, [1..3].
struct CommandRow {
    // Top-left corners in client pixels; `Build_Command_Controls` fixes the sizes.
    QPoint title, sensitivityLabel, bar, value, deviceLabel, list, status;
    const char* caption;
    const char* valueTip;
};
// Entry 0 is empty, so a row's index is its command number, as in the control arrays.
const CommandRow Rows[4] = {
    {},
    {{42, 62},
     {66, 86},
     {132, 86},
     {232, 86},
     {72, 112},
     {132, 109},
     {234, 107},
     "Commande 1 (Manche, main droite)",
     "Sensibilité de la souris"},
    {{42, 166},
     {66, 192},
     {132, 192},
     {232, 190},
     {72, 216},
     {132, 214},
     {234, 211},
     "Commande 2 (Levier, main gauche)",
     "Sensibilité du clavier"},
    {{42, 270},
     {64, 296},
     {132, 296},
     {232, 294},
     {72, 320},
     {132, 318},
     {234, 315},
     "Commande 3 (Palonnier, pieds)",
     "Sensibilité du joystick"},
};

// Buttons 1 to 4.
const RowButton ButtonRow[4] = {
    {"Par défaut", {14, 392, 81, 18}, nullptr, 9.75, false},
    {"Ok", {204, 392, 81, 18}},
    {"Annuler", {310, 392, 81, 18}},
    {"Tester", {546, 390, 89, 18}, "Tester la configuration"},
};

}  // namespace

// The labels and controls are built before the buttons. `Build_Right_Half` must run before the
// raise below, since it creates `testLBL_`.
void OptionForm::Build_Layout()
{
    Build_Frame_Labels();
    for (int i = 1; i <= 3; ++i)
        Build_Command_Controls(i);
    Build_Right_Half();

    // Button ids run from 1 to `ReglagesButton(3)`, which is 7. The row fills ids 1 to 4 and the
    // loop below adds 5 to 7.
    SkinnedButtonSet* buttons = Make_Buttons(1, ReglagesButton(3), ButtonBoard::Kind::Tracked, ButtonColours::Skin);
    Add_Button_Row(*buttons, this, 1, ButtonRow);
    // Under each device list, shown for a joystick only.
    for (int i = 1; i <= 3; ++i) {
        // The button sits 26 px below the list's top, 4 px under its 22 px height. For command 1
        // the list at (132, 109) puts the button at (132, 135), 96 x 17.
        const QRect geometry(Rows[i].list + QPoint(0, 26), QSize(96, 17));
        auto* reglages = new SkinnedButton(this, "Réglages", geometry, Layout_Font("Tahoma", 8.25, true), 1);
        reglages->setToolTip("Axes, inversion, zone morte et calibration de la manette");
        // The button stays hidden until `Show_Device` finds a joystick for the command.
        reglages->hide();
        buttons->Add(ReglagesButton(i), reglages);
    }
    testLBL_->raise();  // over "Tester", which it replaces during the try-out
}

void OptionForm::Build_Frame_Labels()
{
    // Each title sits 16 px in from its frame's left edge: 16 + 16 = 32 and 408 + 16 = 424.
    const QFont title = Layout_Font("Tahoma", 9.75, true);
    Caption("CONFIGURATION", {32, 16}, title, palette::Yellow);
    Caption("ECRAN DE TEST", {424, 16}, title, palette::Yellow);
}

void OptionForm::Build_Command_Controls(int i)
{
    const CommandRow& row = Rows[i];
    const QFont label = Layout_Font("Arial", 8.25, true);

    Caption(row.caption, row.title, Layout_Font("Arial", 9, true, true), palette::White);
    Caption("Sensibilité", row.sensitivityLabel, label, palette::White)->setToolTip(MouseSensitivityTip);
    Caption("Matériel", row.deviceLabel, label, palette::White)->setToolTip(MouseSensitivityTip);

    // The arrows step the sensitivity by 1 and clicks in the trough by 2, within
    // `FirstSensitivity` to `LastSensitivity`.
    auto* bar = new QScrollBar(Qt::Horizontal, this);
    bar->setGeometry(QRect(row.bar, QSize(97, 15)));
    bar->setRange(FirstSensitivity, LastSensitivity);
    bar->setSingleStep(1);
    bar->setPageStep(2);
    bar->setCursor(HandCursor());
    // The lambda captures the command number, so one slot serves all three bars.
    connect(bar, &QScrollBar::valueChanged, this, [this, i] { Sensitivity_Change(i); });
    sensBAR_[i] = bar;

    sensLBL_[i] = new QLabel(this);
    sensLBL_[i]->setGeometry(QRect(row.value, QSize(25, 20)));
    sensLBL_[i]->setFont(Layout_Font("Arial", 9, true));
    sensLBL_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sensLBL_[i]->setToolTip(row.valueTip);
    Colour_Label(sensLBL_[i], palette::White);

    auto* list = White_List(this, QRect(row.list, QSize(96, 22)), label);
    // This fires for user picks and for any unblocked index change; `Load` and `Show_Choices`
    // block it.
    connect(list, &QComboBox::currentIndexChanged, this, [this, i] { Device_Choice(i); });
    materiel_[i] = list;

    comLBL_[i] = new QLabel(this);
    comLBL_[i]->setGeometry(QRect(row.status, QSize(149, 32)));
    comLBL_[i]->setFont(label);
    comLBL_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    comLBL_[i]->setToolTip(MouseSensitivityTip);
    Colour_Label(comLBL_[i], palette::White);
}

void OptionForm::Build_Right_Half()
{
    // A read-only help text whose vertical scrollbar is always shown; `touches_` is refilled
    // whenever a device choice or the joysticks change.
    touches_ = new QPlainTextEdit(this);
    touches_->setGeometry(424, 48, 329, 65);
    touches_->setReadOnly(true);
    touches_->setFont(Layout_Font("Arial", 8.25));
    touches_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    touches_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    touches_->setStyleSheet("QPlainTextEdit { background: white; color: black; }");

    // A 331 x 246 box drawn in 900 x 668 units, so one unit is about 0.368 px in both directions:
    // 331 / 900 and 246 / 668.
    ecran_ = new OptionScreen(this);
    ecran_->setGeometry(424, 128, 331, 246);
    ecran_->setToolTip("Observez les mouvements des indicateurs lorsque vous bougez les commandes");

    // Its span from y 376 to 409 covers the "Tester" button at (546, 390), which is why
    // `Build_Layout` raises it.
    testLBL_ = new QLabel(this);
    testLBL_->setGeometry(424, 376, 331, 33);
    testLBL_->setFont(Layout_Font("Arial", 8.25, true));
    testLBL_->setAlignment(Qt::AlignCenter);
    Colour_Label(testLBL_, palette::Red, "black");
}

void OptionForm::Paint_Over(QPainter& p)
{
    // Both frames are 2 px light grey lines drawn over the background at each paint; only the test
    // frame passes a notch argument, 48.
    Draw_Frame(p, Notched_Frame(ConfigurationFrame), palette::LightGrey, 2);
    Draw_Frame(p, Notched_Frame(TestScreenFrame, 48), palette::LightGrey, 2);
}

}  // namespace kelvo
