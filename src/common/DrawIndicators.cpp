#include "common/DrawIndicators.h"

#include <cmath>

namespace kelvo {

namespace {

// Int(): rounds down, kept in 16 bits.
int16_t Int(double v)
{
    return static_cast<int16_t>(std::floor(v));
}

int16_t Sum(int a, int b)
{
    return static_cast<int16_t>(a + b);
}

}  // namespace

IndicatorLines Draw_Indicators(const IndicatorState& indicators, const IndicatorGeometry& g)
{
    const float t = indicators.Indic1Tilt;
    const float h1 = indicators.Indic1Height;
    const int cx = g.CentreX;
    const int cy = g.CentreY;
    IndicatorLines out;

    // Indicator 1 keeps a length of about 600 whatever its slope.
    const int16_t b = Int(300.0 / std::sqrt(static_cast<double>(t * t + 1.0f)));
    const int16_t d = Int(static_cast<float>(b) * t + 3.0f * h1);
    const int16_t e = Int(6.0f * h1 - static_cast<float>(d));
    out.Indic1 = {Sum(cx, -b), Sum(cy, e), Sum(cx, b), Sum(cy, d)};

    // Indicator 2: a triangle pointing left, moving by 3 px per whole unit.
    const int f = (g.Indicator2Inverted ? -3 : 3) * Int(indicators.Indic2Height);
    const int16_t left = Sum(cx, -475);
    const int16_t right = Sum(cx, -414);
    out.Indic2[1] = {left, Sum(cy, -2 + f), right, Sum(cy, -29 + f)};
    out.Indic2[2] = {left, Sum(cy, f), right, Sum(cy, 27 + f)};
    out.Indic2[3] = {right, Sum(cy, 27 + f), right, Sum(cy, -29 + f)};

    // Indicator 3: a flat bar with a V notch 30 deep, moving by 3 px per whole unit.
    const int gx = 3 * Int(indicators.Indic3Offset);
    const int16_t top = static_cast<int16_t>(cy);
    const int16_t bottom = Sum(cy, 30);
    out.Indic3[1] = {Sum(cx, -80 + gx), top, Sum(cx, -30 + gx), top};
    out.Indic3[2] = {Sum(cx, 30 + gx), top, Sum(cx, 80 + gx), top};
    out.Indic3[3] = {out.Indic3[1].X2, top, Sum(cx, gx), bottom};
    out.Indic3[4] = {Sum(cx, gx), bottom, out.Indic3[2].X1, top};
    return out;
}

}  // namespace kelvo
