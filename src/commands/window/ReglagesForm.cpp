/*
 * Implements the axis dialog for one command on one joystick. It edits a copy of the command's
 * `CommandAxes` for X and Y and hands it back only through `Chosen` on "Ok". A timer calls `Tick`,
 * which advances the `JoystickWatch`, feeds its reading to the axis bars and the button lamps, and
 * reacts to connection changes and to the end of a detection. A detection or a calibration
 * reserves `busyQuantity_` for one quantity; while it is set, `Enable_Controls` leaves only the
 * controls that finish or cancel usable. Closing the dialog stops the timer and cancels the watch.
 */
#include "commands/window/ReglagesForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "commands/OptionFormTexts.h"
#include "commands/window/ReglagesGauges.h"
#include "ui/Appearance.h"
#include "ui/Artwork.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {

namespace {

// The quantities edited here; every loop over them skips a quantity whose list `axe_` is null.
constexpr int Quantities[] = {QuantityX, QuantityY};

// The message while a detection runs, `seconds` before it ends.
QString Detection_Text(int seconds)
{
    return QString("Bougez la commande voulue...  %1 s").arg(seconds);
}

}  // namespace

ReglagesForm::ReglagesForm(QWidget* owner, const Skin& skin, const SkinPictures& pictures, InputServices& input,
                           const CommandConfig& config, int command, int16_t device, const CommandAxes& axes)
    : SkinnedWindow(owner, Kind::Dialog, "Réglages", {ClientWidth, ClientHeight}, skin),
      input_(input),
      config_(config),
      command_(command),
      id_(Joystick_Id(device)),
      axes_(axes),
      watch_(input.joysticks, config, id_)
{
    Set_Background(pictures.SkinImg2[Skin_Picture()], Bgr(palette::Grey));
    Build_Layout();
    Close_On_Escape();
    Set_Default_Button(Ok);
    connect(&Buttons(), &SkinnedButtonSet::Clicked, this, &ReglagesForm::Button_Click);
    // `Show_Axes` fills the controls from `axes_`, and `Say({})` shows the white help text.
    Buttons().Reset_Buttons();
    Show_Axes();
    Say({});

    timer_ = new QTimer(this);
    timer_->setInterval(TickMs);
    connect(timer_, &QTimer::timeout, this, &ReglagesForm::Tick);
    timer_->start();
    // This immediate tick shows the connection state and the bars without waiting `TickMs`.
    Tick();
    Centre_On_Screen();
}

ReglagesForm::~ReglagesForm() = default;

void ReglagesForm::Show_Axes()
{
    // -1 marks no bar for a quantity that has no list.
    std::array<int, 2> marked{-1, -1};
    // Travels are cleared and then redrawn only for calibrated settings, so a dropped calibration
    // vanishes from the bars.
    bars_->Clear_Travels();
    for (int q : Quantities) {
        if (!axe_[q])
            continue;
        // For example, X on axis 2 with dead zone 5 and a calibration selects list item 2, puts 5
        // on the bar and draws the travel on bar row 2.
        const AxisSetting& s = axes_.Quantity[static_cast<size_t>(q)];
        marked[static_cast<size_t>(q)] = s.Axis;
        {
            // Blocked so that filling the controls does not call `Axis_Choice`, `Inversion_Change`
            // or `Dead_Zone_Change`.
            const QSignalBlocker quiet(axe_[q]);
            axe_[q]->setCurrentIndex(s.Axis);
        }
        {
            const QSignalBlocker quiet(inverser_[q]);
            inverser_[q]->setChecked(s.Inverted);
        }
        {
            const QSignalBlocker quiet(zoneBAR_[q]);
            zoneBAR_[q]->setValue(s.DeadZone);
        }
        zoneLBL_[q]->setText(Text(Dead_Zone_Text(s.DeadZone)));
        courseLBL_[q]->setText(Text(Travel_Text(s)));
        if (s.Calibrated())
            bars_->Show_Travel(s.Axis, AxisTravel{s.TravelMin, s.TravelMax});
    }
    bars_->Set_Marked(marked);
}

void ReglagesForm::Axis_Choice(int quantity)
{
    AxisSetting& s = axes_.Quantity[static_cast<size_t>(quantity)];
    // `currentIndex` is -1 for an empty list; `max` turns that into axis 0.
    const auto axis = static_cast<int16_t>(std::max(0, axe_[quantity]->currentIndex()));
    // Choosing the same axis again keeps its recorded travel.
    if (axis == s.Axis)
        return;
    // A travel recorded on another axis means nothing for this one.
    s = {axis, s.Inverted, s.DeadZone};
    // Redraws the bars so the dropped travel no longer shows.
    Show_Axes();
}

