/*
 * Implements the options dialog's behaviour. The constructor builds the layout, wires the button
 * set and two timers, and loads the live configuration into `choices_`. Lists and bars edit only
 * `choices_`. The buttons reset the choices to defaults, ask whether to save and then apply them,
 * open a command's axis dialog, or start a try-out. The try-out samples the choices on a 1 ms
 * precise timer and redraws the test screen after each pass. While a try-out runs, clicks and the
 * joystick watch are ignored and editing is disabled; closing the window ends it.
 */
#include "commands/window/OptionForm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "commands/DetectJoysticks.h"
#include "commands/OptionFormTexts.h"
#include "commands/window/OptionScreen.h"
#include "commands/window/ReglagesForm.h"
#include "common/DrawIndicators.h"
#include "common/NumberText.h"
#include "platform/QtKeyPointer.h"
#include "ui/Appearance.h"
#include "ui/Artwork.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {

OptionForm::OptionForm(QWidget* owner, Divers& divers, InputServices& input, const SkinPictures& pictures)
    : SkinnedWindow(owner, Kind::Dialog, "Options", {ClientWidth, ClientHeight}, divers.skin),
      config_(divers.commands),
      input_(input),
      pictures_(pictures),
      tryOut_(input, divers.commands)
{
    Set_Background(pictures.SkinImg2[Skin_Picture()], Bgr(palette::Grey));
    Build_Layout();
    // Escape during the try-out stops the try-out only.
    Close_On_Escape([this] { return tryOut_.Running(); });
    // Button 2 is "Ok" in the button row, so Enter asks the save question.
    Set_Default_Button(2);
    connect(&Buttons(), &SkinnedButtonSet::Clicked, this, &OptionForm::Button_Click);

    // A 1 ms precise interval runs one try-out pass per event-loop turn, as often as the loop
    // allows, without blocking the window.
    tryOutTimer_ = new QTimer(this);
    tryOutTimer_->setTimerType(Qt::PreciseTimer);
    tryOutTimer_->setInterval(1);
    connect(tryOutTimer_, &QTimer::timeout, this, &OptionForm::Try_Out_Pass);

    // This counter reading is what `Redetect_Joysticks` is handed on every watch tick.
    joystickChanges_ = input_.joysticks.joyDeviceChanges();
    joystickTimer_ = new QTimer(this);
    joystickTimer_->setInterval(JoystickWatchMs);
    connect(joystickTimer_, &QTimer::timeout, this, &OptionForm::Watch_Joysticks);
    joystickTimer_->start();

    // This must follow `Build_Layout`, because it fills the lists and labels that `Build_Layout`
    // creates.
    Load();
    Centre_On_Screen();
}

OptionForm::~OptionForm() = default;

void OptionForm::Load()
{
    Buttons().Reset_Buttons();

    testLBL_->setText("Appuyez sur ECHAP pour stopper\n(Ne faites pas attention au curseur de la souris)");
    testLBL_->hide();

    // The try-out's indicators are 0 until its first pass.
    ecran_->Show_Lines(Draw_Indicators(tryOut_.Indicators(), OptionsScreenIndicators));

    // Signals are blocked because the first `addItem` makes index 0 current and would fire
    // `Device_Choice`, which would overwrite `choices_` before `Choices_Of` loads it. Item index
    // equals device code, which `setCurrentIndex` and `setItemText` rely on.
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
    // The arrays hold 4 entries, but only indexes 1 to 3 are commands; index 0 stays null.
    for (size_t i = 1; i <= 3; ++i) {
        {
            // Blocked so that `Sensitivity_Change` does not run. The label then shows the bar's
            // value, which Qt has clamped to the bar's range.
            const QSignalBlocker quiet(sensBAR_[i]);
            sensBAR_[i]->setValue(static_cast<int>(choices_.SensitivityChoice[i]));
        }
        sensLBL_[i]->setText(Text(Number_To_Text(static_cast<int32_t>(sensBAR_[i]->value()))));
        {
            const QSignalBlocker quiet(materiel_[i]);
            materiel_[i]->setCurrentIndex(choices_.DeviceChoice[i]);
        }
        // Called directly, since the blocked list sent no signal.
        Show_Device(static_cast<int>(i));
    }
    touches_->setPlainText(Text(Command_Help_Text(config_, choices_.DeviceChoice)));
}

void OptionForm::Device_Choice(int i)
{
    const auto c = static_cast<size_t>(i);
    // `currentIndex` is -1 for an empty list; `max` turns that into code 0.
    choices_.DeviceChoice[c] = static_cast<int16_t>(std::max(0, materiel_[i]->currentIndex()));
    Show_Device(i);
    touches_->setPlainText(Text(Command_Help_Text(config_, choices_.DeviceChoice)));
}

