// A question in Kelvo's look: a title, a text and two skinned buttons, the
// first to go on, the second to go back. Escape, the close box and Enter
// answer as the second does. Modal over its owner; it deletes itself once
// answered.
#pragma once

#include "common/Divers.h"
#include "ui/SkinnedWindow.h"

class QLabel;

namespace kelvo {

class QuestionForm : public SkinnedWindow {
    Q_OBJECT
public:
    enum Button { GoOn = 1, GoBack = 2 };

    // "Kelvo : " + `subject` in the title bar, `title` over the text.
    QuestionForm(QWidget* owner, const Skin& skin, const QPixmap& picture, const QString& subject, const QString& title,
                 const QString& text, const QString& goOn, const QString& goBack);

    QLabel* TextLBL() const { return text_; }

signals:
    // Once: true for the first button, false for any other way out.
    void Answered(bool goOn);

protected:
    void Paint_Over(QPainter& painter) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Answer(bool goOn);

    QLabel* text_ = nullptr;
    QRect textBox_;
    bool answered_ = false;
};

}  // namespace kelvo