void ReglagesForm::Inversion_Change(int quantity)
{
    // The checkbox already shows the new state, so nothing is redrawn.
    axes_.Quantity[static_cast<size_t>(quantity)].Inverted = inverser_[quantity]->isChecked();
}

void ReglagesForm::Dead_Zone_Change(int quantity)
{
    const int value = zoneBAR_[quantity]->value();
    axes_.Quantity[static_cast<size_t>(quantity)].DeadZone = static_cast<int16_t>(value);
    zoneLBL_[quantity]->setText(Text(Dead_Zone_Text(value)));
}

void ReglagesForm::Tick()
{
    // The clock is read once per tick, so the watch and the countdown use the same `now`.
    const uint32_t now = input_.clock.GetTickCount();
    const JoystickWatch::Event event = watch_.Tick(now);
    const bool connected = watch_.Connected();
    // A null reading and `nullopt` clear the bars and the lamps while the joystick is absent.
    bars_->Show(connected ? &watch_.Reading() : nullptr);
    lamps_->Show(connected ? std::optional<uint32_t>(watch_.Reading().dwButtons) : std::nullopt);
    // During a calibration the bar shows the travel seen so far, tick by tick.
    if (watch_.Calibrating())
        bars_->Show_Travel(watch_.Calibrated_Axis(), watch_.Travel_Seen());

    // This runs only when the connection state flips. Passing 0 on connect asks for no more axes
    // than the bars already have.
    if (connected != connected_) {
        connected_ = connected;
        if (connected)
            Take_Capabilities(0);
        Enable_Controls();
        Say(connected ? QString()
                      : "La manette n'est pas connectée\u00a0: branchez-la pour voir ses axes et ses boutons.");
    }
    // An ended detection replaces the countdown message with its result.
    if (event == JoystickWatch::Event::DetectionEnded)
        Detection_Ended();
    else if (watch_.Detecting())
        Say(Detection_Text(watch_.Detection_Seconds_Left(now)));
}

// The joystick as it reports itself now: a joystick the dialog opened
// without (one never seen shows two axes and no button) may have more axes
// and buttons, and their names. The lists, the bars and the lamps grow to
// every axis and button it has, and to at least `axes` axes; they never
// shrink, so that a choice made stays in the list.
void ReglagesForm::Take_Capabilities(int axes)
{
    // A failed query leaves a zeroed caps: no name is shown and no lamp is added.
    JOYCAPSEX caps;
    if (input_.joysticks.joyGetDevCapsEx(id_, caps) != JOYERR_NOERROR)
        caps = {};
    if (caps.szPname[0])
        Show_Name(caps);
    // The lamp count only grows and is capped at `MaxLamps`.
    lamps_->Set_Count(
        std::max(lamps_->Count(), static_cast<int>(std::min<uint32_t>(caps.wNumButtons, ButtonLamps::MaxLamps))));

    // For example, with 2 bar rows, a detected axis 4 makes `Detection_Ended` ask for 5 entries.
    const std::vector<QString> entries = Axis_Entries(caps, std::max(axes, bars_->Rows()));
    // Unchanged labels leave the lists untouched.
    if (entries == bars_->Labels())
        return;
    bars_->Set_Labels(entries);
    for (int q : Quantities) {
        if (!axe_[q])
            continue;
        const QSignalBlocker quiet(axe_[q]);
        // Existing items are renamed and missing ones appended; no item is removed.
        for (int a = 0; a < static_cast<int>(entries.size()); ++a) {
            if (a < axe_[q]->count())
                axe_[q]->setItemText(a, entries[static_cast<size_t>(a)]);
            else
                axe_[q]->addItem(entries[static_cast<size_t>(a)]);
        }
    }
}

void ReglagesForm::Button_Click(int index)
{
    switch (index) {
    case ParDefaut:
        // The defaults replace only this dialog's copy; nothing leaves it before "Ok".
        axes_ = {};
        Show_Axes();
        Say({});
        break;
    case Ok:
        // Emitted before closing, so the options dialog stores the axes while this dialog still
        // exists.
        emit Chosen(axes_);
        close();
        break;
    case Annuler:
        close();
        break;
    case DetecterX:
    case DetecterY:
        Detect(index == DetecterX ? QuantityX : QuantityY);
        break;
    case CalibrerX:
    case CalibrerY:
        Calibrate(index == CalibrerX ? QuantityX : QuantityY);
        break;
    default:
        break;
    }
}

