#include "commands/window/OptionForm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "commands/OptionFormTexts.h"
#include "commands/window/OptionScreen.h"
#include "common/DrawIndicators.h"
#include "common/NumberText.h"
#include "platform/QtKeyPointer.h"
#include "ui/Appearance.h"
#include "ui/Artwork.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {

namespace {

constexpr uint32_t Grey = 0x808080;
constexpr uint32_t LightGrey = 0xC0C0C0;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Yellow = 0x00FFFF;
constexpr uint32_t Red = 0x0000FF;

constexpr const char* MouseSensitivityTip = "Sensibilité de la souris";

// The two frames around the halves of the window, with cut corners and a
// raised notch beside each title.
constexpr QLine FrameSegments[] = {
    {66, 16, 138, 16},   {138, 16, 146, 24},  {146, 24, 384, 24},  {384, 24, 392, 32},
    {392, 32, 392, 368}, {392, 368, 384, 376}, {384, 376, 24, 376}, {24, 376, 16, 368},
    {16, 368, 16, 32},   {16, 32, 24, 24},    {24, 24, 32, 32},    {32, 32, 96, 32},
    {456, 16, 528, 16},  {528, 16, 536, 24},  {536, 24, 760, 24},  {760, 24, 768, 32},
    {768, 32, 768, 408}, {768, 408, 760, 416}, {760, 416, 416, 416}, {416, 416, 408, 408},
    {408, 408, 408, 32}, {408, 32, 416, 24},  {416, 24, 424, 32},  {424, 32, 488, 32},
};

// Where each command's controls sit, [1..3].
struct CommandRow {
    QPoint title, sensitivityLabel, bar, value, deviceLabel, list, status;
    const char* caption;
    const char* valueTip;
};
const CommandRow Rows[4] = {
    {},
    {{42, 62}, {66, 86}, {132, 86}, {232, 86}, {72, 112}, {132, 109}, {234, 107},
     "Commande 1 (Manche, main droite)", "Sensibilité de la souris"},
    {{42, 166}, {66, 192}, {132, 192}, {232, 190}, {72, 216}, {132, 214}, {234, 211},
     "Commande 2 (Levier, main gauche)", "Sensibilité du clavier"},
    {{42, 270}, {64, 296}, {132, 296}, {232, 294}, {72, 320}, {132, 318}, {234, 315},
     "Commande 3 (Palonnier, pieds)", "Sensibilité du joystick"},
};

QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

void Colour_Label(QLabel* label, uint32_t text, const char* background = "transparent")
{
    label->setStyleSheet(QString("color: %1; background: %2;").arg(Bgr(text).name(), background));
}

// A white label on the window's picture, sized to its text.
QLabel* Caption(QWidget* parent, const QString& text, QPoint at, const QFont& font, uint32_t colour = White)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    Colour_Label(label, colour);
    label->move(at);
    label->adjustSize();
    return label;
}

}  // namespace

