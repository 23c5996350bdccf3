#include "app/driving/HudReadings.h"

#include <algorithm>
#include <cmath>

#include "app/services/Units.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"
#include "core/text/UnitConstants.h"

namespace qv::app::pages {
namespace {

constexpr std::string_view kDash = "\u2014";
constexpr std::string_view kHudReadingsDot = " \u00b7 ";

std::string withPercent(double value) { return formatNumber(value) + "%"; }

const DrivingDestination* destinationOf(const DrivingInfo* driving) {
    return driving && driving->destination ? &*driving->destination : nullptr;
}

std::optional<double> usedPercent(const DrivingInfo& driving) {
    if (driving.consumption && driving.consumption->used) return driving.consumption->used;
    if (driving.drive && driving.drive->used) return driving.drive->used;
    return std::nullopt;
}

// The "Location" signal's position when both members are numbers.
std::optional<geo::Coordinate> locationSignal(const Latest& latest) {
    if (!latest.data) return std::nullopt;
    const auto found = latest.data->find("Location");
    if (found == latest.data->end() || !found->second.v) return std::nullopt;
    const auto* members = found->second.v->asObject();
    if (!members) return std::nullopt;
    const auto latitude = members->find("latitude");
    const auto longitude = members->find("longitude");
    if (latitude == members->end() || longitude == members->end()) return std::nullopt;
    const double* lat = latitude->second.asNumber();
    const double* lon = longitude->second.asNumber();
    if (!lat || !lon) return std::nullopt;
    return geo::Coordinate{*lat, *lon};
}

}  // namespace

HudUnits HudUnits::of(const Units& units) {
    return {units.distanceUnit() == "km", [&units](std::optional<double> miles) { return units.formatDistance(miles); },
            [&units](std::optional<double> celsius) { return units.formatTemperature(celsius); }};
}

HudUnits HudUnits::plain(bool km, bool fahrenheit) {
    return {km,
            [km](std::optional<double> miles) {
                if (!miles) return std::string(kDash);
                return formatNumber(km ? *miles * kKmPerMile : *miles) + (km ? " km" : " mi");
            },
            [fahrenheit](std::optional<double> celsius) {
                if (!celsius) return std::string(kDash);
                return formatNumber(fahrenheit ? *celsius * 9 / 5 + 32 : *celsius) +
                       (fahrenheit ? " \u00b0F" : " \u00b0C");
            }};
}

std::optional<double> hudToGoMiles(const DrivingInfo* driving) {
    const auto* destination = destinationOf(driving);
    if (!destination || !destination->name || destination->name->empty()) return std::nullopt;
    return destination->distance;
}

std::optional<HudCell> hudCell(HudItem item, const HudSources& sources, const HudLayout& layout,
                               const HudUnits& units) {
    const DrivingInfo* d = sources.driving;
    const std::string id(hudItemId(item));
    switch (item) {
        case HudItem::battery:
            return HudCell{id, d && d->soc ? withPercent(*d->soc) : std::string(kDash), "battery"};
        case HudItem::toGo:
            if (const auto miles = hudToGoMiles(d)) return HudCell{id, units.distance(miles), "to go"};
            return std::nullopt;
        case HudItem::range:
            // Range stands in for the distance to go: with a destination it
            // shows only where the member switched "To go" off.
            if (hudToGoMiles(d) && layout.isOn("toGo").value_or(true)) return std::nullopt;
            return HudCell{id, units.distance(d ? d->range : std::nullopt), "range"};
        case HudItem::efficiency:
            if (!d || !d->whPerMile) return std::nullopt;
            return HudCell{id, formatNumber(units.km ? *d->whPerMile / kKmPerMile : *d->whPerMile, 0),
                           units.km ? "Wh/km" : "Wh/mi"};
        case HudItem::used: {
            // Only a real energy figure: a share of the pack is no kWh.
            if (!d || !d->usedKwh) return std::nullopt;
            std::string label = "used";
            if (const auto percent = usedPercent(*d); percent && *percent > 0)
                label += std::string(kHudReadingsDot) + formatNumber(*percent, 1) + "%";
            return HudCell{id, formatNumber(*d->usedKwh, 1) + " kWh", label};
        }
        case HudItem::peakDrain: {
            if (!d || !d->peak) return std::nullopt;
            const auto kw = d->peak->drainKw ? d->peak->drainKw : d->peak->powerKw;
            if (!kw) return std::nullopt;
            return HudCell{id, formatNumber(*kw) + " kW", "peak drain"};
        }
        case HudItem::peakRegen:
            if (!d || !d->peak || !d->peak->regenKw) return std::nullopt;
            return HudCell{id, formatNumber(*d->peak->regenKw) + " kW", "peak regen"};
        case HudItem::packTemp:
            if (!d || !d->packTemp || !d->packTemp->max) return std::nullopt;
            return HudCell{id, units.temperature(d->packTemp->max), "pack temp"};
        case HudItem::outside: {
            auto celsius = d ? d->outside : std::nullopt;
            if (!celsius && sources.latest) celsius = sources.latest->number("OutsideTemp");
            if (!celsius) return std::nullopt;
            return HudCell{id, units.temperature(celsius), "outside"};
        }
        case HudItem::onArrival: {
            const auto* destination = destinationOf(d);
            if (!destination || !destination->arrivalPct) return std::nullopt;
            return HudCell{id, withPercent(*destination->arrivalPct), "on arrival"};
        }
        case HudItem::destination:
        case HudItem::motors:
        case HudItem::aux:
        case HudItem::packVA:
        case HudItem::cellImbalance:
        case HudItem::isolation:
            return std::nullopt;  // the header or the wide face's panel shows these
    }
    return std::nullopt;
}

std::vector<HudCell> hudCells(const HudSources& sources, const HudLayout& layout, const HudUnits& units) {
    std::vector<HudCell> cells;
    for (const HudItem item : layout.visibleItems())
        if (auto cell = hudCell(item, sources, layout, units)) cells.push_back(std::move(*cell));
    return cells;
}

std::string hudSpeedText(const DrivingInfo* driving, bool km) {
    if (!driving || !driving->speed) return std::string(kDash);
    const double value = *driving->speed * (km ? kKmPerMile : 1.0);
    if (!std::isfinite(value) || std::fabs(value) > 9.0e18) return std::string(kDash);
    return std::to_string(std::llround(value));
}

std::string hudSpeedUnit(bool km) { return km ? "km/h" : "mph"; }

std::string arrivalClockText(double minutes) {
    return hudClockText(resolvedNowMs({}) + std::round(minutes * 60) * 1000);
}

std::string hudClockText(double ms, const FormatContext& context) { return formatShortTime(ms, context); }

std::optional<DestinationSlot> hudDestinationSlot(const DrivingInfo* driving, const HudLayout& layout,
                                                  const std::function<std::string(double minutes)>& clock) {
    if (!layout.onOrMissing("destination")) return std::nullopt;
    const auto* destination = destinationOf(driving);
    if (!destination || !destination->name) return DestinationSlot{{"no destination set"}, true};
    const std::string arrow = "\u2192 " + *destination->name;
    std::string withTime = arrow;
    if (destination->minutes) withTime += std::string(kHudReadingsDot) + clock(*destination->minutes);
    DestinationSlot slot;
    if (destination->trafficDelay && *destination->trafficDelay > 0)
        slot.candidates.push_back(withTime + " \u00b7 +" + formatNumber(*destination->trafficDelay) + " min");
    slot.candidates.push_back(withTime);
    slot.candidates.push_back(arrow);
    slot.candidates.erase(std::unique(slot.candidates.begin(), slot.candidates.end()), slot.candidates.end());
    return slot;
}

PedalRow hudPedalRow(const Latest* latest) {
    PedalRow row;
    if (!latest) return row;
    if (latest->data && latest->data->contains("PedalPosition")) {
        const auto pedal = latest->number("PedalPosition").value_or(0);
        row.acceleratorShare = std::isfinite(pedal) && pedal > 0 ? std::min(pedal / 100, 1.0) : 0.0;
    }
    row.brake = latest->boolean("BrakePedal").value_or(false);
    row.heater = latest->boolean("BatteryHeaterOn").value_or(false);
    row.hvac = latest->boolean("ClimateOn").value_or(false);
    return row;
}

design::LiveDriveMapData hudMapData(const HudSources& sources) {
    design::LiveDriveMapData data;
    if (sources.driving && sources.driving->trail) data.trail = *sources.driving->trail;
    if (sources.latest) {
        data.car = locationSignal(*sources.latest);
        data.heading = sources.latest->number("GpsHeading");
    }
    if (!data.heading && sources.driving) data.heading = sources.driving->heading;
    return data;
}

bool hudLandscape(int width, int height) { return width > height; }

int hudMapTileHeight(int height) { return std::clamp(static_cast<int>(std::lround(0.22 * height)), 130, 190); }

int hudSpeedFontSize(int width) { return std::clamp(static_cast<int>(std::lround(0.38 * width)), 96, 176); }

int hudPanelHeight(int height) { return std::max(height - 112, 120); }

int hudGridColumns(int width, int widestValue) {
    const int column = std::max(kHudTileMinWidth, widestValue + 2 * kHudTilePadX);
    return std::max(1, (width + kHudTileGap) / (column + kHudTileGap));
}

}  // namespace qv::app::pages
