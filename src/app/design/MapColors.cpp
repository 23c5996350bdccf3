#include "app/design/MapColors.h"

#include "app/design/Colors.h"
#include "app/design/Palette.h"

namespace qv::design {

using design::Scheme;

MapColors MapColors::forScheme(bool dark) {
    const Scheme scheme = dark ? Scheme::Dark : Scheme::Light;
    MapColors c;
    c.canvas = design::wellFill().resolve(scheme);
    c.graticule = design::titleInk(0.07).resolve(scheme);
    c.accent = design::accent().resolve(scheme);
    c.start = design::paletteGreen().resolve(scheme);
    c.end = design::paletteRed().resolve(scheme);
    c.ring = design::pureWhite();
    c.tileVeil = design::pureBlack(dark ? 70 : 0);
    c.chipFill = design::themedColor("#fbf8f0", design::dynamicColor("#ffffff", "#151514"), 0.9).resolve(scheme);
    c.chipInk = design::titleInk().resolve(scheme);
    c.chipBorder = design::titleInk(0.1).resolve(scheme);
    c.faintText = design::mutedInk().resolve(scheme);
    c.navFill = design::dynamicColor("#0a0a09", "#fafaf8").resolve(scheme);
    c.navInk = design::dynamicColor("#ffffff", "#151514").resolve(scheme);
    c.pinInk = design::dynamicColor("#3d3c38", "#b9b7ae").resolve(scheme);
    c.pinBorder = design::dynamicColor("#0a0a09", "#fafaf8", 26 / 255.0, 28 / 255.0).resolve(scheme);
    c.coordinateText = design::dynamicColor("#85837b", "#807e77").resolve(scheme);
    return c;
}

QColor MapColors::defaultLine() { return design::hexColor("#2a78d6"); }

QColor MapColors::liveCar() {
    static const QColor blue = design::hexColor("#2a78d6");
    return blue;
}

bool MapColors::currentlyDark() { return design::currentScheme() == Scheme::Dark; }

MapColors MapColors::current() { return forScheme(currentlyDark()); }

}  // namespace qv::design
