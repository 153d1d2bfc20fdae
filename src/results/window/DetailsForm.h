// "Kelvo : Détails du test" ("… de l'entraînement" for a practice run): what
// lies behind a run's figures, opened by the results window's "Détails". Each
// section of the run's details in a frame, with the reaction-time charts
// beside the reaction times; every figure tells, when the pointer rests on
// it, what it measures and which way is better. Escape or "Fermer" closes it;
// it deletes itself when closed.
#pragma once

#include <QStringList>

#include "common/Divers.h"
#include "results/RunDetails.h"
#include "ui/SkinnedWindow.h"

class QLabel;

namespace kelvo {

struct SkinPictures;

class DetailsForm : public SkinnedWindow {
    Q_OBJECT
public:
    // `details` on the looks of `skin`, modal over `owner`.
    DetailsForm(QWidget* owner, const Skin& skin, const SkinPictures& pictures, const RunDetails& details);

    // The figure shown for `label` in the section titled `title`; null when
    // the panel has no such line.
    QLabel* Figure(const QString& title, const QString& label) const;
    // The line that says why a section is left out; null when none is.
    QLabel* Note() const { return note_; }
    // The titles of the sections shown, from the top.
    QStringList Titles() const;

protected:
    void Paint_Over(QPainter& painter) override;

private:
    int Add_Section(const DetailSection& section, int top, const RunDetails& details);

    struct Shown {
        QString title, label;
        QLabel* figure;
    };
    std::vector<Shown> figures_;
    struct Frame {
        QRect box;
        int titleRight;  // the top line leaves a gap for the title up to here
    };
    std::vector<Frame> frames_;
    QStringList titles_;
    QLabel* note_ = nullptr;
};

}  // namespace kelvo
