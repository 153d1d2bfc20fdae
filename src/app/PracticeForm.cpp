/*
 * Builds the practice dialog and turns its controls into a RunPlan. The two radio choices split
 * the window: "Parcours" works the level list, built from `memory` with every level past the next
 * one to do disabled, and "Libre" works the task boxes, duration, step, amplitude and pace, first
 * set from `memory.lastFree`. Sync runs whenever the choice or a task box changes: it enables only
 * the chosen side and enables "Commencer" only when Valid_Plan accepts Chosen_Plan(). Start,
 * reached from the button, Enter or an activated row, checks the plan again, closes the dialog and
 * then emits StartRequested.
 */
#include "app/PracticeForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>

#include "common/FrenchNumber.h"
#include "results/LevelJudge.h"
#include "ui/Appearance.h"
#include "ui/Artwork.h"
#include "ui/SkinnedButton.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {

namespace {

// Every geometry below is an absolute position inside this client area.
constexpr QSize ClientSize{560, 430};
// Each choice of the dialog has a letter of its own for Alt.
constexpr std::array<const char*, 6> TaskNames{"&Manche",          "Le&vier",  "Pal&onnier",
                                               "&Forme lumineuse", "&Nombres", "&Sons"};

// The ids handed to Make_Buttons; the Clicked handler tells the two buttons apart by them.
enum Button { StartButton = 1, CloseButton = 2 };

// A disabled control turns light grey instead of white, so the controls Sync disables can be seen
// to be off.
void White_Text(QWidget* w, const QFont& font)
{
    w->setFont(font);
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Bgr(palette::White));
    p.setColor(QPalette::Disabled, QPalette::WindowText, Bgr(palette::LightGrey));
    w->setPalette(p);
    w->setCursor(HandCursor());
}

// Pointers to the six task flags in the order of TaskNames and tasks_, so box i reads and writes
// the same flag. They point into `t` and are only valid while it lives.
std::array<bool*, 6> Tasks_Of(TaskSet& t)
{
    return {&t.stick, &t.lever, &t.pedals, &t.pattern, &t.numbers, &t.tones};
}

}  // namespace

// A passed level shows its best figures even when a last try is also stored. For example, level 3
// with a best gives "3. <name> — réussi (<figures>)". Levels is indexed by the level number
// itself.
QString PracticeForm::Level_Text(int level, const std::optional<LevelBest>& best,
                                 const std::optional<LevelBest>& lastTry)
{
    const QString text = QString("%1. %2 — ").arg(level).arg(Text(Levels[static_cast<size_t>(level)].name));
    if (best)
        return text + "réussi (" + Text(Level_Figures_Text(*best)) + ")";
    if (lastTry)
        return text + "à faire (dernier essai\u00A0: " + Text(Level_Figures_Text(*lastTry)) + ")";
    return text + "à faire";
}

