/*
 * Builds the skinned main menu and routes its eight buttons. Tests and progress hide the menu and
 * signal; options and practice signal while it stays up; help tries the desktop opener before the
 * help window. Load() runs once after construction. Notices raised while the menu is hidden are
 * queued and shown in one window-modal box at the next show.
 */
#include "app/MenuForm.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>

#include "app/AboutForm.h"
#include "app/HelpDocument.h"
#include "app/ProgramInfo.h"
#include "commands/DetectJoysticks.h"
#include "common/NumberText.h"
#include "help/HelpText.h"
#include "help/window/HelpForm.h"
#include "settings/CommandSettings.h"
#include "settings/Settings.h"
#include "settings/StartupSettings.h"
#include "ui/Appearance.h"
#include "ui/SkinColors.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {

namespace {

// One menu button's caption and top edge; every button is 129 by 25 at x 584.
struct MenuButton {
    const char* caption;
    int top;
};
// "Entraînement" and "Progression" head the column, set apart from the two
// tests by a rule as "Options" and "Quitter" are.
constexpr MenuButton MenuButtons[9] = {
    {nullptr, 0},      {"Epreuve 1", 274}, {"Epreuve 2", 306},   {"Options", 346},      {"Aide", 378},
    {"A propos", 410}, {"Quitter", 450},   {"Progression", 234}, {"Entraînement", 202},
};
// The button ids run 1 to 8 and index MenuButtons directly, so entry 0 is never read.
constexpr int MenuButtonCount = 8;

}  // namespace