void ReglagesForm::Detect(int quantity)
{
    // Needs a joystick and allows one detection or calibration at a time.
    if (!connected_ || busyQuantity_ >= 0)
        return;
    busyQuantity_ = quantity;
    const uint32_t now = input_.clock.GetTickCount();
    watch_.Start_Detection(now);
    Enable_Controls();
    Say(Detection_Text(watch_.Detection_Seconds_Left(now)));
}

void ReglagesForm::Detection_Ended()
{
    const int quantity = busyQuantity_;
    busyQuantity_ = -1;
    Enable_Controls();
    const std::optional<int> axis = watch_.Detected_Axis();
    // A detection with no axis, or with no quantity reserved, reports that nothing moved enough.
    if (!axis || quantity < 0) {
        Say("Aucune commande n'a assez bougé\u00a0: recommencez en la menant franchement d'un côté à l'autre.");
        return;
    }
    // The list is grown first when the detected axis lies past its last item.
    if (*axis >= axe_[quantity]->count())
        Take_Capabilities(*axis + 1);
    // This signal is not blocked, so `Axis_Choice` updates `axes_` and drops any old travel.
    axe_[quantity]->setCurrentIndex(*axis);  // as if chosen in the list
    Say(axe_[quantity]->currentText() + " retenu.");
}

void ReglagesForm::Calibrate(int quantity)
{
    AxisSetting& s = axes_.Quantity[static_cast<size_t>(quantity)];
    SkinnedButton* button = Buttons().Button(Calibrer(quantity));
    // The same button starts and finishes a calibration. While one runs, only the busy quantity's
    // "Calibrer" is enabled, so the click comes from that quantity.
    if (watch_.Calibrating()) {
        const std::optional<AxisTravel> travel = watch_.Finish_Calibration();
        busyQuantity_ = -1;
        button->SetCaption("Calibrer");
        Enable_Controls();
        // With no travel, the setting keeps its previous travel, if it had one.
        if (travel) {
            s.TravelMin = travel->min;
            s.TravelMax = travel->max;
            Say("Course enregistrée\u00a0: ses deux bouts comptent désormais comme les butées.");
        } else {
            Say("Course trop courte\u00a0: la calibration n'est pas retenue.");
        }
        Show_Axes();
        return;
    }
    if (!connected_ || busyQuantity_ >= 0)
        return;
    busyQuantity_ = quantity;
    // The calibration is for the axis currently chosen for this quantity.
    watch_.Start_Calibration(s.Axis);
    button->SetCaption("Terminer");
    Enable_Controls();
    Say("Amenez la commande à ses deux butées, plusieurs fois, puis cliquez sur « Terminer ».");
}

// While a detection or a calibration runs only "Terminer" and "Annuler"
// work; without a joystick there is nothing to detect or calibrate.
void ReglagesForm::Enable_Controls()
{
    // Editing is allowed only while no detection or calibration holds `busyQuantity_`.
    const bool editing = busyQuantity_ < 0;
    for (int q : Quantities) {
        if (!axe_[q])
            continue;
        axe_[q]->setEnabled(editing);
        inverser_[q]->setEnabled(editing);
        zoneBAR_[q]->setEnabled(editing);
        Buttons().Set_Enabled(Detecter(q), editing && connected_);
        Buttons().Set_Enabled(Calibrer(q), (editing && connected_) || (watch_.Calibrating() && q == busyQuantity_));
    }
    // "Annuler" is never disabled, so the dialog can always be left.
    Buttons().Set_Enabled(ParDefaut, editing);
    Buttons().Set_Enabled(Ok, editing);
}

// A message in yellow; without one, how to go about it in white.
void ReglagesForm::Say(const QString& text)
{
    // An empty text shows the help in white; any other message shows in yellow.
    Colour_Label(messageLBL_, text.isEmpty() ? palette::White : palette::Yellow);
    messageLBL_->setText(text.isEmpty()
                             ? "Bougez la commande\u00a0: sa barre s'anime à gauche. « Détecter » choisit "
                               "l'axe que vous bougez le plus\u00a0; « Calibrer » enregistre sa course réelle."
                             : text);
}

void ReglagesForm::closeEvent(QCloseEvent* event)
{
    // The timer stops and the watch is cancelled so no `Tick` runs after closing and any detection
    // or calibration in progress is dropped.
    timer_->stop();
    watch_.Cancel();
    QWidget::closeEvent(event);
}

}  // namespace kelvo
