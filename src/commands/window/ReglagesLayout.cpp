// The controls of the "Réglages" dialog, where and how the layout puts them:
// the joystick on the left ("MANETTE"), the settings of each quantity on the
// right ("REGLAGES"), framed like the options dialog's halves.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "commands/OptionFormTexts.h"
#include "commands/window/ReglagesForm.h"
#include "commands/window/ReglagesGauges.h"
#include "ui/Appearance.h"
#include "ui/Artwork.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {

namespace {

constexpr QRect JoystickFrame(16, 24, 257, 353);   // left, top, right 272, bottom 376
constexpr QRect SettingsFrame(288, 24, 257, 353);  // right 544

}  // namespace

// The entries of the axis lists: every axis the joystick reports, and at
// least `count`.
std::vector<QString> ReglagesForm::Axis_Entries(const JOYCAPSEX& caps, int count)
{
    // The joystick's own axis count, capped at MaxJoyAxes, raises `count` but never lowers it:
    // caps with 6 axes and count 2 give 6 entries.
    count = std::max(count, static_cast<int>(std::min<uint32_t>(caps.wNumAxes, MaxJoyAxes)));
    std::vector<QString> entries;
    for (int a = 0; a < std::min(count, MaxJoyAxes); ++a)
        entries.push_back(Text(Axis_Entry(a, caps.axes[static_cast<size_t>(a)].szName)));
    return entries;
}

void ReglagesForm::Build_Layout()
{
    JOYCAPSEX caps;
    // A failed query leaves caps zeroed: no name after the device entry, no button lamps, and the
    // axis count from the config table alone.
    if (input_.joysticks.joyGetDevCapsEx(id_, caps) != JOYERR_NOERROR)
        caps = {};
    // Every axis the joystick has, and at least those the settings name.
    int count = std::max<int>(config_.JoyAxisCount[id_], 2);
    for (int q : {QuantityX, QuantityY})
        if (Command_Steers(command_, q))
            count = std::max(count, axes_.Quantity[static_cast<size_t>(q)].Axis + 1);
    const std::vector<QString> entries = Axis_Entries(caps, count);

    const QFont title = Layout_Font("Tahoma", 9.75, true);
    Caption("MANETTE", {32, 16}, title, palette::Yellow);
    Caption("REGLAGES", {304, 16}, title, palette::Yellow);
    Build_Joystick_View(caps, entries);

    // Blocks stack from y 44, 130 px each: command 1 puts X at 44 and Y at 174, so the message
    // label starts at 308 with 56 px of height.
    int top = 44;
    for (int q : {QuantityX, QuantityY})
        if (Command_Steers(command_, q))
            top = Build_Quantity(q, top, entries);

    messageLBL_ = new QLabel(this);
    // The message fills what the blocks leave above y 372, inside the settings frame.
    messageLBL_->setGeometry(304, top + 4, 232, 372 - top - 8);
    messageLBL_->setFont(Layout_Font("Arial", 8.25, true));
    messageLBL_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    messageLBL_->setWordWrap(true);

    SkinnedButtonSet* buttons = Make_Buttons(ParDefaut, CalibrerY);
    const QFont font = Layout_Font("Tahoma", 9.75);
    const QFont bold = Layout_Font("Tahoma", 9.75, true);
    buttons->Add(ParDefaut, new SkinnedButton(this, "Par défaut", {16, 392, 81, 18}, font, 1));
    buttons->Add(Ok, new SkinnedButton(this, "Ok", {368, 392, 81, 18}, bold, 1));
    buttons->Add(Annuler, new SkinnedButton(this, "Annuler", {462, 392, 81, 18}, bold, 1));
    const QFont small = Layout_Font("Tahoma", 8.25, true);
    for (int q : {QuantityX, QuantityY}) {
        // Only a quantity the command steers has a list; its Détecter and Calibrer buttons are
        // placed from the list's y.
        if (!axe_[q])
            continue;
        const int y = axe_[q]->y();
        buttons->Add(Detecter(q), new SkinnedButton(this, "Détecter", {470, y + 2, 66, 18}, small, 1));
        buttons->Button(Detecter(q))->setToolTip("Bougez la commande voulue\u00a0: l'axe qui bouge le plus est choisi");
        // y + 78 is the block's top + 102, the row of the travel label, which starts at x 384,
        // just right of this button.
        buttons->Add(Calibrer(q), new SkinnedButton(this, "Calibrer", {312, y + 78, 66, 18}, small, 1));
        buttons->Button(Calibrer(q))->setToolTip("Enregistrer la course réelle de l'axe, d'une butée à l'autre");
    }
}

