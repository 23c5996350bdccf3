#include "app/driving/ClusterPanelModel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/kit/AuxPower.h"
#include "app/kit/PowerReadoutsModel.h"
#include "core/text/Format.h"
#include "core/text/UnitConstants.h"

namespace qv::app::pages {
namespace {

constexpr std::string_view kDot = " \u00b7 ";
constexpr double kHotPackCelsius = 45;
constexpr double kRowPitch = 48.4;
constexpr double kClusterPanelModelRowGap = 8;

PanelItem item(std::string id, std::string caption, std::string value, PanelTone tone = PanelTone::plain) {
    PanelItem made;
    made.id = std::move(id);
    made.caption = std::move(caption);
    made.value = std::move(value);
    made.tone = tone;
    return made;
}

// At most `digits` fraction digits; "—" when not finite.
std::string fixed(double value, int digits) { return formatNumber(value, digits); }

std::optional<double> signal(const Latest* latest, std::string_view name) {
    return latest ? latest->number(name) : std::nullopt;
}

std::string motorPosition(const std::string& label) {
    if (label == "F") return "front";
    if (label == "RL") return "rear left";
    if (label == "RR") return "rear right";
    return "rear";
}

std::optional<std::string> destinationDetail(const DrivingDestination& destination, const HudLayout& layout,
                                             const HudUnits& units,
                                             const std::function<std::string(double minutes)>& clock) {
    std::vector<std::string> parts;
    if (destination.minutes) parts.push_back(clock(*destination.minutes));
    if (destination.distance && layout.onOrMissing("toGo")) parts.push_back(units.distance(destination.distance));
    if (destination.arrivalPct && layout.onOrMissing("onArrival"))
        parts.push_back(formatNumber(*destination.arrivalPct) + "% on arrival");
    if (parts.empty()) return std::nullopt;
    std::string text = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) text += std::string(kDot) + parts[i];
    return text;
}

void addItems(HudItem reading, const HudSources& sources, const HudLayout& layout, const HudUnits& units,
              const std::function<std::string(double minutes)>& clock, std::vector<PanelItem>& items) {
    const DrivingInfo* d = sources.driving;
    const Latest* latest = sources.latest;
    switch (reading) {
        case HudItem::destination:
            if (d && d->destination && d->destination->name && !d->destination->name->empty()) {
                PanelItem dest = item("dest", "destination \u00b7 eta \u00b7 arrival", *d->destination->name);
                dest.wide = true;
                dest.detail = destinationDetail(*d->destination, layout, units, clock);
                items.push_back(std::move(dest));
            }
            return;
        case HudItem::motors:
            for (const auto& lane : design::motorLanesFromSignals(latest)) {
                PanelItem motor = item("m-" + lane.label, motorPosition(lane.label) + " kW", "idle", PanelTone::dim);
                if (!lane.idle) {
                    motor.value = (lane.regen ? "+" : "") + formatNumber(std::fabs(lane.kw.value_or(0)), 1) + " kW";
                    motor.tone = lane.regen ? PanelTone::regen : PanelTone::plain;
                }
                items.push_back(std::move(motor));
            }
            return;
        case HudItem::aux: {
            const auto aux = design::auxPowerFromSignals(latest);
            if (!aux || !(aux->heater || aux->climate || (aux->kw && *aux->kw > 0.05))) return;
            PanelItem power = item("aux", "aux kW", aux->kw ? fixed(*aux->kw, 1) + " kW" : "\u2014");
            if (aux->heater) power.chips.push_back(PanelChip::heater);
            if (aux->climate) power.chips.push_back(PanelChip::hvac);
            items.push_back(std::move(power));
            return;
        }
        case HudItem::efficiency:
            if (!d || !d->whPerMile) return;
            items.push_back(item("per", units.km ? "Wh/km" : "Wh/mi",
                                 fixed(units.km ? *d->whPerMile / kKmPerMile : *d->whPerMile, 0)));
            return;
        case HudItem::used: {
            // Only a real energy figure: a share of the pack is no kWh.
            if (!d || !d->usedKwh) return;
            std::string value = fixed(*d->usedKwh, 1) + " kWh";
            std::optional<double> percent;
            if (d->consumption && d->consumption->used)
                percent = d->consumption->used;
            else if (d->drive && d->drive->used)
                percent = d->drive->used;
            if (percent && *percent > 0) value += std::string(kDot) + fixed(*percent, 1) + "%";
            items.push_back(item("used", "energy used", value));
            return;
        }
        case HudItem::packVA: {
            const auto volts = signal(latest, "PackVoltage");
            const auto amps = signal(latest, "PackCurrent");
            if (!volts || !amps) return;
            items.push_back(item("pack", "pack V \u00b7 A",
                                 fixed(*volts, 0) + " V \u00b7 " + withTrueMinus(fixed(*amps, 0)) + " A"));
            return;
        }
        case HudItem::peakDrain: {
            if (!d || !d->peak) return;
            const auto kw = d->peak->drainKw ? d->peak->drainKw : d->peak->powerKw;
            if (kw) items.push_back(item("pkd", "peak drain", formatNumber(*kw) + " kW"));
            return;
        }
        case HudItem::peakRegen:
            if (d && d->peak && d->peak->regenKw)
                items.push_back(item("pkr", "peak regen", formatNumber(*d->peak->regenKw) + " kW", PanelTone::regen));
            return;
        case HudItem::packTemp: {
            auto max = d && d->packTemp ? d->packTemp->max : std::nullopt;
            if (!max) max = signal(latest, "ModuleTempMax");
            if (!max) return;
            auto min = d && d->packTemp ? d->packTemp->min : std::nullopt;
            if (!min) min = signal(latest, "ModuleTempMin");
            const std::string maxText = units.temperature(max);
            const std::string value = min ? temperatureRangeText(units.temperature(min), maxText) : maxText;
            items.push_back(
                item("temp", "pack temp", value, *max >= kHotPackCelsius ? PanelTone::drive : PanelTone::plain));
            return;
        }
        case HudItem::cellImbalance: {
            const auto high = signal(latest, "BrickVoltageMax");
            const auto low = signal(latest, "BrickVoltageMin");
            if (!high || !low) return;
            double millivolts = (*high - *low) * 1000;
            if (!std::isfinite(millivolts) || millivolts < 0) millivolts = 0;
            const PanelTone tone =
                millivolts < 30 ? PanelTone::plain : (millivolts < 80 ? PanelTone::drive : PanelTone::alarm);
            items.push_back(item("cells", "cell imbalance", fixed(millivolts, 0) + " mV", tone));
            return;
        }
        case HudItem::isolation: {
            const auto ohms = signal(latest, "IsolationResistance");
            if (!ohms) return;
            items.push_back(item("iso", "isolation", fixed(*ohms, 0) + " k\u03a9",
                                 *ohms >= 500 ? PanelTone::plain : PanelTone::alarm));
            return;
        }
        case HudItem::outside: {
            auto celsius = d ? d->outside : std::nullopt;
            if (!celsius) celsius = signal(latest, "OutsideTemp");
            if (celsius) items.push_back(item("out", "outside", units.temperature(celsius)));
            return;
        }
        case HudItem::battery:
        case HudItem::toGo:
        case HudItem::range:
        case HudItem::onArrival:
            return;  // the gauge's foot line and the destination's detail show these
    }
}

}  // namespace

