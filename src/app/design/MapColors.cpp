#include "app/design/MapColors.h"

#include <array>
#include <mutex>
#include <optional>

#include "app/design/Colors.h"
#include "app/design/Palette.h"

namespace qv::design {

using design::Scheme;

namespace {

MapColors resolved(Scheme scheme) {
    MapColors c;
    c.canvas = design::wellFill().resolve(scheme);
    c.graticule = design::titleInk(0.07).resolve(scheme);
    c.accent = design::accent().resolve(scheme);
    c.start = design::paletteGreen().resolve(scheme);
    c.end = design::paletteRed().resolve(scheme);
    c.ring = design::pureWhite();
    c.tileVeil = design::pureBlack(scheme == Scheme::Dark ? 70 : 0);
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

}  // namespace

MapColors MapColors::forScheme(bool dark) {
    // Every frame of a marker's animation asks: the roles resolve once per
    // appearance and scheme.
    static std::mutex lock;
    static std::array<std::optional<MapColors>, std::size(kAllAppearances) * 2> kept;
    const Scheme scheme = dark ? Scheme::Dark : Scheme::Light;
    const std::size_t slot = std::size_t(currentAppearance()) * 2 + (dark ? 1 : 0);
    std::lock_guard guard(lock);
    if (!kept[slot]) kept[slot] = resolved(scheme);
    return *kept[slot];
}

QColor MapColors::defaultLine() { return design::hexColor("#2a78d6"); }

QColor MapColors::liveCar() {
    static const QColor blue = design::hexColor("#2a78d6");
    return blue;
}

bool MapColors::currentlyDark() { return design::currentScheme() == Scheme::Dark; }

MapColors MapColors::current() { return forScheme(currentlyDark()); }

}  // namespace qv::design
