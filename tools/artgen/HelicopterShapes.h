// The outlines of the helicopter's parts, in its own units (see Helicopter.h).
#pragma once

#include <QPainterPath>
#include <QPointF>

namespace artgen::shapes {

inline const QPointF kHub(63, -20.5);
constexpr double kRotorRadius = 58;
constexpr double kRotorTilt = 4.2;  // half-height of the rotor disc seen almost edge-on
inline const QPointF kTailHub(5, -12.5);
constexpr double kTailRotorRadius = 8;

QPainterPath Cabin();  // cockpit, cabin and nose
QPainterPath Tail_Boom();
QPainterPath Engine_Cowling();  // the hump on the roof
QPainterPath Fin();             // vertical fin carrying the tail rotor
QPainterPath Hull();            // the four above as one outline
QPainterPath Glazing();         // cockpit side window
QPainterPath Chin_Window();
QPainterPath Rocket_Pod();
QPainterPath Stub_Wing();
QPainterPath Skid();  // tube, toe and cross tubes, to be stroked

}  // namespace artgen::shapes