// The status of command i's device, and its "Réglages" button for a joystick
// the lists show.
void OptionForm::Show_Device(int i)
{
    const int16_t code = choices_.DeviceChoice[static_cast<size_t>(i)];
    comLBL_[i]->setText(Text(Device_Status_Text(config_, code)));
    // The "Réglages" button appears only for a joystick code whose list entry is not empty.
    const bool joystick = Is_Joystick_Device(code) && !Empty_Joystick_Entry(config_, code);
    Buttons().Button(ReglagesButton(i))->setVisible(joystick);
}

void OptionForm::Watch_Joysticks()
{
    // `Running` is tested first, so no redetection happens during a try-out; a false result from
    // `Redetect_Joysticks` means the lists need no refresh.
    if (tryOut_.Running() || !Redetect_Joysticks(input_.joysticks, config_, joystickChanges_))
        return;
    for (int i = 1; i <= 3; ++i) {
        // Only the joystick entries are renamed; indexes stay the same, so each current selection
        // holds.
        for (int16_t code = DeviceJoystick1; code <= DeviceJoystick4; ++code)
            materiel_[i]->setItemText(code, Text(Device_Entry(config_, code)));
        Show_Device(i);
    }
    touches_->setPlainText(Text(Command_Help_Text(config_, choices_.DeviceChoice)));
}

void OptionForm::Open_Reglages(int i)
{
    // One axis dialog at a time. `QPointer` nulls itself when the dialog is deleted, and a closed
    // dialog is not visible, so a new one is made in either case.
    if (reglages_ && reglages_->isVisible())
        return;
    const auto c = static_cast<size_t>(i);
    reglages_ = new ReglagesForm(this, skin_, pictures_, input_, config_, i, choices_.DeviceChoice[c],
                                 choices_.AxisChoice[c]);
    // `Chosen` writes only into this dialog's `AxisChoice` for command c; the configuration
    // changes later, through `Apply_Choices`.
    connect(reglages_, &ReglagesForm::Chosen, this,
            [this, c](const CommandAxes& axes) { choices_.AxisChoice[c] = axes; });
    reglages_->show();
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
    // Indexes 1 to 4 are "Par défaut", "Ok", "Annuler" and "Tester"; 5 to 7 are the "Réglages"
    // buttons, since `ReglagesButton(i)` is 4 + i.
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
    case 5:
    case 6:
    case 7:
        Open_Reglages(index - 4);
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
    // `question_` is non-null while the question is open, so pressing "Ok" again opens no second
    // box.
    if (question_)
        return;
    question_ = new QMessageBox(QMessageBox::Question, "Kelvo", "Voulez-vous enregistrer la nouvelle configuration?",
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    question_->setDefaultButton(QMessageBox::Yes);
    question_->setEscapeButton(QMessageBox::Cancel);
    // The box deletes itself once finished, so the slot reads the clicked button first and then
    // clears `question_`. "Cancel", also chosen by Escape, leaves the choices unapplied and the
    // dialog open.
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
    // `SettingsNotSaved` is emitted, after closing, whenever this call returns false.
    const bool saved = kelvo::Apply_Choices(choices_, config_, save);
    close();
    if (!saved)
        emit SettingsNotSaved();
}

void OptionForm::Start_Try_Out()
{
    testLBL_->show();
    // Button 4 is "Tester"; `testLBL_`, raised over it, takes its place.
    Buttons().Button(4)->hide();
    Enable_Editing(false);
    // The cursor is held on the dialog's screen until `End_Try_Out` passes null.
    Keep_Cursor_On_Screen_Of(input_.keys, windowHandle());  // the screen the dialog is on
    tryOut_.Start(choices_);
    tryOutTimer_->start();
}

void OptionForm::Try_Out_Pass()
{
    // Guards against a timeout already queued when the try-out ended.
    if (!tryOut_.Running())
        return;
    // A false result from `Pass` ends the try-out; the screen is redrawn only after a pass that
    // continues.
    if (!tryOut_.Pass()) {
        End_Try_Out();
        return;
    }
    ecran_->Show_Lines(Draw_Indicators(tryOut_.Indicators(), OptionsScreenIndicators));
}

void OptionForm::End_Try_Out()
{
    // The timer stops first, so no pass runs during the teardown.
    tryOutTimer_->stop();
    testLBL_->hide();
    tryOut_.Finish();
    Keep_Cursor_On_Screen_Of(input_.keys, nullptr);
    Buttons().Button(4)->show();
    Enable_Editing(true);
}

void OptionForm::Enable_Editing(bool enabled)
{
    for (int b = 1; b <= 3; ++b)
        Buttons().Set_Enabled(b, enabled);
    for (int i = 1; i <= 3; ++i)
        Buttons().Set_Enabled(ReglagesButton(i), enabled);
    for (int i = 1; i <= 3; ++i) {
        sensBAR_[i]->setEnabled(enabled);
        materiel_[i]->setEnabled(enabled);
    }
}

void OptionForm::closeEvent(QCloseEvent* event)
{
    // The flag is set whether or not a try-out runs; a running try-out is torn down before the
    // window closes.
    tryOut_.StopTest = true;
    if (tryOut_.Running())
        End_Try_Out();
    QWidget::closeEvent(event);
}

}  // namespace kelvo
