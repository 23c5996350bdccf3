#pragma once
// What the driving view shows, worked out from the car's driving state and
// newest signals without any widget: the reading tiles of the tall face, the
// big speed, the destination line in its three lengths, the pedal row and
// the inputs of the map tile. The widgets only draw what these give.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/mapview/LiveDriveMap.h"
#include "app/model/HudLayout.h"
#include "core/model/Driving.h"
#include "core/model/Latest.h"
#include "core/text/FormatContext.h"

namespace qv::app {
class Units;
}

namespace qv::app::pages {

// The member's units, as the readings need them.
struct HudUnits {
    bool km = false;
    std::function<std::string(std::optional<double> miles)> distance;
    std::function<std::string(std::optional<double> celsius)> temperature;

    static HudUnits of(const Units& units);
    // Without an account: the unit words alone decide.
    static HudUnits plain(bool km, bool fahrenheit);
};

// What the readings are made of; either part may be missing.
struct HudSources {
    const DrivingInfo* driving = nullptr;
    const Latest* latest = nullptr;
};

struct HudCell {
    std::string id;  // the reading's id
    std::string value;
    std::string label;
    bool operator==(const HudCell&) const = default;
};

// One reading's tile; absent when the reading has nothing to show here.
std::optional<HudCell> hudCell(HudItem item, const HudSources& sources, const HudLayout& layout, const HudUnits& units);
// The tiles of the visible readings, in layout order.
std::vector<HudCell> hudCells(const HudSources& sources, const HudLayout& layout, const HudUnits& units);

// The big number: whole km/h or mph, halves away from zero; "—" without a speed.
std::string hudSpeedText(const DrivingInfo* driving, bool km);
std::string hudSpeedUnit(bool km);

// The destination's distance to go, only for a destination with a name.
std::optional<double> hudToGoMiles(const DrivingInfo* driving);

// The destination slot of the header: absent when the layout hides it; else
// the candidates from longest to shortest (the first that fits is shown), or
// the one text "no destination set".
struct DestinationSlot {
    std::vector<std::string> candidates;
    bool placeholder = false;
};
// `clock` turns minutes from now into the arrival time text.
std::optional<DestinationSlot> hudDestinationSlot(const DrivingInfo* driving, const HudLayout& layout,
                                                  const std::function<std::string(double minutes)>& clock);
// The arrival time in the locale's short time form.
std::string arrivalClockText(double minutes);
// A time (milliseconds since 1970) as hours and minutes in the locale's 12-
// or 24-hour form, never with seconds.
std::string hudClockText(double ms, const FormatContext& context = {});

// The pedal row: the accelerator's fill share (absent: no bar) and the chips.
struct PedalRow {
    std::optional<double> acceleratorShare;  // 0…1
    bool brake = false;
    bool heater = false;
    bool hvac = false;
    bool operator==(const PedalRow&) const = default;
};
PedalRow hudPedalRow(const Latest* latest);

// The map tile: the trail, the car from the "Location" signal and the GPS
// heading before the driving state's.
design::LiveDriveMapData hudMapData(const HudSources& sources);

// The two faces: wide when the width is greater than the height.
bool hudLandscape(int width, int height);
int hudMapTileHeight(int height);
int hudSpeedFontSize(int width);
// The side panel's height in the wide face.
int hudPanelHeight(int height);

// The reading grid's columns at a width: as many as fit with every tile at
// least kHudTileMinWidth wide and wide enough for the widest figure (its
// text width) inside the tile's padding, so no figure is cut; at least one.
inline constexpr int kHudTileMinWidth = 104;
inline constexpr int kHudTileMaxWidth = 220;
inline constexpr int kHudTileGap = 10;
inline constexpr int kHudTilePadX = 12;
int hudGridColumns(int width, int widestValue);

}  // namespace qv::app::pages
