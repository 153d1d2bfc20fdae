// The options dialog's small test screen `Ecran`: a black box drawn in the
// 900 x 668 units of the test window's frame, with the marks of indicator 2
// and 3 and the three indicators where Draw_Indicators puts them.
#pragma once

#include <QWidget>

#include "common/DrawIndicators.h"

namespace kelvo {

class OptionScreen : public QWidget {
    Q_OBJECT
public:
    explicit OptionScreen(QWidget* parent);

    // Moves the indicator lines; repaints only when one of them moved.
    void Show_Lines(const IndicatorLines& lines);
    const IndicatorLines& Lines() const { return lines_; }

    // The screen's own units: 900 x 668 over the whole box.
    static constexpr double ScaleWidth = 900;
    static constexpr double ScaleHeight = 668;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    IndicatorLines lines_{};
};

}  // namespace kelvo
