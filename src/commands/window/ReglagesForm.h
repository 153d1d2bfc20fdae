// "Réglages": for a command on a joystick, which axis steers each of its
// quantities, inversion, dead zone and calibration, beside a live bar for
// every axis and a lamp for every button of the joystick.
//
// Modal over the options dialog; it deletes itself when closed. It edits a
// copy of the command's axis settings and hands it back with Chosen() on
// "Ok"; nothing else changes anywhere. A timer reads the joystick every TickMs
// and drives the detection of the axis the candidate moves ("Détecter") and
// the calibration ("Calibrer", then "Terminer"); nothing blocks.
#pragma once

#include <vector>

#include "commands/JoystickWatch.h"
#include "common/Divers.h"
#include "ui/SkinnedWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QScrollBar;
class QTimer;

namespace kelvo {

class AxisBars;
class ButtonLamps;
class SkinnedButton;
struct SkinPictures;

class ReglagesForm : public SkinnedWindow {
    Q_OBJECT
public:
    // The settings `axes` of command `command` (1 to 3), whose device is
    // joystick code `device` (3 to 6); the axes' ranges and count come from
    // `config`'s joystick tables, the time from `clock`.
    ReglagesForm(QWidget* owner, const Skin& skin, const SkinPictures& pictures, InputServices& input,
                 const CommandConfig& config, int command, int16_t device, const CommandAxes& axes);
    ~ReglagesForm() override;

    static constexpr int ClientWidth = 560;
    static constexpr int ClientHeight = 420;
    static constexpr int TickMs = 20;

    // The buttons of Buttons().
    enum Button { ParDefaut = 1, Ok, Annuler, DetecterX, CalibrerX, DetecterY, CalibrerY };
    static Button Detecter(int quantity) { return quantity == QuantityX ? DetecterX : DetecterY; }
    static Button Calibrer(int quantity) { return quantity == QuantityX ? CalibrerX : CalibrerY; }

    // The controls of quantity QuantityX or QuantityY; null for a quantity
    // the command does not steer.
    QComboBox* AxeLST(int quantity) const { return axe_[quantity]; }
    QCheckBox* InverserCHK(int quantity) const { return inverser_[quantity]; }
    QScrollBar* ZoneBAR(int quantity) const { return zoneBAR_[quantity]; }
    QLabel* ZoneLBL(int quantity) const { return zoneLBL_[quantity]; }
    QLabel* CourseLBL(int quantity) const { return courseLBL_[quantity]; }
    QLabel* ManetteLBL() const { return manetteLBL_; }
    QLabel* MessageLBL() const { return messageLBL_; }
    AxisBars* Bars() const { return bars_; }
    ButtonLamps* Lamps() const { return lamps_; }

    // The settings as the dialog shows them.
    const CommandAxes& Axes() const { return axes_; }
    // One tick of the timer: reads the joystick and shows it.
    void Tick();

signals:
    void Chosen(const kelvo::CommandAxes& axes);

protected:
    void Paint_Over(QPainter& painter) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Build_Layout();
    void Build_Joystick_View(const JOYCAPSEX& caps, const std::vector<QString>& axisEntries);
    int Build_Quantity(int quantity, int top, const std::vector<QString>& axisEntries);
    void Show_Name(const JOYCAPSEX& caps);
    static std::vector<QString> Axis_Entries(const JOYCAPSEX& caps, int count);
    void Take_Capabilities(int axes);

    void Show_Axes();
    void Axis_Choice(int quantity);
    void Inversion_Change(int quantity);
    void Dead_Zone_Change(int quantity);
    void Button_Click(int index);
    void Detect(int quantity);
    void Detection_Ended();
    void Calibrate(int quantity);
    void Enable_Controls();
    void Say(const QString& text);

    InputServices& input_;
    const CommandConfig& config_;
    const int command_;
    const unsigned id_;
    CommandAxes axes_;
    JoystickWatch watch_;
    int busyQuantity_ = -1;  // the quantity detecting or calibrating

    QComboBox* axe_[2] = {};
    QCheckBox* inverser_[2] = {};
    QScrollBar* zoneBAR_[2] = {};
    QLabel* zoneLBL_[2] = {};
    QLabel* courseLBL_[2] = {};
    QLabel* manetteLBL_ = nullptr;
    QLabel* messageLBL_ = nullptr;
    AxisBars* bars_ = nullptr;
    ButtonLamps* lamps_ = nullptr;
    QTimer* timer_ = nullptr;
    bool connected_ = true;  // as the last tick found the joystick
};

}  // namespace kelvo
