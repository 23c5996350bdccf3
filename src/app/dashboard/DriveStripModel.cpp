#include "app/dashboard/DriveStripModel.h"

#include <algorithm>
#include <cmath>

#include "core/text/DetailFormat.h"
#include "core/text/Format.h"
#include "core/text/UnitConstants.h"

namespace qv::app::pages {

namespace {

// The driving record's range is the car's estimate at its present driving,
// not the rated range the battery card, the widgets and Graphs show.
constexpr const char* kRangeAbout = "Estimated range";

// "n min" below an hour, else "h h m min"; absent for non-finite or huge values.
std::optional<std::string> durationText(double minutes) {
    const auto whole = wholeNumber(minutes);
    if (!whole) return std::nullopt;
    if (*whole < 60) return std::to_string(*whole) + " min";
    return std::to_string(*whole / 60) + " h " + std::to_string(*whole % 60) + " min";
}

}  // namespace

double pulsePeriod(const DrivingInfo* driving) {
    if (!driving || !driving->speed || !(*driving->speed >= 0)) return 2.2;
    const double r = std::min(*driving->speed / 80, 1.0);
    return 2.2 - 1.5 * r;
}

std::string stripSpeedNumber(const DrivingInfo* driving, UnitChoice units) {
    if (!driving || !driving->speed) return std::string(kMissing);
    return formatNumber(units.metric ? *driving->speed * kKmPerMile : *driving->speed);
}

std::string stripSpeedUnit(UnitChoice units) { return units.metric ? "km/h" : "mph"; }

StripReadouts stripReadouts(const Latest* latest, const DrivingInfo* driving, double nowMs) {
    StripReadouts out;
    auto number = [&](const std::string& name) { return latest ? latest->number(name) : std::nullopt; };
    for (const char* suffix : {"F", "R", "REL", "RER"}) {
        for (const char* prefix : {"DiStatorTemp", "DiHeatsinkT"}) {
            const auto value = number(std::string(prefix) + suffix);
            if (value && *value > 0 && (!out.hottestMotor || *value > *out.hottestMotor)) out.hottestMotor = value;
        }
    }
    if (const auto pedal = number("PedalPosition"); pedal && !std::isnan(*pedal))
        out.pedal = std::clamp(*pedal, 0.0, 100.0);
    out.brake = latest && latest->boolean("BrakePedal").value_or(false);
    if (driving && driving->packTemp && driving->packTemp->max)
        out.packTemp = driving->packTemp->max;
    else
        out.packTemp = number("ModuleTempMax");
    const auto flag = [&](const char* name, const std::optional<bool>& fallback) {
        if (const auto value = latest ? latest->boolean(name) : std::nullopt) return *value;
        return fallback.value_or(false);
    };
    out.heaterOn = flag("BatteryHeaterOn", driving ? driving->heaterOn : std::nullopt);
    out.climateOn = flag("ClimateOn", driving ? driving->hvacOn : std::nullopt);
    if (driving) out.gear = driving->gear;
    if (driving && driving->drive && driving->drive->startedAt)
        out.driveMinutes = std::max((nowMs - *driving->drive->startedAt) / 60000, 0.0);
    return out;
}

std::vector<std::string> ladderDropOrder(const StripReadouts& readouts) {
    if (readouts.hottestMotor && *readouts.hottestMotor >= kHotMotor)
        return {"pedal", "climate", "meta", "temp", "motor", "brake", "-", "-"};
    return {"pedal", "climate", "motor", "meta", "temp", "brake", "-", "-"};
}

std::set<std::string> ladderHidden(const StripReadouts& readouts, int k) {
    const auto order = ladderDropOrder(readouts);
    const int count = std::clamp(k, 0, int(order.size()));
    return {order.begin(), order.begin() + count};
}

std::string stripMetaLine(const StripReadouts& readouts) {
    std::vector<std::string> parts;
    if (readouts.gear && !readouts.gear->empty()) {
        std::string gear = *readouts.gear;
        std::transform(gear.begin(), gear.end(), gear.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        parts.push_back(gear);
    }
    if (readouts.driveMinutes && *readouts.driveMinutes >= 1)
        if (auto text = durationText(*readouts.driveMinutes)) parts.push_back(*text);
    std::string line;
    for (const auto& part : parts) line += (line.empty() ? "" : " · ") + part;
    return line;
}

std::vector<StripChip> stripChips(const StripReadouts& readouts, const std::set<std::string>& hidden,
                                  UnitChoice units) {
    std::vector<StripChip> chips;
    if (!hidden.contains("brake") && readouts.brake) chips.push_back({StripChip::Kind::brake, "BRAKE", false});
    if (!hidden.contains("motor") && readouts.hottestMotor)
        chips.push_back({StripChip::Kind::motor, "MOTOR " + shortTemperature(*readouts.hottestMotor, units),
                         *readouts.hottestMotor >= kHotMotor});
    if (!hidden.contains("temp") && readouts.packTemp)
        chips.push_back(
            {StripChip::Kind::pack, shortTemperature(*readouts.packTemp, units), *readouts.packTemp >= kHotPack});
    if (!hidden.contains("climate")) {
        if (readouts.heaterOn) chips.push_back({StripChip::Kind::heater, "HEATER", false});
        if (readouts.climateOn) chips.push_back({StripChip::Kind::hvac, "HVAC", false});
    }
    return chips;
}

std::string arrivalClock(double nowMs, double minutes, const FormatContext& context) {
    constexpr double kMsPerMinute = 60'000;
    // Beyond a year the car's estimate is no arrival at all; held there, the
    // date stays one a calendar can name.
    constexpr double kMinutesPerYear = 366 * 1440;
    const double held = std::isfinite(minutes) ? std::clamp(minutes, 0.0, kMinutesPerYear) : 0.0;
    const double at = std::floor((nowMs + held * kMsPerMinute) / kMsPerMinute) * kMsPerMinute;
    return formatTimeRange(at, nowMs, context).value_or("");
}

std::optional<std::string> arrivalPrefix(double minutes) {
    if (minutes < 60) {
        const auto rounded = roundedWhole(minutes);
        if (!rounded) return std::nullopt;
        return std::to_string(*rounded) + " min · ";
    }
    const auto whole = wholeNumber(minutes);
    if (!whole) return std::nullopt;
    return std::to_string(*whole / 60) + " h " + std::to_string(*whole % 60) + " min · ";
}

DestinationTexts destinationTexts(const DrivingInfo* driving, UnitChoice units, bool verbose) {
    DestinationTexts out;
    const DrivingDestination* destination = driving && driving->destination ? &*driving->destination : nullptr;
    if (!destination || !destination->name) return out;
    out.hasDestination = true;
    out.name = *destination->name;
    if (destination->distance) out.distance = distanceText(destination->distance, units);
    if (destination->trafficDelay && *destination->trafficDelay > 0)
        out.delay = "+" + formatNumber(*destination->trafficDelay) + " min" + (verbose ? " traffic" : "");
    if (destination->minutes) {
        out.arrivalPrefix = arrivalPrefix(*destination->minutes);
        out.arrivalMinutes = destination->minutes;
    }
    if (destination->arrivalPct) {
        std::string text = formatNumber(*destination->arrivalPct) + "% on arrival";
        if (destination->drainPct) text += " (\u2212" + formatNumber(*destination->drainPct) + "%)";
        out.arrivalCharge = text;
    }
    return out;
}

bool stripIsWide(double stripWidth) { return stripWidth - 32 >= kWideStripFrom; }

DriveFigures thisDriveFigures(const DrivingInfo* driving, bool metric, double nowMs) {
    DriveFigures out;
    if (!driving) return out;
    out.used = driving->usedKwh ? driving->usedKwh : driving->consumption ? driving->consumption->used : std::nullopt;
    if (driving->drive) out.distance = driving->drive->distance;
    const double hours =
        driving->drive && driving->drive->startedAt ? (nowMs - *driving->drive->startedAt) / 3'600'000 : 0;
    if (out.distance && *out.distance > 0.3 && hours > 0.03) out.average = *out.distance / hours;
    if (driving->whPerMile)
        out.consumption = metric ? *driving->whPerMile / kKmPerMile : *driving->whPerMile;
    else if (out.used && *out.used > 0.05 && out.distance && *out.distance > 0.5)
        out.consumption = 1000 * *out.used / (metric ? *out.distance * kKmPerMile : *out.distance);
    return out;
}

std::vector<DriveStatCell> thisDriveCells(const DrivingInfo* driving, const Latest* latest, UnitChoice units,
                                          bool fiveColumns, double nowMs) {
    std::vector<DriveStatCell> cells;
    const DriveFigures figures = thisDriveFigures(driving, units.metric, nowMs);
    if (driving && driving->soc) cells.push_back({formatNumber(*driving->soc) + "%", "battery"});
    if (driving && driving->range) cells.push_back({distanceText(driving->range, units), "range", kRangeAbout});
    if (figures.consumption)
        cells.push_back({formatNumber(*figures.consumption) + " Wh/" + (units.metric ? "km" : "mi"), "consumption"});
    if (figures.distance) cells.push_back({distanceText(figures.distance, units), "this drive"});
    if (figures.average) cells.push_back({speedText(figures.average, units), "average"});
    if (driving && driving->drive && driving->drive->maxSpeed)
        cells.push_back({speedText(driving->drive->maxSpeed, units), "top speed"});
    if (figures.used) cells.push_back({formatNumber(*figures.used) + " kWh", "used"});
    if (driving && driving->peak) {
        const auto drain = driving->peak->drainKw ? driving->peak->drainKw : driving->peak->powerKw;
        if (drain) cells.push_back({formatNumber(*drain) + " kW", "peak drain"});
        if (driving->peak->regenKw) cells.push_back({formatNumber(*driving->peak->regenKw) + " kW", "peak regen"});
    }
    if (fiveColumns && latest)
        if (const auto outside = latest->number("OutsideTemp"))
            cells.push_back({temperatureText(outside, units), "outside"});
    return cells;
}

std::string lastReportAge(std::optional<double> ms, double nowMs) {
    if (!ms || !(*ms > 0)) return std::string(kMissing);
    const double d = nowMs - *ms;
    if (d < 0) return "now";
    const auto [count, unit] = d < 60'000       ? std::pair{d / 1000, "s"}
                               : d < 3'600'000  ? std::pair{d / 60'000, "m"}
                               : d < 86'400'000 ? std::pair{d / 3'600'000, "h"}
                                                : std::pair{d / 86'400'000, "d"};
    const auto whole = wholeNumber(count);
    if (!whole) return std::string(kMissing);
    return std::to_string(*whole) + unit + " ago";
}

std::string lastDriveState(const DrivingInfo* driving) {
    return driving && driving->state ? *driving->state : std::string("offline");
}

std::string lastDriveNotice(const DrivingInfo* driving, double nowMs) {
    const std::string gear = driving && driving->gear ? *driving->gear : std::string("gear");
    return "The car was in " + gear + " when it last reported, " +
           lastReportAge(driving ? driving->lastReadAt : std::nullopt, nowMs) +
           ". It has been out of contact since, so these readings are not current.";
}

}  // namespace qv::app::pages
