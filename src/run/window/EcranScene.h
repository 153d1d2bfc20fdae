// What the test window shows at one moment, taken from the run: the window
// paints a scene, and repaints only the places where two scenes differ.
#pragma once

#include <QRegion>
#include <array>
#include <string>

#include "common/DrawIndicators.h"
#include "run/Keypad.h"
#include "run/MemoryTasks.h"

namespace kelvo {

class TestRun;

struct EcranScene {
    // The memorisation panel DiodeFrame(0) and its target pattern; a
    // practice run without the pattern shows no pattern and says it is about
    // to begin.
    bool panelVisible = false;
    bool panelPattern = true;
    PatternView target;

    // Rep1, Rep2, Rep3 and the indicator lines; of a practice run, only the
    // indicators of the commands it practises, each with its marks as a test
    // draws them. Indicator 1's mark is the centre of the frame: the bar of
    // the red V under the white caret, where the line lies level. A run of
    // the stick without the pedals so shows the V too, held on its mark.
    bool marksVisible = false;
    bool indicator1 = true, indicator2 = true, indicator3 = true;
    IndicatorLines lines{};

    // The pattern frame on show (1..10), 0 for none.
    int16_t frame = 0;
    PixelPoint framePlace{};
    PatternView frameView;

    std::string number;  // NombreLBL
    bool chronoVisible = false;
    std::string chrono;  // ChronoLBL
    bool label1Visible = false;

    // The answer keypad Clavier.
    bool keypadVisible = false;
    std::string prompt;   // InstrucLBL
    std::string entered;  // ClavierEcran
    std::array<uint32_t, KeypadKeyCount> keyColours{};
};

// The scene of the run as it stands now. Nothing at all is shown once the
// test is over (answered or abandoned): the window is about to close.
EcranScene Scene_Of(TestRun& run);

// The layout pixels whose look differs between two scenes: every element
// that changed, at its old and at its new place.
QRegion Changed_Area(const EcranScene& before, const EcranScene& after);

// The layout pixels an indicator line of width `width` covers, as a band of
// small boxes along it, so that a long slanting line does not dirty the
// whole rectangle it spans.
QRegion Line_Area(const IndicatorLine& line, int width);

}  // namespace kelvo
