// A skinned button: a centred caption over a rounded rectangle, in one of
// three looks whose colours come from the current skin. Tab gives it the
// keyboard's focus, shown by a yellow frame inside its border; Space, Enter
// or Return then click it. The mouse gives no focus.
#pragma once

#include <QWidget>
#include <cstdint>

namespace kelvo {

class SkinnedButton : public QWidget {
    Q_OBJECT
public:
    SkinnedButton(QWidget* parent, const QString& caption, const QRect& geometry, const QFont& font, int borderWidth);

    void SetColours(uint32_t text, uint32_t fill, uint32_t border);
    void SetCaption(const QString& caption);
    QString Caption() const { return caption_; }
    uint32_t TextColour() const { return text_; }

signals:
    void Pressed();                    // any mouse button went down on it
    void MovedOver(int mouseButtons);  // left 1, right 2, middle 4
    void Clicked();                    // left button pressed and released on it, or a key

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QString caption_;
    int borderWidth_;
    uint32_t text_ = 0, fill_ = 0, border_ = 0;
};

// Mouse buttons of a Qt event as the move flags (left 1, right 2, middle 4).
int Mouse_Flags(Qt::MouseButtons buttons);

}  // namespace kelvo
