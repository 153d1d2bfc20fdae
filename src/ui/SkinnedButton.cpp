/*
 * Draws a rounded button in three colours set from outside and turns input into three signals.
 * Pressed comes on any press, MovedOver comes on every move with the held buttons as flags (mouse
 * tracking also sends moves with none held), and Clicked comes on a left release inside the button
 * or on a plain Space, Enter or Return. It keeps no look of its own: whoever calls SetColours
 * decides it.
 */
#include "ui/SkinnedButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "ui/Appearance.h"
#include "ui/Artwork.h"
#include "ui/ButtonBoard.h"

namespace kelvo {

namespace {

// The focus frame: the titles' yellow, two pixels wide, one pixel inside the
// border. It stands out on the blue and the green faces alike.
constexpr uint32_t FocusColour = palette::Yellow;
constexpr int FocusWidth = 2;
constexpr int FocusGap = 1;

bool Is_Press_Key(const QKeyEvent* e)
{
    const int key = e->key();
    // Keypad Enter carries the keypad modifier, so that bit is masked out; any other modifier,
    // such as Shift+Space, leaves the key to the parent.
    return (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
           (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

int Mouse_Flags(Qt::MouseButtons buttons)
{
    int flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= LeftButtonFlag;
    if (buttons & Qt::RightButton)
        flags |= RightButtonFlag;
    if (buttons & Qt::MiddleButton)
        flags |= MiddleButtonFlag;
    return flags;
}

SkinnedButton::SkinnedButton(QWidget* parent, const QString& caption, const QRect& geometry, const QFont& font,
                             int borderWidth)
    : QWidget(parent), caption_(caption), borderWidth_(borderWidth)
{
    setGeometry(geometry);
    setFont(font);
    setCursor(HandCursor());
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    // Until the window applies its skin: the "Air" rest look.
    SetColours(0xFBCC8C, 0xE6A544, 0xA87E02);
}

void SkinnedButton::SetColours(uint32_t text, uint32_t fill, uint32_t border)
{
    // Unchanged colours skip the repaint; Show_Looks sets every button's colours on each board
    // change.
    if (text == text_ && fill == fill_ && border == border_)
        return;
    text_ = text;
    fill_ = fill;
    border_ = border;
    update();
}

void SkinnedButton::SetCaption(const QString& caption)
{
    caption_ = caption;
    update();
}

void SkinnedButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the path, so insetting by half the border keeps the whole stroke
    // inside the widget; with a border of 1 the inset is 0.5.
    const qreal inset = borderWidth_ / 2.0;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // For an 18-by-196 button with a border of 1, the box is 17 high and the radius is 17 / 3.5,
    // about 4.86.
    const qreal radius = std::min(box.height(), box.width()) / 3.5;
    p.setPen(QPen(Bgr(border_), borderWidth_));
    p.setBrush(Bgr(fill_));
    p.drawRoundedRect(box, radius, radius);
    p.setPen(Bgr(text_));
    p.drawText(rect(), Qt::AlignCenter, caption_);
    if (hasFocus()) {
        // The pen is centred on whole pixels so that the straight sides stay
        // sharp.
        const qreal centre = borderWidth_ + FocusGap + FocusWidth / 2.0;
        const QRectF frame = QRectF(rect()).adjusted(centre, centre, -centre, -centre);
        // The focus frame's radius shrinks by its distance inside the border's path so that the
        // two curves stay concentric; with a border of 1, centre is 1 + 1 + 1 = 3 and the radius
        // is 4.86 - 2.5, about 2.36.
        const qreal frameRadius = std::max(0.0, radius - (centre - inset));
        p.setPen(QPen(Bgr(FocusColour), FocusWidth));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(frame, frameRadius, frameRadius);
    }
}

void SkinnedButton::keyPressEvent(QKeyEvent* e)
{
    // Auto-repeat is ignored, so a held key clicks once.
    if (!Is_Press_Key(e) || e->isAutoRepeat()) {
        QWidget::keyPressEvent(e);
        return;
    }
    emit Clicked();
}

void SkinnedButton::focusInEvent(QFocusEvent* e)
{
    // Repaints to draw the focus frame; focusOutEvent repaints to remove it.
    update();
    QWidget::focusInEvent(e);
}

void SkinnedButton::focusOutEvent(QFocusEvent* e)
{
    update();
    QWidget::focusOutEvent(e);
}

void SkinnedButton::mousePressEvent(QMouseEvent*)
{
    emit Pressed();
}

void SkinnedButton::mouseMoveEvent(QMouseEvent* e)
{
    emit MovedOver(Mouse_Flags(e->buttons()));
}

void SkinnedButton::mouseReleaseEvent(QMouseEvent* e)
{
    // A release after the pointer has been dragged off the button does not click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit Clicked();
}

}  // namespace kelvo
