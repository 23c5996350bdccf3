#include "app/design/SignInColors.h"

#include "app/design/Palette.h"

namespace qv::design::signin {

const CarSceneColors& carSceneColors() {
    static const CarSceneColors colors{
        .skyTop = QColor::fromRgbF(0.04f, 0.10f, 0.20f),
        .skyBottom = QColor::fromRgbF(0.10f, 0.23f, 0.37f),
        .glow = QColor::fromRgbF(0.196f, 0.678f, 0.902f),
        .floorRing = pureWhite(int(0.14 * 255)),
        .tyre = QColor("#0d0f12"),
        .rimCentre = QColor("#c9d1db"),
        .rimMiddle = QColor("#7d8794"),
        .rimEdge = QColor("#3a414b"),
        .spoke = QColor("#2a3038"),
        .hub = QColor("#1d2229"),
        .bodyHighlight = QColor("#f4f7fb"),
        .bodyMiddle = QColor("#c9d2de"),
        .bodyShade = QColor("#7b8796"),
        .bodyOutline = QColor(20, 28, 40, 90),
        .windowTop = QColor("#2c3a4e"),
        .windowBottom = QColor("#111823"),
        .pillar = QColor("#c9d2de"),
        .shoulderLine = pureWhite(150),
        .doorCut = QColor(40, 50, 64, 110),
        .handle = QColor(40, 50, 64, 140),
        .headlight = QColor("#e8f6ff"),
        .tailLight = QColor("#e0323c"),
    };
    return colors;
}

Color errorFill() { return hexColor("#d03b3b", 0.1); }

}  // namespace qv::design::signin