std::string temperatureRangeText(const std::string& minText, const std::string& maxText) {
    const auto unitAt = minText.find(" \u00b0");
    return minText.substr(0, unitAt) + "\u2013" + maxText;
}

std::vector<PanelItem> clusterPanelItems(const HudSources& sources, const HudLayout& layout, const HudUnits& units,
                                         const std::function<std::string(double minutes)>& clock) {
    std::vector<PanelItem> items;
    for (const HudItem reading : layout.visibleItems()) addItems(reading, sources, layout, units, clock, items);
    return items;
}

std::vector<std::vector<PanelItem>> clusterPanelRows(const std::vector<PanelItem>& items, double height) {
    const auto maxRows = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::max(0.0, (height + kClusterPanelModelRowGap) / kRowPitch)));
    std::vector<std::vector<PanelItem>> rows;
    std::optional<PanelItem> pending;
    for (const auto& item : items) {
        if (item.wide) {
            if (pending) rows.push_back({*std::exchange(pending, std::nullopt)});
            rows.push_back({item});
        } else if (pending) {
            rows.push_back({*std::exchange(pending, std::nullopt), item});
        } else {
            pending = item;
        }
        // Cells are never shrunk to make room: what needs more rows is left out.
        if (rows.size() >= maxRows) {
            rows.resize(maxRows);
            return rows;
        }
    }
    if (pending) rows.push_back({*pending});
    return rows;
}

double clusterPanelValueSize(std::size_t rows, double height) {
    const double n = double(rows);
    const double size = ((height - kClusterPanelModelRowGap * std::max(n - 1, 0.0)) / std::max(n, 1.0) - 26) / 1.2;
    return std::clamp(size, 12.0, 28.0);
}

}  // namespace qv::app::pages
