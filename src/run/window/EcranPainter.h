// Paints a scene of the test window in layout pixels (1024 x 768), through
// whatever transform the painter carries.
#pragma once

#include <QRectF>

class QPainter;

namespace kelvo {

struct EcranScene;

// Draws every element of `scene` that meets `area` (layout pixels) over a
// background that the caller has already made black there.
void Paint_Scene(QPainter& painter, const EcranScene& scene, const QRectF& area);

}  // namespace kelvo
