// How well a text stands out from what lies behind it, measured on the
// pixels of a window as it shows, by the WCAG 2 contrast ratio: from 1 (the
// same luminance) to 21 (black on white); 4.5 is the least for a text of
// normal size to read well.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

class QWidget;

namespace testing_support {

// The relative luminance of a colour of the sRGB screen, 0 (black) to 1 (white).
double Relative_Luminance(QColor colour);

// The contrast ratio of two colours, whichever is the lighter: 1 to 21.
double Contrast_Ratio(QColor a, QColor b);

// The text of one widget against its background.
// A frame's line one or two pixels wide that crosses a title does not hide
// it; a background too light or too dark under a tenth of the text does: a
// text reads well when `low` reaches the least ratio.
struct TextContrast {
    double worst = 0;  // the lowest ratio between the ink and a pixel behind the text
    double low = 0;    // the ratio that nine in ten of those pixels reach at least
    int pixels = 0;    // the pixels the text covers; 0 when it drew nothing
    QColor ink;        // the text's colour
};

// `ink` against each pixel of `behind` that the text covers: a pixel where
// `withText`, the same area with the text drawn, differs from `behind`.
TextContrast Text_Contrast(const QImage& withText, const QImage& behind, QColor ink);

// The text of `widget` (a skinned button's caption, a label's, a check box's
// or a radio button's text) against what its window shows behind it: the
// window is grabbed with the text and again with the text taken away, and the
// text's colour is the widget's own.
TextContrast Widget_Text_Contrast(QWidget* widget);

// The visible, enabled texts of `window` (skinned buttons, labels, check
// boxes, radio buttons) whose `low` contrast is below `least`, one line each:
// "Fermer: 1.56 (worst 1.40, #8ccbfb)". Empty when all read well.
QStringList Texts_Below(QWidget* window, double least = 4.5);

}  // namespace testing_support
