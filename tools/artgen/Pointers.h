// The two mouse pointers: a pointing hand and an invisible one.
#pragma once

#include <QImage>
#include <QPoint>

namespace artgen {

// 32 x 32, black outline and white fill on transparency, index finger up.
QImage Hand_Pointer();

// Where the hand points: the tip of the index finger.
constexpr QPoint kHandHotSpot(10, 5);

// 32 x 32, fully transparent: hides the pointer over the test screen.
QImage Blank_Pointer();

}  // namespace artgen
