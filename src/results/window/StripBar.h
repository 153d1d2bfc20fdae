// `PictureBAR`: the strip along the bottom of the results window. It shows
// the band of background it lies on, and over it the scrolling text.
#pragma once

#include <QPixmap>
#include <QStaticText>
#include <QWidget>
#include <string>

namespace kelvo {

class ScrollingStrip;

class StripBar : public QWidget {
    Q_OBJECT
public:
    StripBar(QWidget* parent, const ScrollingStrip& strip);

    // The background band it carries (the copy of the window's picture).
    void Set_Band(const QPixmap& band);
    // Width of a text in the strip's font, as the scrolling needs it.
    double Text_Width(const std::string& text) const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    const ScrollingStrip& strip_;
    QPixmap band_;
    // The current text laid out once; scrolling only moves it.
    mutable QStaticText laidOut_;
    mutable std::string laidOutText_;
};

}  // namespace kelvo
