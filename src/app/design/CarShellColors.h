#pragma once
// The drawn car of the tyre and thermal maps: body, glass, tyres and lights
// in fixed colours, the same in every appearance; and the temperature tones'
// fills and the light blue of a cold reading.

#include <QColor>
#include <QGradientStops>

#include "app/design/Colors.h"

namespace qv::design::carshell {

QColor tyreFill();                   // "#171c23"
QColor tyreStroke();                 // "#74808e"
QColor bodyStroke();                 // "#eef2f7" at 0.75
QColor lineInk(double opacity = 1);  // "#171c23": window frames, lines, handles
QColor headlight();                  // "#e7f5ff"
QColor headlightRim();               // "#74889b"
QColor tailLight();                  // "#ff8a85"
QColor tailLightRim();               // "#a42636"
QColor plateFill();                  // "#0b1424" at 0.86: the label plates over the drawing
QGradientStops bodyStops();
QGradientStops glassStops();
Color coldBlue(double opacity = 1);  // "#5aa9ff": a cold reading

}  // namespace qv::design::carshell
