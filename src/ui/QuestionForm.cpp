/*
 * Builds a two-button question dialog whose height follows its wrapped text, and reports the
 * answer once. The constructor sizes the text box first, then places both buttons under it and
 * fixes the window's height. A click, Enter (which clicks GoBack), Escape and the close box all
 * end in Answered, and answered_ makes that signal fire a single time.
 */
#include "ui/QuestionForm.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "ui/Appearance.h"
#include "ui/Artwork.h"
#include "ui/SkinnedButton.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {

namespace {

constexpr int ClientWidth = 460;
// The text's box is at least this high, higher when the text needs it.
constexpr QRect TextBox(32, 34, ClientWidth - 64, 90);
constexpr int ButtonGap = 18;
constexpr int ButtonHeight = 18;

}  // namespace

QuestionForm::QuestionForm(QWidget* owner, const Skin& skin, const QPixmap& picture, const QString& subject,
                           const QString& title, const QString& text, const QString& goOn, const QString& goBack)
    : SkinnedWindow(owner, Kind::Dialog, "Kelvo\u00a0: " + subject, {ClientWidth, 160}, skin)
{
    setWindowIcon(WindowIcon());
    QLabel* heading = Caption(title, {32, 6}, Layout_Font("Tahoma", 9.75, true), palette::Yellow);
    heading->setContentsMargins(0, 3, 0, 0);  // room for the accents of capitals
    heading->adjustSize();

    text_ = new QLabel(text, this);
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    text_->setFont(Layout_Font("Tahoma", 9, true));
    Colour_Label(text_, palette::White);
    textBox_ = TextBox;
    // heightForWidth gives the wrapped text's height at the box's width; for example, text needing
    // 120 pixels makes the box 120 high instead of 90, which pushes the buttons down.
    textBox_.setHeight(std::max(TextBox.height(), text_->heightForWidth(TextBox.width())));
    text_->setGeometry(textBox_);
    // bottom() is top + height - 1, so the + 1 gives the first row under the box; with the 90-high
    // box the buttons sit at 34 + 90 + 18 = 142 and the window is 142 + 18 + 18 = 178 high.
    const int buttonTop = textBox_.bottom() + 1 + ButtonGap;
    setFixedSize(ClientWidth, buttonTop + ButtonHeight + ButtonGap);
    // The canvas takes the window's size at this call, so it has to come after setFixedSize.
    Set_Background(picture, Bgr(palette::Grey));

    SkinnedButtonSet* buttons = Make_Buttons(GoOn, GoBack, ButtonBoard::Kind::Tracked);
    const QFont font = Layout_Font("Tahoma", 9.75, true);
    buttons->Add(GoOn, new SkinnedButton(this, goOn, QRect(32, buttonTop, 196, ButtonHeight), font, 1));
    buttons->Add(GoBack,
                 new SkinnedButton(this, goBack, QRect(ClientWidth - 32 - 150, buttonTop, 150, ButtonHeight), font, 1));
    // Either button answers; only GoOn answers true.
    connect(buttons, &SkinnedButtonSet::Clicked, this, [this](int index) { Answer(index == GoOn); });
    buttons->Reset_Buttons();
    Close_On_Escape();
    Set_Default_Button(GoBack);
    buttons->Button(GoBack)->setFocus();
    Centre_On_Screen();
}

void QuestionForm::Answer(bool goOn)
{
    // close() below runs closeEvent, and setting answered_ before it keeps closeEvent from
    // emitting a second, false answer.
    if (answered_)
        return;
    answered_ = true;
    close();
    emit Answered(goOn);
}

void QuestionForm::closeEvent(QCloseEvent* event)
{
    if (!answered_) {
        answered_ = true;
        emit Answered(false);
    }
    event->accept();
}

void QuestionForm::Paint_Over(QPainter& p)
{
    // The text on a dark veil, readable on the light parts of either skin.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRoundedRect(QRectF(textBox_).adjusted(-12, -8, 12, 8), 6, 6);
}

}  // namespace kelvo
