#include "app/design/HudStyle.h"

#include "app/design/Fonts.h"

namespace qv::design::hud {
namespace {

QFont chrome(qreal size, QFont::Weight weight) {
    return space() ? brandFont(false, size, weight) : systemFont(size, weight, FontDesign::Monospaced);
}

}  // namespace

bool space() { return currentAppearance() == Appearance::Space; }

Color backdropTop() { return hexColor("#0b1220"); }
Color backdropBottom() { return hexColor("#000000"); }
Color ink() { return ink(1.0); }
Color ink(double opacity) { return space() ? hexColor("#edf4ff", opacity) : hexColor("#ffffff", opacity); }
Color tileFill() { return space() ? hexColor("#101b2f", 0.9) : hexColor("#ffffff", 0.08); }
Color panelFill() { return space() ? hexColor("#101b2f", 0.9) : hexColor("#ffffff", 0.07); }
Color tileBorder() { return space() ? hexColor("#72ddf7", 0.2) : Color(); }
Color chipFill(bool highlighted) {
    if (highlighted) return space() ? hexColor("#72ddf7") : hexColor("#ffffff", 0.9);
    return space() ? hexColor("#101b2f", 0.9) : hexColor("#ffffff", 0.14);
}
Color chipInk(bool highlighted) { return highlighted ? hexColor("#0b1220") : ink(); }
Color realtimeFill(bool live) {
    if (live) return hexColor("#0ca30c", 0.24);
    return space() ? hexColor("#101b2f", 0.9) : hexColor("#ffffff", 0.08);
}
Color brakeChip() { return hexColor("#ff5d5d"); }
Color heaterChip() { return hexColor("#ff8a3d"); }
Color hvacChip() { return hexColor("#78c8ff"); }
Color panelHvacChip() { return hexColor("#3d8fd6"); }
Color alarm() { return hexColor("#ff5d5d"); }
Color brakeVeil(double opacity) { return hexColor("#ff2a1f", opacity); }
Color pedalTrack() { return hexColor("#ffffff", 0.22); }
Color driveColor() { return space() ? hexColor("#a1b3ff") : hexColor("#ffc857"); }
Color regenColor() { return space() ? hexColor("#6cdda8") : hexColor("#8ef0a1"); }
Color needleLight() { return space() ? hexColor("#72ddf7") : hexColor("#9fd3ff"); }
Color needleEnd() { return space() ? hexColor("#edf4ff") : hexColor("#ffffff"); }
Color socGreen() { return hexColor("#39d353"); }
Color socAmber() { return hexColor("#fab219"); }
Color socRed() { return hexColor("#ff5d5d"); }
Color faceCentre() { return hexColor("#17253d"); }
Color faceEdge() { return hexColor("#080e1c"); }
Color faceLine(double opacity) { return hexColor("#72ddf7", opacity); }
Color faceArc() { return hexColor("#a1b3ff", 0.3); }

QFont caption() { return chrome(10.5, QFont::DemiBold); }
QFont statusWord() { return chrome(11, QFont::DemiBold); }
QFont realtimeFont() { return chrome(12, QFont::DemiBold); }
QFont realtimeSide() { return chrome(10, QFont::Medium); }
QFont gearFont() { return themedFont(FontDesign::Default, 17, QFont::Bold); }
QFont destinationFont() { return themedFont(FontDesign::Default, 14, QFont::Medium); }
QFont placeholderFont() { return themedFont(FontDesign::Default, 14, QFont::Normal); }
QFont speedUnitFont() { return themedFont(FontDesign::Default, 26, QFont::DemiBold); }
QFont tileValue(double scale) { return displayFont(27 * scale, QFont::DemiBold); }
QFont chipFont() { return themedFont(FontDesign::Default, 11, QFont::Bold); }
QFont panelChipFont() { return themedFont(FontDesign::Default, 9, QFont::Bold); }
QFont panelDetail() { return chrome(11, QFont::DemiBold); }
QFont iconChip() { return themedFont(FontDesign::Default, 15, QFont::Bold); }
QFont sheetTitle() { return themedFont(FontDesign::Default, 17, QFont::DemiBold); }
QFont sheetRowTitle() { return themedFont(FontDesign::Default, 13, QFont::Normal); }
QFont sheetRowHint() { return themedFont(FontDesign::Default, 11, QFont::Normal); }
QFont speedFont(qreal size) { return displayFont(size, QFont::ExtraBold); }
QFont panelValue(qreal size) { return displayFont(size, QFont::Bold); }
QFont dialFont(qreal size, QFont::Weight weight, bool rounded) {
    return space() ? brandFont(false, size, weight)
                   : systemFont(size, weight, rounded ? FontDesign::Rounded : FontDesign::Monospaced);
}
QFont dialDisplay(qreal size, QFont::Weight weight) { return displayFont(size, weight); }

}  // namespace qv::design::hud
