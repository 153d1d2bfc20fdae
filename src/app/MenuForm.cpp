#include "app/MenuForm.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QUrl>

#include "app/AboutForm.h"
#include "app/Appearance.h"
#include "app/HelpDocument.h"
#include "app/ProgramInfo.h"
#include "app/SkinColors.h"
#include "app/SkinnedButtonSet.h"
#include "commands/DetectJoysticks.h"
#include "common/Divers.h"
#include "common/NumberText.h"
#include "platform/InputServices.h"
#include "settings/Settings.h"
#include "settings/StartupSettings.h"

namespace kelvo {

namespace {

struct MenuButton {
    const char* caption;
    int top;
};
constexpr MenuButton MenuButtons[7] = {
    {nullptr, 0}, {"Epreuve 1", 274}, {"Epreuve 2", 306}, {"Options", 346},
    {"Aide", 378}, {"A propos", 410},  {"Quitter", 450},
};

void Set_Text_Colour(QLabel* label, uint32_t colour)
{
    label->setStyleSheet(QString("color: %1; background: transparent;").arg(Bgr(colour).name()));
}

}  // namespace

MenuForm::MenuForm(InputServices& input) : input_(input), pictures_(SkinPictures::Load())
{
    setWindowTitle("Kelvo");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(800, 500);
    setMouseTracking(true);
    canvas_ = QPixmap(size());
    canvas_.fill(Bgr(0xC0C0C0));

    buttons_ = new SkinnedButtonSet(this, 1, 6);
    for (int i = 1; i <= 6; ++i)
        buttons_->Add(i, new SkinnedButton(this, MenuButtons[i].caption, QRect(584, MenuButtons[i].top, 129, 25),
                                           Layout_Font("Tahoma", 12.75, true), 2));
    connect(buttons_, &SkinnedButtonSet::Clicked, this, &MenuForm::Run_Command);

    comboLabel_ = new QLabel("Skin :", this);
    comboLabel_->setGeometry(6, 462, 37, 13);
    comboLabel_->setFont(Layout_Font("Tahoma", 6.75, true));

    comboSkin_ = new QComboBox(this);
    comboSkin_->setGeometry(6, 474, 69, 19);
    comboSkin_->setFont(Layout_Font("Tahoma", 6.75));
    comboSkin_->setCursor(HandCursor());
    comboSkin_->setStyleSheet("QComboBox { background: white; color: black; padding-left: 3px; }"
                              "QComboBox QAbstractItemView { background: white; color: black; }");
    connect(comboSkin_, &QComboBox::currentIndexChanged, this, &MenuForm::Skin_Change);

    versionLabel_ = new QLabel(QString::fromStdString(Menu_Version_Text()), this);
    versionLabel_->setGeometry(714, 480, 103, 25);
    versionLabel_->setFont(Layout_Font("Arial", 8.25, true));
    versionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void MenuForm::Load()
{
    Build_Skin_Colors();
    Load_Settings();

    // Selecting the saved skin runs the whole skin change, as a user's choice does.
    {
        const QSignalBlocker quiet(comboSkin_);
        comboSkin_->addItems({"Air", "Terre"});
        comboSkin_->setCurrentIndex(SkinType - 1);
    }
    Skin_Change(SkinType - 1);

    Detect_Joysticks(input_.joysticks);

    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

QString MenuForm::Help_Document_Path()
{
    const auto path = Find_Help_Document(QCoreApplication::applicationDirPath().toStdString());
    return QString::fromStdString(path.string());
}

void MenuForm::Skin_Change(int entry)
{
    if (entry < 0)
        return;
    SkinType = static_cast<int16_t>(entry + 1);
    Write_Ini("Skin", "Type", Number_To_Text(SkinType));

    QPainter p(&canvas_);
    p.drawPixmap(0, 0, pictures_.SkinImg[SkinType]);
    p.end();
    update();

    buttons_->Reset_Buttons();
    Set_Text_Colour(comboLabel_, Menu_Label_Colour(SkinType));
    Set_Text_Colour(versionLabel_, Menu_Label_Colour(SkinType));
}

void MenuForm::Run_Command(int button)
{
    switch (button) {
    case 1:
    case 2:
        NumEpreuve = static_cast<int16_t>(button);
        Compute_Gains();
        hide();
        emit TestRequested();
        break;
    case 3:
        emit OptionsRequested();
        break;
    case 4:
        Open_Help();
        break;
    case 5:
        Open_About();
        break;
    case 6:
        QCoreApplication::quit();
        break;
    default:
        break;
    }
}

void MenuForm::Open_Help()
{
    // The desktop's handler for the document's type gets its path as one
    // argument; nothing goes through a shell. A missing document or handler
    // is not reported.
    const QString path = Help_Document_Path();
    if (QFileInfo::exists(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void MenuForm::Open_About()
{
    auto* about = new AboutForm(this, pictures_);
    about->show();
}

void MenuForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, canvas_);
    p.setPen(QPen(Bgr(0x80C0FF), 1));
    p.drawLine(608, 338, 688, 338);
    p.drawLine(608, 442, 688, 442);
}

void MenuForm::mouseMoveEvent(QMouseEvent*)
{
    buttons_->MoveBare();
}

}  // namespace kelvo
