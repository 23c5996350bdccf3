#include "app/model/StreamTelemetry.h"

#include <charconv>
#include <cmath>

#include "app/model/FleetModel.h"

namespace qv::app {

namespace {
constexpr double kMilesToKm = 1.609344;
constexpr double kFixRefreshMs = 60000;
constexpr double kReadingMaxAgeMs = 60000;
constexpr double kPackCurrentMaxAgeMs = 30000;
constexpr double kMinimumSpeedForConsumption = 3;
constexpr const char* kRouteSignals[] = {"VehicleSpeed", "DrivePower", "PackVoltage", "PackCurrent"};
constexpr const char* kFleetSignals[] = {"Location", "GpsHeading", "VehicleSpeed", "BatteryLevel", "Gear"};
}  // namespace

std::optional<double> numberOrNumericText(const JSONValue& value) {
    if (const double* number = value.asNumber()) return *number;
    const std::string* text = value.asString();
    if (!text || text->empty()) return std::nullopt;
    double parsed = 0;
    const char* begin = text->data();
    const char* end = begin + text->size();
    // from_chars takes no leading '+' and no white space, as the C locale reader
    // demands the whole text; a leading '+' is still a number there.
    if (*begin == '+') ++begin;
    const auto [stop, error] = std::from_chars(begin, end, parsed);
    if (error != std::errc() || stop != end) return std::nullopt;
    return parsed;
}

double roundHalfAway(double value) { return std::round(value); }

std::optional<double> recentReading(std::string_view name, const RouteReadings& readings, double maxAgeMs,
                                    double nowMs) {
    const auto found = readings.find(std::string(name));
    if (found == readings.end()) return std::nullopt;
    const RouteReading& reading = found->second;
    if (nowMs < reading.ts || nowMs - reading.ts > maxAgeMs) return std::nullopt;
    if (!reading.value || !std::isfinite(*reading.value)) return std::nullopt;
    return reading.value;
}

bool hasFleetSignals(const JSONValue::Object& values) {
    for (const char* name : kFleetSignals)
        if (values.contains(name)) return true;
    return false;
}

std::optional<FleetFix> updatedFleetFix(const std::optional<FleetFix>& stored, RouteReadings& readings,
                                        const JSONValue::Object& values, double t) {
    for (const char* name : kRouteSignals) {
        const auto signal = values.find(name);
        if (signal == values.end()) continue;
        const auto previous = readings.find(name);
        if (previous != readings.end() ? t < previous->second.ts : t < 0) continue;
        readings[name] = RouteReading{numberOrNumericText(signal->second), t};
    }

    FleetFix fix = stored.value_or(FleetFix{});
    if (const auto location = values.find("Location"); location != values.end()) {
        const JSONValue::Object* object = location->second.asObject();
        const JSONValue* latitude = nullptr;
        const JSONValue* longitude = nullptr;
        if (object) {
            if (auto found = object->find("latitude"); found != object->end()) latitude = &found->second;
            if (auto found = object->find("longitude"); found != object->end()) longitude = &found->second;
        }
        if (latitude && longitude && latitude->asNumber() && longitude->asNumber()) {
            fix.latitude = *latitude->asNumber();
            fix.longitude = *longitude->asNumber();
            fix.locationTs = t;
            std::optional<double> powerKw;
            const auto voltage = recentReading("PackVoltage", readings, kReadingMaxAgeMs, t);
            const auto current = recentReading("PackCurrent", readings, kPackCurrentMaxAgeMs, t);
            if (voltage && current)
                powerKw = *voltage * *current / -1000;
            else
                powerKw = recentReading("DrivePower", readings, kReadingMaxAgeMs, t);
            const auto speed = recentReading("VehicleSpeed", readings, kReadingMaxAgeMs, t);
            if (powerKw && speed && *speed >= kMinimumSpeedForConsumption)
                fix.whPerKm = *powerKw * 1000 / (*speed * kMilesToKm);
            else
                fix.whPerKm.reset();
        }
    }
    if (const auto heading = values.find("GpsHeading"); heading != values.end()) {
        if (auto value = numberOrNumericText(heading->second)) fix.heading = value;
    }
    if (const auto speed = values.find("VehicleSpeed"); speed != values.end())
        fix.speed = numberOrNumericText(speed->second).value_or(0);
    if (const auto battery = values.find("BatteryLevel"); battery != values.end()) {
        if (auto value = numberOrNumericText(battery->second)) fix.battery = roundHalfAway(*value);
    }
    if (const auto gear = values.find("Gear"); gear != values.end()) {
        if (const std::string* text = gear->second.asString())
            fix.gear = *text;
        else
            fix.gear.reset();
    }

    const bool changed = !stored || fix.latitude != stored->latitude || fix.longitude != stored->longitude ||
                         fix.whPerKm != stored->whPerKm || fix.heading != stored->heading ||
                         fix.speed != stored->speed || fix.battery != stored->battery || fix.gear != stored->gear;
    if (!changed && !(t - stored->ts.value_or(0) > kFixRefreshMs)) return std::nullopt;
    fix.ts = t;
    return fix;
}

}  // namespace qv::app
