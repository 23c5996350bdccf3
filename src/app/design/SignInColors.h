#pragma once
// The sign-in page's own colours: the night scene with the car, which looks
// the same in every appearance, and the two fills of its form that no other
// page uses.

#include <QColor>

#include "app/design/Colors.h"

namespace qv::design::signin {

struct CarSceneColors {
    QColor skyTop;
    QColor skyBottom;
    QColor glow;  // the platform's cyan, behind the car
    QColor floorRing;

    QColor tyre;
    QColor rimCentre;
    QColor rimMiddle;
    QColor rimEdge;
    QColor spoke;
    QColor hub;

    QColor bodyHighlight;  // the body's paint, top to bottom
    QColor bodyMiddle;
    QColor bodyShade;
    QColor bodyOutline;
    QColor windowTop;
    QColor windowBottom;
    QColor pillar;
    QColor shoulderLine;
    QColor doorCut;
    QColor handle;
    QColor headlight;
    QColor tailLight;
};
const CarSceneColors& carSceneColors();

Color errorFill();  // behind an error message: the red tone at 0.1

}  // namespace qv::design::signin
