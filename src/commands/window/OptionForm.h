// "Options": the device and the sensitivity of each command, with a status,
// a help text and a try-out on a small copy of the test display.
//
// The dialog edits its choices (DeviceChoice and SensitivityChoice); the live
// configuration changes only on "Ok" (after the save question) and, for its
// duration, under "Tester". The try-out is driven by a timer, one sample per
// tick, so the window never blocks: its close box stays usable and ends the
// try-out.
//
// A command on a joystick has a "Réglages" button under its list: the axes
// of the joystick that it reads, in a dialog of their own. A joystick plugged
// in or pulled out while the dialog is open shows in the lists at once.
#pragma once

#include <QPointer>

#include "commands/OptionFormTryOut.h"
#include "commands/window/ReglagesForm.h"
#include "common/Divers.h"
#include "settings/CommandSettings.h"
#include "ui/SkinnedWindow.h"

class QComboBox;
class QLabel;
class QMessageBox;
class QPlainTextEdit;
class QScrollBar;
class QTimer;

namespace kelvo {

class OptionScreen;
struct SkinPictures;

class OptionForm : public SkinnedWindow {
    Q_OBJECT
public:
    // Modal over `owner` once shown; deletes itself when closed. It edits the
    // command configuration of `divers`, and tries it out on its indicators.
    OptionForm(QWidget* owner, Divers& divers, InputServices& input, const SkinPictures& pictures);
    ~OptionForm() override;

    // The client area that holds the layout with even margins.
    static constexpr int ClientWidth = 784;
    static constexpr int ClientHeight = 432;

    // Controls by command 1 to 3, for the tests.
    QComboBox* Materiel(int i) const { return materiel_[i]; }
    QScrollBar* SensBAR(int i) const { return sensBAR_[i]; }
    QLabel* SensLBL(int i) const { return sensLBL_[i]; }
    QLabel* ComLBL(int i) const { return comLBL_[i]; }
    QPlainTextEdit* Touches() const { return touches_; }
    OptionScreen* Ecran() const { return ecran_; }
    QLabel* TestLBL() const { return testLBL_; }
    // The save question while "Ok" asks it, else null.
    QMessageBox* Question() const { return question_; }
    // The "Réglages" button of command 1 to 3, and its dialog while open
    // (closed, it lingers until deleted).
    static int ReglagesButton(int i) { return 4 + i; }
    ReglagesForm* Reglages() const { return reglages_; }

    // Refreshes the lists when a joystick came or went; the timer calls it.
    void Watch_Joysticks();

    const CommandChoices& Choices() const { return choices_; }
    bool TryingOut() const { return tryOut_.Running(); }
    // The try-out, with the indicators and the sampling memory its passes move.
    const OptionTryOut& TryOut() const { return tryOut_; }
    // One pass of the try-out; its timer calls it as often as it can.
    void Try_Out_Pass();

signals:
    // "Oui" to the save question, and the settings could not be written: the
    // new configuration holds until the program closes.
    void SettingsNotSaved();

protected:
    void Paint_Over(QPainter& painter) override;
    void closeEvent(QCloseEvent*) override;

private:
    void Build_Layout();
    void Build_Frame_Labels();
    void Build_Command_Controls(int i);
    void Build_Right_Half();
    void Load();

    void Device_Choice(int i);
    void Show_Device(int i);
    void Open_Reglages(int i);
    void Sensitivity_Change(int i);
    void Show_Choices();
    void Button_Click(int index);
    void Par_Defaut();
    void Ask_Save();
    void Apply_Choices(bool save);
    void Start_Try_Out();
    void End_Try_Out();
    void Enable_Editing(bool enabled);

    CommandConfig& config_;
    InputServices& input_;
    const SkinPictures& pictures_;
    uint32_t joystickChanges_ = 0;
    CommandChoices choices_;
    OptionTryOut tryOut_;

    QComboBox* materiel_[4] = {};
    QScrollBar* sensBAR_[4] = {};
    QLabel* sensLBL_[4] = {};
    QLabel* comLBL_[4] = {};
    QPlainTextEdit* touches_ = nullptr;
    OptionScreen* ecran_ = nullptr;
    QLabel* testLBL_ = nullptr;
    QMessageBox* question_ = nullptr;
    QTimer* tryOutTimer_ = nullptr;
    QTimer* joystickTimer_ = nullptr;
    QPointer<ReglagesForm> reglages_;
};

}  // namespace kelvo
