#include "app/maps/MapColors.h"

#include "app/design/Colors.h"
#include "app/design/Palette.h"

namespace qv::app::maps {

using design::Scheme;

MapColors MapColors::forScheme(bool dark) {
    const Scheme scheme = dark ? Scheme::Dark : Scheme::Light;
    MapColors c;
    c.canvas = design::themedColor("#ece7d8", design::dynamicColor("#efeee9", "#1e1e1c")).resolve(scheme);
    c.graticule = design::themed("#0a0a09", "#fafaf8", "#141414", 0.07).resolve(scheme);
    c.accent = design::accent().resolve(scheme);
    c.start = design::paletteGreen().resolve(scheme);
    c.end = design::paletteRed().resolve(scheme);
    c.ring = Qt::white;
    c.tileVeil = dark ? QColor(0, 0, 0, 70) : QColor(0, 0, 0, 0);
    c.chipFill = design::themedColor("#fbf8f0", design::dynamicColor("#ffffff", "#151514"), 0.9).resolve(scheme);
    c.chipInk = design::themed("#0a0a09", "#fafaf8", "#141414").resolve(scheme);
    c.chipBorder = design::themed("#0a0a09", "#fafaf8", "#141414", 0.1).resolve(scheme);
    c.faintText = design::mutedInk().resolve(scheme);
    return c;
}

bool MapColors::currentlyDark() { return design::currentScheme() == Scheme::Dark; }

MapColors MapColors::current() { return forScheme(currentlyDark()); }

}  // namespace qv::app::maps
