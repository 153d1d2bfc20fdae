// Where the indicator lines go for the current indicator state.
//
// The same drawing exists on the full-screen test window and, 60 px left and
// 80 px up, on the options dialog's small test screen, whose indicator 2 moves
// the other way (up for a positive height).
#pragma once

#include <cstdint>

#include "common/Divers.h"

namespace kelvo {

struct IndicatorLine {
    int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;

    bool operator==(const IndicatorLine&) const = default;
};

struct IndicatorGeometry {
    int16_t CentreX;
    int16_t CentreY;
    bool Indicator2Inverted;  // true on the options screen
};

inline constexpr IndicatorGeometry TestWindowIndicators{548, 416, false};
inline constexpr IndicatorGeometry OptionsScreenIndicators{488, 336, true};

struct IndicatorLines {
    IndicatorLine Indic1;
    IndicatorLine Indic2[4];  // [1..3]: the arrow
    IndicatorLine Indic3[5];  // [1..4]: the bar with its V notch

    bool operator==(const IndicatorLines&) const = default;
};

// The end points of every indicator line, fixed coordinates included, from
// Indic1Tilt, Indic1Height, Indic2Height and Indic3Offset.
IndicatorLines Draw_Indicators(const IndicatorState& indicators, const IndicatorGeometry& geometry);

}  // namespace kelvo
