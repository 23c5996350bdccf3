#include "app/design/CarShellColors.h"

namespace qv::design::carshell {

QColor tyreFill() { return hexColor("#171c23"); }
QColor tyreStroke() { return hexColor("#74808e"); }
QColor bodyStroke() { return hexColor("#eef2f7", 0.75); }
QColor lineInk(double opacity) { return hexColor("#171c23", opacity); }
QColor headlight() { return hexColor("#e7f5ff"); }
QColor headlightRim() { return hexColor("#74889b"); }
QColor tailLight() { return hexColor("#ff8a85"); }
QColor tailLightRim() { return hexColor("#a42636"); }
QColor plateFill() { return hexColor("#0b1424", 0.86); }

QGradientStops bodyStops() {
    return {{0, hexColor("#6e7b8b")},
            {0.18, hexColor("#e4e9ee")},
            {0.42, hexColor("#a5b1bf")},
            {0.7, hexColor("#d7dee6")},
            {1, hexColor("#667382")}};
}

QGradientStops glassStops() { return {{0, hexColor("#101a28")}, {0.5, hexColor("#3c526b")}, {1, hexColor("#121b29")}}; }

Color coldBlue(double opacity) { return hexColor("#5aa9ff", opacity); }

}  // namespace qv::design::carshell