MenuForm::MenuForm(Divers& divers, Joysticks& joysticks)
    : SkinnedWindow(nullptr, Kind::Main, "Kelvo", {800, 500}, divers.skin),
      divers_(divers),
      joysticks_(joysticks),
      pictures_(SkinPictures::Load()),
      openDocument_(Desktop_Opener(this))
{
    Set_Background({}, Bgr(palette::LightGrey));

    SkinnedButtonSet* buttons = Make_Buttons(1, MenuButtonCount, ButtonBoard::Kind::Tracked, ButtonColours::Skin);
    for (int i = 1; i <= MenuButtonCount; ++i)
        buttons->Add(i, new SkinnedButton(this, MenuButtons[i].caption, QRect(584, MenuButtons[i].top, 129, 25),
                                          Layout_Font("Tahoma", 12.75, true), 2));
    connect(buttons, &SkinnedButtonSet::Clicked, this, &MenuForm::Run_Command);

    comboLabel_ = new QLabel("Skin :", this);
    comboLabel_->setGeometry(6, 462, 37, 13);
    comboLabel_->setFont(Layout_Font("Tahoma", 6.75, true));

    comboSkin_ = White_List(this, QRect(6, 474, 69, 19), Layout_Font("Tahoma", 6.75));
    connect(comboSkin_, &QComboBox::currentIndexChanged, this, &MenuForm::Skin_Change);

    versionLabel_ = new QLabel(QString::fromStdString(Menu_Version_Text()), this);
    versionLabel_->setGeometry(714, 480, 103, 25);
    versionLabel_->setFont(Layout_Font("Arial", 8.25, true));
    versionLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void MenuForm::Load()
{
    Build_Skin_Colors(divers_.skin);
    Show_Notice(QString::fromStdString(Load_Settings(divers_.commands, divers_.skin)));

    // Selecting the saved skin runs the whole skin change, as a user's choice does.
    {
        // The blocker also stops addItems from firing currentIndexChanged when the empty combo
        // takes "Air" as its current item, which would save skin 1 before the saved skin is
        // applied. Skin type 2 gives index 1, "Terre".
        const QSignalBlocker quiet(comboSkin_);
        comboSkin_->addItems({"Air", "Terre"});
        comboSkin_->setCurrentIndex(divers_.skin.SkinType - 1);
    }
    Skin_Change(divers_.skin.SkinType - 1);

    // The change count is read before the first detection and handed to every later redetection on
    // the timer.
    joystickChanges_ = joysticks_.joyDeviceChanges();
    Detect_Joysticks(joysticks_, divers_.commands);
    // The joystick tables stay up to date for as long as the program runs,
    // during a test too: a joystick plugged in mid-run needs its ranges.
    joystickTimer_ = new QTimer(this);
    joystickTimer_->setInterval(JoystickWatchMs);
    connect(joystickTimer_, &QTimer::timeout, this,
            [this] { Redetect_Joysticks(joysticks_, divers_.commands, joystickChanges_); });
    joystickTimer_->start();

    Centre_On_Screen();
}

QString MenuForm::Help_Document_Path()
{
    const auto path = Find_Help_Document(QCoreApplication::applicationDirPath().toStdString());
    return QString::fromStdString(path.string());
}

void MenuForm::Skin_Change(int entry)
{
    // -1 means the combo has no current item, and nothing changes. Index 0 ("Air") becomes skin
    // type 1 and index 1 ("Terre") type 2.
    if (entry < 0)
        return;
    const int16_t type = static_cast<int16_t>(entry + 1);
    divers_.skin.SkinType = type;
    // A skin that cannot be saved is shown all the same.
    if (Write_Ini(SkinSection, SkinKey, Number_To_Text(type)) != "1")
        Tell_Settings_Not_Saved();

    Set_Background(pictures_.SkinImg[type], Bgr(palette::LightGrey));
    Buttons().Reset_Buttons();
    Colour_Label(comboLabel_, Menu_Label_Colour(type));
    Colour_Label(versionLabel_, Menu_Label_Colour(type));
}

void MenuForm::Run_Command(int button)
{
    switch (button) {
    case 1:
    case 2:
        // The button id is the test number, 1 or 2. The gains are computed from the current
        // commands before the menu hides.
        divers_.NumEpreuve = static_cast<int16_t>(button);
        Compute_Gains(divers_.commands);
        hide();
        emit TestRequested();
        break;
    case 3:
        emit OptionsRequested();
        break;
    case 4:
        Open_Help();
        // The desktop's program or the help window now has the focus: the
        // button does not wait for the pointer to leave it.
        Buttons().Reset_Buttons();
        break;
    case 5:
        Open_About();
        break;
    case 6:
        QCoreApplication::quit();
        break;
    case 7:
        hide();
        emit ProgressRequested();
        break;
    case 8:
        // Practice leaves the menu up, as its dialog is modal over it; only the gains are computed
        // here.
        Compute_Gains(divers_.commands);
        emit PracticeRequested();
        break;
    default:
        break;
    }
}

void MenuForm::Open_Help()
{
    if (help_) {
        help_->raise();
        help_->activateWindow();
        return;
    }
    const QString path = helpDocument_;
    // A missing document goes straight to the help window, which then reports it as not found.
    if (!QFileInfo::exists(path)) {
        Open_Help_Window();
        return;
    }
    // The callback may come after the menu is gone; the guarded pointer makes it do nothing then.
    openDocument_(path, [menu = QPointer<MenuForm>(this)] {
        if (menu)
            menu->Open_Help_Window();
    });
}

HelpForm* MenuForm::Help_Window() const
{
    return help_.data();
}

void MenuForm::Open_Help_Window()
{
    if (help_) {
        help_->raise();
        help_->activateWindow();
        return;
    }
    // Only a too-large file gets its own notice. Any other failure, and a file read with no
    // blocks, gets the not-found-or-unreadable one. The limit is given in whole MiB, rounded down.
    HelpFileFault fault = HelpFileFault::Unreadable;
    const auto blocks = Read_Help_File(helpDocument_.toStdString(), &fault);
    if (!blocks && fault == HelpFileFault::TooLarge) {
        Show_Notice(QString("L'aide ne peut pas s'ouvrir\u00a0: le document «\u00a0%1\u00a0» dépasse %2\u00a0Mo, "
                            "bien plus que le guide de Kelvo. Réinstaller Kelvo le remettra en place.")
                        .arg(HelpDocumentName)
                        .arg(MaxHelpFileSize / (1024 * 1024)));
        return;
    }
    if (!blocks || blocks->empty()) {
        Show_Notice(QString("L'aide ne peut pas s'ouvrir\u00a0: le document «\u00a0%1\u00a0» est introuvable "
                            "ou illisible. Réinstaller Kelvo le remettra en place.")
                        .arg(HelpDocumentName));
        return;
    }
    help_ = new HelpForm(this, divers_.skin, pictures_, *blocks);
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void MenuForm::Open_About()
{
    auto* about = new AboutForm(this, divers_.skin, pictures_);
    about->show();
}

void MenuForm::Show_Notice(const QString& text)
{
    if (text.isEmpty())
        return;
    // Texts waiting together share one box, separated by a blank line: two notices before the
    // first show make a single box.
    pendingNotice_ += (pendingNotice_.isEmpty() ? "" : "\n\n") + text;
    if (isVisible())
        Open_Notice();
}

void MenuForm::Tell_Settings_Not_Saved()
{
    // The flag lasts as long as this menu, so a later failed write tells nothing more.
    if (settingsFailureTold_)
        return;
    settingsFailureTold_ = true;
    Show_Notice(QString::fromStdString(Settings_Write_Failure()));
}

void MenuForm::showEvent(QShowEvent* event)
{
    SkinnedWindow::showEvent(event);
    Open_Notice();
}

void MenuForm::Open_Notice()
{
    if (pendingNotice_.isEmpty())
        return;
    // Window-modal, so only the menu is blocked. The pending text is cleared once the box holds
    // it, so no text is shown twice.
    notice_ = new QMessageBox(QMessageBox::Warning, "Kelvo", pendingNotice_, QMessageBox::Ok, this);
    notice_->setAttribute(Qt::WA_DeleteOnClose);
    notice_->setWindowModality(Qt::WindowModal);
    pendingNotice_.clear();
    notice_->open();
}

// Each rule falls in a gap between buttons. y 266 lies between Progression (234 to 259) and
// Epreuve 1 (274), y 338 between Epreuve 2 (ending at 331) and Options (346), and y 442 between A
// propos (ending at 435) and Quitter (450).
void MenuForm::Paint_Over(QPainter& p)
{
    // The rules that set "Entraînement" and "Progression", the two tests and "Quitter" apart from the rest.
    Draw_Frame(p, {{608, 266}, {688, 266}}, palette::Orange, 1);
    Draw_Frame(p, {{608, 338}, {688, 338}}, palette::Orange, 1);
    Draw_Frame(p, {{608, 442}, {688, 442}}, palette::Orange, 1);
}

}  // namespace kelvo
