#include "app/services/intents/IntentCar.h"

#include <algorithm>
#include <array>

#include "app/services/intents/SpokenUnits.h"
#include "core/stream/LiveStaleness.h"

namespace qv::app::intents {
namespace {

// A reading this old counts as stale whatever else is known.
constexpr double kStaleOnlineSeconds = 900;
// A car that is not online, or a reading that did not come from the server
// just now, is stale sooner.
constexpr double kStaleSeconds = 120;

const JSONValue* signal(const std::optional<Latest>& latest, const std::string& name) {
    if (!latest || !latest->data) return nullptr;
    const auto found = latest->data->find(name);
    if (found == latest->data->end() || !found->second.v) return nullptr;
    return &*found->second.v;
}

std::optional<bool> openFlag(const JSONValue* value) {
    if (!value) return std::nullopt;
    if (const bool* b = value->asBool()) return *b;
    if (const double* n = value->asNumber()) return *n > 0;
    return std::nullopt;
}

}  // namespace

std::string IntentCar::displayName() const {
    const auto& name = vehicle.name.wrappedValue;
    return name && !name->empty() ? *name : vehicle.vin;
}

std::optional<double> IntentCar::number(const std::string& name) const {
    const JSONValue* value = signal(latest, name);
    if (const double* n = value ? value->asNumber() : nullptr) return *n;
    return std::nullopt;
}

std::optional<bool> IntentCar::flag(const std::string& name) const { return openFlag(signal(latest, name)); }

std::optional<std::string> IntentCar::text(const std::string& name) const {
    const JSONValue* value = signal(latest, name);
    if (const std::string* s = value ? value->asString() : nullptr) return *s;
    return std::nullopt;
}

std::optional<double> IntentCar::readingTime() const {
    std::optional<double> newest;
    if (latest && latest->data)
        for (const auto& [name, entry] : *latest->data)
            if (entry.ts && (!newest || *entry.ts > *newest)) newest = entry.ts;
    if (!newest) newest = vehicle.last_seen;
    if (newest && *newest > 0) return newest;
    return std::nullopt;
}

CarActivity IntentCar::activity(const FormatContext& context) const {
    const auto chargeState = text("DetailedChargeState");
    const bool charging = chargeState == "Charging" || chargeState == "Starting";
    const auto driving = [&] {
        return readingOutlivedKeepAlive(readingTime(), resolvedNowMs(context)) ? CarActivity::outOfContact
                                                                               : CarActivity::driving;
    };
    if (vehicle.status) {
        if (*vehicle.status == "driving") return driving();
        if (*vehicle.status == "charging") return CarActivity::charging;
        if (*vehicle.status == "asleep") return CarActivity::asleep;
        return charging ? CarActivity::charging : CarActivity::parked;
    }
    if (charging) return CarActivity::charging;
    const auto speed = number("VehicleSpeed");
    const auto gear = text("Gear");
    if (speed && *speed > 1 && gear != "P") return driving();
    if (vehicle.state == "asleep") return CarActivity::asleep;
    return CarActivity::parked;
}

std::optional<geo::Coordinate> IntentCar::coordinate() const {
    if (const JSONValue* location = signal(latest, "Location")) {
        if (const auto* object = location->asObject()) {
            const auto lat = object->find("latitude");
            const auto lon = object->find("longitude");
            if (lat != object->end() && lon != object->end() && lat->second.asNumber() && lon->second.asNumber())
                return geo::Coordinate{*lat->second.asNumber(), *lon->second.asNumber()};
        }
    }
    if (vehicle.location && vehicle.location->latitude && vehicle.location->longitude)
        return geo::Coordinate{*vehicle.location->latitude, *vehicle.location->longitude};
    return std::nullopt;
}

std::optional<bool> IntentCar::sentryOn() const {
    const JSONValue* value = signal(latest, "SentryMode");
    if (!value) return std::nullopt;
    if (const double* n = value->asNumber()) return *n > 0;
    if (const std::string* s = value->asString()) {
        std::string lower = *s;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        return !(lower == "off" || lower == "idle" || lower.empty());
    }
    if (const bool* b = value->asBool()) return *b;
    return std::nullopt;
}

std::optional<std::vector<std::string>> IntentCar::openThings() const {
    static const std::array<std::pair<const char*, const char*>, 6> kDoors = {{
        {"DriverFront", "the driver door"},
        {"PassengerFront", "the front passenger door"},
        {"DriverRear", "the driver-side rear door"},
        {"PassengerRear", "the passenger-side rear door"},
        {"Frunk", "the frunk"},
        {"Trunk", "the trunk"},
    }};
    std::vector<std::string> open;
    bool known = false;
    const auto listed = [&](const std::string& label) {
        return std::find(open.begin(), open.end(), label) != open.end();
    };

    if (const JSONValue* doors = signal(latest, "DoorState"); doors && doors->asObject()) {
        known = true;
        const auto& members = *doors->asObject();
        for (const auto& [member, label] : kDoors) {
            const auto found = members.find(member);
            if (found != members.end() && found->second.asBool() && *found->second.asBool()) open.emplace_back(label);
        }
    }
    for (const auto& [name, label] : {std::pair{"Frunk", "the frunk"}, std::pair{"Trunk", "the trunk"}}) {
        if (listed(label)) continue;
        const auto value = flag(name);
        if (!value) continue;
        known = true;
        if (*value) open.emplace_back(label);
    }
    int windows = 0;
    for (const char* name : {"FdWindow", "FpWindow", "RdWindow", "RpWindow"}) {
        const auto value = openFlag(signal(latest, name));
        if (!value) continue;
        known = true;
        windows += *value ? 1 : 0;
    }
    if (windows == 1) open.emplace_back("a window");
    if (windows > 1) open.push_back(std::to_string(windows) + " windows");
    if (!known) return std::nullopt;
    return open;
}

std::optional<std::string> IntentCar::stalenessPrefix(const FormatContext& context) const {
    const auto time = readingTime();
    if (!time) {
        if (reachedServer) return std::nullopt;
        return std::string("From the last reading I have, ");
    }
    const double age = (resolvedNowMs(context) - *time) / 1000;
    const bool online = !vehicle.state || *vehicle.state == "online";
    const bool stale =
        online ? (age > kStaleOnlineSeconds || (!reachedServer && age > kStaleSeconds)) : age > kStaleSeconds;
    if (!stale) return std::nullopt;
    return "As of " + relativeAgo(*time, false, context) + ", ";
}

std::optional<std::string> IntentCar::updatedFootnote(const FormatContext& context) const {
    const auto time = readingTime();
    if (!time || !stalenessPrefix(context)) return std::nullopt;
    return "Updated " + relativeAgo(*time, true, context);
}

}  // namespace qv::app::intents