PracticeForm::PracticeForm(QWidget* owner, const Skin& skin, const SkinPictures& pictures, const PracticeMemory& memory)
    : SkinnedWindow(owner, Kind::Dialog, "Entraînement", ClientSize, skin)
{
    Set_Background(pictures.SkinImg2[Skin_Picture()], Bgr(palette::Grey));
    const QFont title = Layout_Font("Tahoma", 9.75, true);
    const QFont label = Layout_Font("Tahoma", 9, true);
    const QFont small = Layout_Font("Tahoma", 8.25, true);

    // Alt+P and Alt+L choose the way from anywhere in the dialog; each other
    // choice has its own letter too.
    parcours_ = new QRadioButton("&Parcours", this);
    parcours_->setGeometry(24, 12, 200, 22);
    libre_ = new QRadioButton("&Libre", this);
    libre_->setGeometry(24, 262, 200, 22);
    // The focus shows as the skinned buttons show it: a yellow frame, here
    // around the choice and its caption.
    for (QRadioButton* r : {parcours_, libre_}) {
        White_Text(r, title);
        // The palette turns the caption yellow after White_Text, and the style sheet below sets
        // the same colour for the text and the focus frame.
        QPalette p = r->palette();
        p.setColor(QPalette::WindowText, Bgr(palette::Yellow));
        r->setPalette(p);
        r->setStyleSheet(QString("QRadioButton { color: %1; border: 2px solid transparent; padding: 0px 4px 0px 2px; }"
                                 "QRadioButton:focus { border-color: %1; }")
                             .arg(Bgr(palette::Yellow).name()));
        // Shrunk to the width its text needs, so the focus frame fits the caption rather than the
        // full 200-pixel box.
        r->resize(r->sizeHint().width(), r->height());
    }
    // The group makes the two choices exclusive. Because of that, a click on "Libre" also toggles
    // parcours_, and that one connection is enough to re-run Sync.
    auto* group = new QButtonGroup(this);
    group->addButton(parcours_);
    group->addButton(libre_);

    levels_ = new QListWidget(this);
    levels_->setGeometry(40, 38, 496, 140);
    levels_->setFont(label);
    // With the focus its frame turns yellow and thicker, the items staying put.
    levels_->setStyleSheet(
        QString("QListWidget { background: rgba(0, 0, 0, 120); color: white;"
                " border: 1px solid %1; padding: 1px; }"
                "QListWidget:focus { border: 2px solid %3; padding: 0px; }"
                "QListWidget::item { padding: 2px; }"
                "QListWidget::item:disabled { color: %2; }"
                "QListWidget::item:selected { background: %1; color: black; }")
            .arg(Bgr(palette::Orange).name(), Bgr(palette::LightGrey).name(), Bgr(palette::Yellow).name()));
    // Rows are numbered from 0 and levels from 1. With next = 3, levels 1 to 3 are enabled and row
    // 2 is selected.
    const int next = Next_Level(memory);
    for (int level = 1; level <= LevelCount; ++level) {
        const auto at = static_cast<size_t>(level);
        auto* item = new QListWidgetItem(Level_Text(level, memory.passed[at], memory.lastTry[at]), levels_);
        // A level opens once the one before it is passed.
        if (level > next)
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
    levels_->setCurrentRow(next - 1);
    // Emitted on a double click or on Enter over a row, even a disabled one; Start rejects
    // disabled rows itself.
    connect(levels_, &QListWidget::itemActivated, this, [this] { Start(); });

    auto* targets = new QLabel(Text(Targets_Text(Levels[1].targets)), this);
    targets->setGeometry(40, 184, 496, 64);
    targets->setWordWrap(true);
    targets->setFont(small);
    Colour_Label(targets, palette::White);
    targets->setText(targets->text() + "\nChaque niveau\u00A0: 90\u00A0s en étapes de 2,0\u00A0s.");

    for (size_t t = 0; t < tasks_.size(); ++t) {
        tasks_[t] = new QCheckBox(TaskNames[t], this);
        // Three boxes to a row. For example, t = 4 ("Nombres") gives x = 40 + 168 = 208 and y =
        // 290 + 24 = 314.
        tasks_[t]->setGeometry(40 + 168 * static_cast<int>(t % 3), 290 + 24 * static_cast<int>(t / 3), 160, 20);
        White_Text(tasks_[t], label);
    }
    QLabel* durationLbl = Caption("&Durée", {40, 346}, label, palette::White);
    duration_ = White_List(this, QRect(40, 364, 100, 22), label);
    durationLbl->setBuddy(duration_);
    // Shows whole minutes while keeping the milliseconds as item data. For example, 300000 shows
    // "5 min".
    for (int32_t ms : PracticeDurationsMs)
        duration_->addItem(QString("%1\u00A0min").arg(ms / 60'000), ms);
    QLabel* stepLbl = Caption("Chaque é&tape", {160, 346}, label, palette::White);
    step_ = White_List(this, QRect(160, 364, 100, 22), label);
    stepLbl->setBuddy(step_);
    // Shows seconds and tenths, dropping any hundredths. For example, 2500 shows "2,5 s".
    for (int32_t ms = MinStepMs; ms <= MaxStepMs; ms += StepChoiceMs)
        step_->addItem(QString("%1,%2\u00A0s").arg(ms / 1000).arg(ms % 1000 / 100), ms);
    QLabel* amplitudeLbl = Caption("&Amplitude", {280, 346}, label, palette::White);
    amplitude_ = new QSpinBox(this);
    amplitudeLbl->setBuddy(amplitude_);
    amplitude_->setGeometry(280, 364, 90, 22);
    amplitude_->setFont(label);
    amplitude_->setRange(MinAmplitude, MaxAmplitude);
    amplitude_->setSingleStep(10);
    amplitude_->setSuffix("\u00A0%");
    adaptive_ = new QCheckBox("&Rythme adaptatif", this);
    adaptive_->setGeometry(390, 364, 160, 22);
    White_Text(adaptive_, label);
    adaptive_->setToolTip(
        "Après chaque étape, la suivante raccourcit de 0,1\u00A0s si tous les indicateurs sont "
        "revenus près de leur repère, et s'allonge de 0,1\u00A0s sinon (de 1 à 3\u00A0s)");

    // findData returns -1 when the saved value is no longer offered, and std::max then falls back
    // to the first item.
    const RunPlan& free = memory.lastFree;
    // A local copy, because `free` is const and Tasks_Of needs flags it can point into.
    TaskSet t = free.tasks;
    const auto on = Tasks_Of(t);
    for (size_t i = 0; i < tasks_.size(); ++i)
        tasks_[i]->setChecked(*on[i]);
    duration_->setCurrentIndex(std::max(0, duration_->findData(free.durationMs)));
    step_->setCurrentIndex(std::max(0, step_->findData(free.stepMs)));
    amplitude_->setValue(free.amplitude);
    adaptive_->setChecked(free.pace == PaceRule::Adaptive);

    SkinnedButtonSet* buttons = Make_Buttons(StartButton, CloseButton);
    buttons->Add(StartButton, new SkinnedButton(this, "Commencer", QRect(336, 400, 97, 20), title, 1));
    buttons->Add(CloseButton, new SkinnedButton(this, "Fermer", QRect(448, 400, 89, 20), title, 1));
    connect(buttons, &SkinnedButtonSet::Clicked, this, [this](int n) {
        if (n == StartButton)
            Start();
        else
            close();
    });
    buttons->Reset_Buttons();
    Close_On_Escape();
    Set_Default_Button(StartButton);

    // Set before the toggled connections, so Sync runs just once, on the next lines, with every
    // control in place.
    parcours_->setChecked(true);
    connect(parcours_, &QRadioButton::toggled, this, &PracticeForm::Sync);
    for (QCheckBox* box : tasks_)
        connect(box, &QCheckBox::toggled, this, &PracticeForm::Sync);
    Sync();
    levels_->setFocus();
    Centre_On_Screen();
}

// The free run's settings on a dark veil, as the levels are: their white
// words read on the light lower half of "Air" as on "Terre".
void PracticeForm::Paint_Over(QPainter& p)
{
    // The veil spans the free-run area, from the task boxes down to the bottom of the duration,
    // step, amplitude and pace controls.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRoundedRect(QRectF(32, 284, 512, 108), 6, 6);
}

// Only the chosen way is worked; a free run needs a task.
void PracticeForm::Sync()
{
    const bool parcours = parcours_->isChecked();
    levels_->setEnabled(parcours);
    for (QWidget* w : std::initializer_list<QWidget*>{duration_, step_, amplitude_, adaptive_})
        w->setEnabled(!parcours);
    for (QCheckBox* box : tasks_)
        box->setEnabled(!parcours);
    // Changing the selected row does not call this, so Start checks the row again on its own.
    Buttons().Button(StartButton)->setEnabled(Valid_Plan(Chosen_Plan()));
}

RunPlan PracticeForm::Chosen_Plan() const
{
    // Rows are numbered from 0, so row 0 is level 1.
    if (parcours_->isChecked())
        return Level_Plan(levels_->currentRow() + 1);
    // Fields not set below keep RunPlan's defaults.
    RunPlan plan;
    const auto on = Tasks_Of(plan.tasks);
    for (size_t i = 0; i < tasks_.size(); ++i)
        *on[i] = tasks_[i]->isChecked();
    plan.durationMs = duration_->currentData().toInt();
    plan.stepMs = step_->currentData().toInt();
    // The spin box's range MinAmplitude..MaxAmplitude bounds the value before the narrowing cast.
    plan.amplitude = static_cast<int16_t>(amplitude_->value());
    plan.pace = adaptive_->isChecked() ? PaceRule::Adaptive : PaceRule::Fixed;
    return plan;
}

void PracticeForm::Start()
{
    const RunPlan plan = Chosen_Plan();
    // Enter and an activated row reach this even while the button is disabled.
    if (!Valid_Plan(plan))
        return;
    if (parcours_->isChecked()) {
        const QListWidgetItem* item = levels_->currentItem();
        // Guards against having no current row, or one whose level is not open yet.
        if (!item || !(item->flags() & Qt::ItemIsEnabled))
            return;
    }
    // Closing first means receivers of StartRequested find the dialog already closed, as the
    // header promises.
    close();
    emit StartRequested(plan);
}

}  // namespace kelvo
