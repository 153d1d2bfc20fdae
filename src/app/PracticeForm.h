// "Entraînement": the practice dialog, modal over the menu. "Parcours" lists
// the six levels, each "réussi" with its best figures or "à faire" with its
// last attempt's, and starts
// the first not passed yet (or an earlier one, to do again); "Libre" sets up a
// run of any tasks, length, step and amplitude, at a fixed or an adaptive
// pace, from the last free run's settings. The keyboard does it all: Tab
// between the controls, the arrows in the lists, Enter to start, Escape to
// close.
#pragma once

#include <array>

#include "common/Parcours.h"
#include "common/RunPlan.h"
#include "ui/SkinnedWindow.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QRadioButton;
class QSpinBox;

namespace kelvo {

struct SkinPictures;

class PracticeForm : public SkinnedWindow {
    Q_OBJECT
public:
    // Over `owner`, showing what `memory` remembers; deletes itself when closed.
    PracticeForm(QWidget* owner, const Skin& skin, const SkinPictures& pictures, const PracticeMemory& memory);

    // The run the dialog would start now.
    RunPlan Chosen_Plan() const;

    QRadioButton* ParcoursChoice() const { return parcours_; }
    QRadioButton* LibreChoice() const { return libre_; }
    QListWidget* LevelList() const { return levels_; }
    QCheckBox* TaskBox(int task) const { return tasks_[static_cast<size_t>(task)]; }  // 0..5
    QComboBox* DurationList() const { return duration_; }
    QComboBox* StepList() const { return step_; }
    QSpinBox* AmplitudeBox() const { return amplitude_; }
    QCheckBox* AdaptiveBox() const { return adaptive_; }

    // The text of level `level` in the list: passed with its `best` figures,
    // or to do, with the figures of its `lastTry` when there was one.
    static QString Level_Text(int level, const std::optional<LevelBest>& best,
                              const std::optional<LevelBest>& lastTry = {});

signals:
    // "Commencer": the dialog has closed; the run of `plan` is to start.
    void StartRequested(const RunPlan& plan);

protected:
    void Paint_Over(QPainter& painter) override;

private:
    void Start();
    void Sync();

    QRadioButton* parcours_;
    QRadioButton* libre_;
    QListWidget* levels_;
    std::array<QCheckBox*, 6> tasks_{};
    QComboBox* duration_;
    QComboBox* step_;
    QSpinBox* amplitude_;
    QCheckBox* adaptive_;
};

}  // namespace kelvo
