/*
 * Builds each part of the helicopter as a path in the helicopter's own units: closed outlines for
 * the filled parts, and open strokes for the skids. Hull merges the four body parts into one
 * outline, while the windows, pod and wing are separate shapes laid over it. Every function builds
 * a new path on each call, so a caller may transform or combine the result freely.
 */
#include "HelicopterShapes.h"

namespace artgen::shapes {

QPainterPath Cabin()
{
    QPainterPath p;
    p.moveTo(42, -8.5);
    p.cubicTo(52, -9.5, 70, -10.5, 80, -10.8);    // roof
    p.cubicTo(86, -11, 90, -10.6, 92.5, -9);      // windscreen top
    p.cubicTo(96.5, -6.5, 99.8, -2.5, 100, 0.8);  // windscreen down to the nose
    p.cubicTo(100.2, 5.5, 96, 9.2, 90, 9.8);      // chin
    p.lineTo(56, 10.5);                           // belly
    p.cubicTo(50, 10.5, 46, 7.5, 42, 3.5);        // rear of the cabin rising to the boom
    p.closeSubpath();
    return p;
}

QPainterPath Tail_Boom()
{
    QPainterPath p;
    p.moveTo(46, -8.6);
    p.cubicTo(30, -7.4, 16, -6.6, 7, -6.4);
    p.lineTo(7, -1.2);
    p.cubicTo(18, -1.0, 32, 0.5, 46, 4.5);
    p.closeSubpath();
    return p;
}

QPainterPath Engine_Cowling()
{
    QPainterPath p;
    p.moveTo(46, -9);
    p.cubicTo(49, -14, 51, -16, 56, -16.2);
    p.lineTo(75, -16.2);
    p.cubicTo(79, -16.2, 82, -13.5, 84, -10.7);
    p.closeSubpath();
    return p;
}

QPainterPath Fin()
{
    QPainterPath p;
    p.moveTo(13, -5.8);
    p.cubicTo(9, -10, 6.5, -17, 5.5, -22.5);
    p.lineTo(1.2, -22.8);
    p.cubicTo(0.6, -16, 0.4, -8, 1.2, -1.6);
    p.lineTo(8, -1.2);
    p.closeSubpath();
    return p;
}

// The parts overlap, cabin and boom on x 42 to 46 and boom and fin on x 7 to 13, so the union is
// one piece; simplified() then merges what is left of the overlapping subpaths into one outline.
QPainterPath Hull()
{
    QPainterPath hull = Cabin().united(Tail_Boom()).united(Engine_Cowling()).united(Fin());
    return hull.simplified();
}

QPainterPath Glazing()
{
    QPainterPath p;
    p.moveTo(80.8, -10.0);
    p.cubicTo(86, -10.2, 89.5, -9.9, 92, -8.4);
    p.cubicTo(95.5, -6.0, 98.2, -3.0, 98.8, -0.6);
    p.lineTo(89.5, -1.0);
    p.cubicTo(86, -1.2, 82.5, -1.8, 80.6, -2.6);
    p.closeSubpath();
    return p;
}

QPainterPath Chin_Window()
{
    QPainterPath p;
    p.moveTo(92, 1.2);
    p.lineTo(98.6, 1.0);
    p.cubicTo(98.2, 3.8, 96.6, 5.6, 94.5, 6.4);
    p.lineTo(92.2, 6.2);
    p.closeSubpath();
    return p;
}

QPainterPath Rocket_Pod()
{
    QPainterPath p;
    // Corner radii of 2 units on a pod 4.6 units high give it almost round ends.
    p.addRoundedRect(QRectF(60.5, 5.2, 15.5, 4.6), 2.0, 2.0);
    return p;
}

QPainterPath Stub_Wing()
{
    QPainterPath p;
    p.moveTo(61, 2.4);
    p.lineTo(74.5, 2.2);
    p.lineTo(76, 3.8);
    p.lineTo(62.5, 4.3);
    p.closeSubpath();
    return p;
}

// Each moveTo starts a new open subpath, so this is three strokes. The first is the tube along y =
// 18.2, curling up to the toe at x 97.5. The other two are cross tubes dropping from the belly to
// the tube.
QPainterPath Skid()
{
    QPainterPath p;
    p.moveTo(52, 18.2);
    p.lineTo(91.5, 18.2);
    p.cubicTo(94.5, 18.2, 96.5, 17, 97.5, 14.5);
    p.moveTo(61, 10.2);
    p.cubicTo(60.5, 13, 59.5, 16, 58.5, 18.2);
    p.moveTo(84, 9.8);
    p.cubicTo(84.8, 13, 85.6, 16, 86.5, 18.2);
    return p;
}

}  // namespace artgen::shapes
