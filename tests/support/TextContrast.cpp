/*
 * Measures how text stands out on screen. A widget's area is grabbed from its window twice, with
 * its text and with the text cleared, and every pixel that differs counts as text. Each such
 * pixel's background colour is rated against the widget's ink by the WCAG contrast ratio.
 * Texts_Below runs this over a window's widgets and lists those that fall short.
 */
#include "support/TextContrast.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/Appearance.h"
#include "ui/SkinnedButton.h"

namespace testing_support {

namespace {

double Linear(double channel)
{
    const double c = channel / 255.0;
    // Turns an sRGB channel of 0..255 into linear light: straight up to 0.04045, a 2.4 power
    // above.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The area of `widget` as its window shows it.
QImage Grab_In_Window(QWidget* widget)
{
    QWidget* window = widget->window();
    const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
    // Grabbing from the window keeps what parent widgets paint behind the widget. RGB32 lets
    // pixels be compared as plain QRgb values.
    return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

double Relative_Luminance(QColor colour)
{
    return 0.2126 * Linear(colour.red()) + 0.7152 * Linear(colour.green()) + 0.0722 * Linear(colour.blue());
}

double Contrast_Ratio(QColor a, QColor b)
{
    const double la = Relative_Luminance(a);
    const double lb = Relative_Luminance(b);
    // White on black gives (1 + 0.05) / (0 + 0.05) = 21; equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TextContrast Text_Contrast(const QImage& withText, const QImage& behind, QColor ink)
{
    const QImage a = withText.convertToFormat(QImage::Format_RGB32);
    const QImage b = behind.convertToFormat(QImage::Format_RGB32);
    // Only the area both images share is compared.
    const int width = std::min(a.width(), b.width());
    const int height = std::min(a.height(), b.height());
    std::vector<double> ratios;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb under = b.pixel(x, y);
            if (a.pixel(x, y) != under)
                ratios.push_back(Contrast_Ratio(ink, QColor(under)));
        }
    if (ratios.empty())
        return {};
    std::sort(ratios.begin(), ratios.end());
    // low is the tenth-percentile ratio: with 25 text pixels it is ratios[2], the third lowest.
    // With no differing pixel the result is all zeros.
    return {ratios.front(), ratios[ratios.size() / 10], static_cast<int>(ratios.size()), ink};
}

TextContrast Widget_Text_Contrast(QWidget* widget)
{
    QColor ink;
    QImage withText;
    QImage behind;
    if (auto* button = qobject_cast<kelvo::SkinnedButton*>(widget)) {
        const QString caption = button->Caption();
        ink = kelvo::Bgr(button->TextColour());
        withText = Grab_In_Window(button);
        // The caption is cleared for the second grab and then put back, so the widget ends as it
        // began.
        button->SetCaption(QString());
        behind = Grab_In_Window(button);
        button->SetCaption(caption);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        const QString text = label->text();
        ink = label->palette().color(label->foregroundRole());
        withText = Grab_In_Window(label);
        label->setText(QString());
        behind = Grab_In_Window(label);
        label->setText(text);
    } else if (auto* box = qobject_cast<QAbstractButton*>(widget)) {
        const QString text = box->text();
        ink = box->palette().color(box->foregroundRole());
        withText = Grab_In_Window(box);
        box->setText(QString());
        behind = Grab_In_Window(box);
        box->setText(text);
    } else {
        return {};
    }
    return Text_Contrast(withText, behind, ink);
}

QStringList Texts_Below(QWidget* window, double least)
{
    QStringList below;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Hidden or disabled widgets are skipped, as are those that belong to a window of their
        // own.
        if (!widget->isVisibleTo(window) || !widget->isEnabled() || widget->window() != window)
            continue;
        QString text;
        if (auto* button = qobject_cast<kelvo::SkinnedButton*>(widget))
            text = button->Caption();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* box = qobject_cast<QAbstractButton*>(widget))
            text = box->text();
        if (text.trimmed().isEmpty())
            continue;
        const TextContrast contrast = Widget_Text_Contrast(widget);
        // pixels > 0 keeps off the list any text that drew nothing, whose low would be 0.
        if (contrast.pixels > 0 && contrast.low < least)
            below << QString("%1: %2 (worst %3, %4)")
                         .arg(text.left(40))
                         .arg(contrast.low, 0, 'f', 2)
                         .arg(contrast.worst, 0, 'f', 2)
                         .arg(contrast.ink.name());
    }
    return below;
}

}  // namespace testing_support