OptionForm::OptionForm(QWidget* owner, Divers& divers, InputServices& input, const SkinPictures& pictures)
    : QWidget(owner),
      config_(divers.commands),
      indicators_(divers.indicators),
      skin_(divers.skin),
      input_(input),
      tryOut_(input, divers.commands, divers.indicators, divers.sampling)
{
    setWindowTitle("Options");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(ClientWidth, ClientHeight);
    setMouseTracking(true);

    const int skin = skin_.SkinType == 1 ? 1 : 2;
    if (!pictures.SkinImg2[skin].isNull())
        background_ = pictures.SkinImg2[skin].scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    Build_Frame_Labels();
    for (int i = 1; i <= 3; ++i)
        Build_Command_Controls(i);
    Build_Right_Half();

    buttons_ = new SkinnedButtonSet(this, skin_, 1, 4);
    const QFont bold = Layout_Font("Tahoma", 9.75, true);
    buttons_->Add(1, new SkinnedButton(this, "Par défaut", QRect(14, 392, 81, 18), Layout_Font("Tahoma", 9.75), 1));
    buttons_->Add(2, new SkinnedButton(this, "Ok", QRect(204, 392, 81, 18), bold, 1));
    buttons_->Add(3, new SkinnedButton(this, "Annuler", QRect(310, 392, 81, 18), bold, 1));
    buttons_->Add(4, new SkinnedButton(this, "Tester", QRect(546, 390, 89, 18), bold, 1));
    buttons_->Button(4)->setToolTip("Tester la configuration");
    connect(buttons_, &SkinnedButtonSet::Clicked, this, &OptionForm::Button_Click);
    testLBL_->raise();  // over "Tester", which it replaces during the try-out

    tryOutTimer_ = new QTimer(this);
    tryOutTimer_->setTimerType(Qt::PreciseTimer);
    tryOutTimer_->setInterval(1);
    connect(tryOutTimer_, &QTimer::timeout, this, &OptionForm::Try_Out_Pass);

    Load();

    if (const QScreen* screen = owner ? owner->screen() : this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

OptionForm::~OptionForm() = default;

void OptionForm::Build_Frame_Labels()
{
    const QFont title = Layout_Font("Tahoma", 9.75, true);
    Caption(this, "CONFIGURATION", {32, 16}, title, Yellow);
    Caption(this, "ECRAN DE TEST", {424, 16}, title, Yellow);
}

void OptionForm::Build_Command_Controls(int i)
{
    const CommandRow& row = Rows[i];
    const QFont label = Layout_Font("Arial", 8.25, true);

    Caption(this, row.caption, row.title, Layout_Font("Arial", 9, true, true));
    Caption(this, "Sensibilité", row.sensitivityLabel, label)->setToolTip(MouseSensitivityTip);
    Caption(this, "Matériel", row.deviceLabel, label)->setToolTip(MouseSensitivityTip);

    auto* bar = new QScrollBar(Qt::Horizontal, this);
    bar->setGeometry(QRect(row.bar, QSize(97, 15)));
    bar->setRange(FirstSensitivity, LastSensitivity);
    bar->setSingleStep(1);
    bar->setPageStep(2);
    bar->setCursor(HandCursor());
    connect(bar, &QScrollBar::valueChanged, this, [this, i] { Sensitivity_Change(i); });
    sensBAR_[i] = bar;

    sensLBL_[i] = new QLabel(this);
    sensLBL_[i]->setGeometry(QRect(row.value, QSize(25, 20)));
    sensLBL_[i]->setFont(Layout_Font("Arial", 9, true));
    sensLBL_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sensLBL_[i]->setToolTip(row.valueTip);
    Colour_Label(sensLBL_[i], White);

    auto* list = new QComboBox(this);
    list->setGeometry(QRect(row.list, QSize(96, 22)));
    list->setFont(label);
    list->setCursor(HandCursor());
    list->setStyleSheet("QComboBox { background: white; color: black; padding-left: 3px; }"
                        "QComboBox:disabled { color: #808080; }"
                        "QComboBox QAbstractItemView { background: white; color: black; }");
    connect(list, &QComboBox::currentIndexChanged, this, [this, i] { Device_Choice(i); });
    materiel_[i] = list;

    comLBL_[i] = new QLabel(this);
    comLBL_[i]->setGeometry(QRect(row.status, QSize(149, 32)));
    comLBL_[i]->setFont(label);
    comLBL_[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    comLBL_[i]->setToolTip(MouseSensitivityTip);
    Colour_Label(comLBL_[i], White);
}

void OptionForm::Build_Right_Half()
{
    touches_ = new QPlainTextEdit(this);
    touches_->setGeometry(424, 48, 329, 65);
    touches_->setReadOnly(true);
    touches_->setFont(Layout_Font("Arial", 8.25));
    touches_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    touches_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    touches_->setStyleSheet("QPlainTextEdit { background: white; color: black; }");

    ecran_ = new OptionScreen(this);
    ecran_->setGeometry(424, 128, 331, 246);
    ecran_->setToolTip("Observez les mouvements des indicateurs lorsque vous bougez les commandes");

    testLBL_ = new QLabel(this);
    testLBL_->setGeometry(424, 376, 331, 33);
    testLBL_->setFont(Layout_Font("Arial", 8.25, true));
    testLBL_->setAlignment(Qt::AlignCenter);
    Colour_Label(testLBL_, Red, "black");
}

void OptionForm::Load()
{
    buttons_->Reset_Buttons();

    testLBL_->setText("Appuyez sur ECHAP pour stopper\n(Ne faites pas attention au curseur de la souris)");
    testLBL_->hide();

    indicators_.Indic1Tilt = indicators_.Indic1Height = indicators_.Indic2Height = indicators_.Indic3Offset = 0;
    ecran_->Show_Lines(Draw_Indicators(indicators_, OptionsScreenIndicators));

    for (int i = 1; i <= 3; ++i) {
        const QSignalBlocker quiet(materiel_[i]);
        for (int16_t code = DeviceNone; code <= DeviceJoystick4; ++code)
            materiel_[i]->addItem(Text(Device_Entry(config_, code)));
    }
    choices_ = Choices_Of(config_);
    Show_Choices();
}

void OptionForm::Show_Choices()
{
    for (size_t i = 1; i <= 3; ++i) {
        {
            const QSignalBlocker quiet(sensBAR_[i]);
            sensBAR_[i]->setValue(static_cast<int>(choices_.SensitivityChoice[i]));
        }
        sensLBL_[i]->setText(Text(Number_To_Text(static_cast<int32_t>(sensBAR_[i]->value()))));
        {
            const QSignalBlocker quiet(materiel_[i]);
            materiel_[i]->setCurrentIndex(choices_.DeviceChoice[i]);
        }
        comLBL_[i]->setText(Text(Device_Status_Text(config_, choices_.DeviceChoice[i])));
    }
    touches_->setPlainText(Text(Command_Help_Text(config_, choices_.DeviceChoice)));
}

void OptionForm::Device_Choice(int i)
{
    const auto c = static_cast<size_t>(i);
    choices_.DeviceChoice[c] = static_cast<int16_t>(std::max(0, materiel_[i]->currentIndex()));
    comLBL_[i]->setText(Text(Device_Status_Text(config_, choices_.DeviceChoice[c])));
    touches_->setPlainText(Text(Command_Help_Text(config_, choices_.DeviceChoice)));
}

void OptionForm::Sensitivity_Change(int i)
{
    const int value = sensBAR_[i]->value();
    sensLBL_[i]->setText(Text(Number_To_Text(static_cast<int32_t>(value))));
    choices_.SensitivityChoice[static_cast<size_t>(i)] = static_cast<float>(value);
}

void OptionForm::Button_Click(int index)
{
    if (tryOut_.Running())
        return;
    switch (index) {
    case 1:
        Par_Defaut();
        break;
    case 2:
        Ask_Save();
        break;
    case 3:
        close();
        break;
    case 4:
        Start_Try_Out();
        break;
    default:
        break;
    }
}

void OptionForm::Par_Defaut()
{
    choices_ = Default_Choices();
    Show_Choices();
}

void OptionForm::Ask_Save()
{
    if (question_)
        return;
    question_ = new QMessageBox(QMessageBox::Question, "Kelvo", "Voulez-vous enregistrer la nouvelle configuration?",
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    question_->setDefaultButton(QMessageBox::Yes);
    question_->setEscapeButton(QMessageBox::Cancel);
    question_->setAttribute(Qt::WA_DeleteOnClose);
    connect(question_, &QMessageBox::finished, this, [this] {
        const auto answer = question_->standardButton(question_->clickedButton());
        question_ = nullptr;
        if (answer == QMessageBox::Yes || answer == QMessageBox::No)
            Apply_Choices(answer == QMessageBox::Yes);
    });
    question_->open();
}

void OptionForm::Apply_Choices(bool save)
{
    kelvo::Apply_Choices(choices_, config_, save);
    close();  // whatever became of the writes
}

void OptionForm::Start_Try_Out()
{
    testLBL_->show();
    buttons_->Button(4)->hide();
    Enable_Editing(false);
    Keep_Cursor_On_Screen_Of(input_.keys, windowHandle());  // the screen the dialog is on
    tryOut_.Start(choices_);
    tryOutTimer_->start();
}

void OptionForm::Try_Out_Pass()
{
    if (!tryOut_.Running())
        return;
    if (!tryOut_.Pass()) {
        End_Try_Out();
        return;
    }
    ecran_->Show_Lines(Draw_Indicators(indicators_, OptionsScreenIndicators));
}

void OptionForm::End_Try_Out()
{
    tryOutTimer_->stop();
    testLBL_->hide();
    tryOut_.Finish();
    Keep_Cursor_On_Screen_Of(input_.keys, nullptr);
    buttons_->Button(4)->show();
    Enable_Editing(true);
}

void OptionForm::Enable_Editing(bool enabled)
{
    for (int b = 1; b <= 3; ++b) {
        SkinnedButton* button = buttons_->Button(b);
        button->setEnabled(enabled);
        if (enabled) {
            button->setGraphicsEffect(nullptr);
        } else {
            auto* faded = new QGraphicsOpacityEffect(button);
            faded->setOpacity(0.45);
            button->setGraphicsEffect(faded);
        }
    }
    for (int i = 1; i <= 3; ++i) {
        sensBAR_[i]->setEnabled(enabled);
        materiel_[i]->setEnabled(enabled);
    }
}

void OptionForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (background_.isNull())
        p.fillRect(rect(), Bgr(Grey));
    else
        p.drawPixmap(0, 0, background_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Bgr(LightGrey), 2, Qt::SolidLine, Qt::SquareCap));
    for (const QLine& segment : FrameSegments)
        p.drawLine(segment);
}

void OptionForm::mouseMoveEvent(QMouseEvent*)
{
    buttons_->MoveBare();
}

void OptionForm::closeEvent(QCloseEvent* event)
{
    tryOut_.StopTest = true;
    if (tryOut_.Running())
        End_Try_Out();
    QWidget::closeEvent(event);
}

}  // namespace kelvo