void ReglagesForm::Build_Joystick_View(const JOYCAPSEX& caps, const std::vector<QString>& entries)
{
    const QFont label = Layout_Font("Arial", 8.25, true);
    manetteLBL_ = new QLabel(this);
    manetteLBL_->setGeometry(32, 40, 232, 16);
    manetteLBL_->setFont(label);
    Colour_Label(manetteLBL_, palette::White);
    Show_Name(caps);

    bars_ = new AxisBars(this, skin_);
    bars_->setGeometry(28, 62, 236, 212);
    bars_->Set_Labels(entries);
    bars_->setToolTip("Position de chaque axe\u00a0; en jaune, ceux que la commande utilise");

    Caption("Boutons", {32, 280}, label, palette::White);
    lamps_ = new ButtonLamps(this, skin_);
    lamps_->setGeometry(28, 298, 236, 70);
    lamps_->Set_Count(static_cast<int>(caps.wNumButtons));
}

// "Controleur n", and the joystick's own name where it has one.
void ReglagesForm::Show_Name(const JOYCAPSEX& caps)
{
    QString name = Text(Device_Entry(config_, Joystick_Device(id_)));
    // The joystick's own name is appended only when its first byte is not zero.
    if (caps.szPname[0])
        name += " : " + QString::fromUtf8(caps.szPname);
    // Elided to the label's 232 px; the tooltip keeps the whole name.
    manetteLBL_->setText(manetteLBL_->fontMetrics().elidedText(name, Qt::ElideRight, 232));
    manetteLBL_->setToolTip(name);
}

// The controls of one quantity, from `top` down; returns where the next
// block may start.
int ReglagesForm::Build_Quantity(int q, int top, const std::vector<QString>& entries)
{
    const QFont label = Layout_Font("Arial", 8.25, true);
    Caption(Text(Quantity_Caption(command_, q)), {304, top}, Layout_Font("Arial", 9, true, true), palette::White);

    Caption("Axe", {312, top + 28}, label, palette::White);
    auto* list = White_List(this, {344, top + 24, 120, 22}, label);
    for (const QString& entry : entries)
        list->addItem(entry);
    // Each handler captures its quantity, so the same slots serve both blocks.
    connect(list, &QComboBox::currentIndexChanged, this, [this, q] { Axis_Choice(q); });
    axe_[q] = list;

    auto* invert = new QCheckBox("Inverser le sens", this);
    invert->setGeometry(344, top + 51, 160, 18);
    invert->setFont(label);
    invert->setCursor(HandCursor());
    QPalette palette = invert->palette();
    palette.setColor(QPalette::WindowText, Bgr(palette::White));
    // A disabled box is drawn in light grey instead of white.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, Bgr(palette::LightGrey));
    invert->setPalette(palette);
    connect(invert, &QCheckBox::toggled, this, [this, q] { Inversion_Change(q); });
    inverser_[q] = invert;

    Caption("Zone morte", {312, top + 76}, label, palette::White)->setToolTip("Autour du centre, l'axe ne fait rien");
    auto* bar = new QScrollBar(Qt::Horizontal, this);
    bar->setGeometry(384, top + 76, 97, 15);
    // The dead zone runs 0 .. MaxDeadZone percent; page steps of 5 give five clicks from one end
    // to the other.
    bar->setRange(0, MaxDeadZone);
    bar->setSingleStep(1);
    bar->setPageStep(5);
    bar->setCursor(HandCursor());
    connect(bar, &QScrollBar::valueChanged, this, [this, q] { Dead_Zone_Change(q); });
    zoneBAR_[q] = bar;
    zoneLBL_[q] = new QLabel(this);
    zoneLBL_[q]->setGeometry(486, top + 74, 50, 20);
    zoneLBL_[q]->setFont(Layout_Font("Arial", 9, true));
    Colour_Label(zoneLBL_[q], palette::White);

    courseLBL_[q] = new QLabel(this);
    courseLBL_[q]->setGeometry(384, top + 102, 156, 18);
    courseLBL_[q]->setFont(label);
    Colour_Label(courseLBL_[q], palette::White);
    // The next block starts 130 px lower, below the travel label.
    return top + 130;
}

void ReglagesForm::Paint_Over(QPainter& p)
{
    // Paint_Over draws the two notched frames, MANETTE on the left and REGLAGES on the right,
    // around the controls laid out above.
    for (const QRect& frame : {JoystickFrame, SettingsFrame}) {
        const auto points = Notched_Frame(frame);
        Draw_Frame(p, points, palette::LightGrey, 2);
    }
}

}  // namespace kelvo
