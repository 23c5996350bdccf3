#include "app/services/intents/CarResolution.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/model/CachedCarState.h"
#include "core/net/APIError.h"
#include "core/net/CarCalls.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "core/task/Cancellation.h"

namespace qv::app::intents {
namespace {

constexpr double kEarthDiameterMetres = 12'742'000;
// A place without a radius catches a car this close; a small radius is widened to the least.
constexpr double kDefaultCatchMetres = 150;
constexpr double kLeastCatchMetres = 50;
// A drive that ended closer than this names where the car stands.
constexpr double kDriveEndMetres = 300;

SessionConfig commandSession() {
    SessionConfig config = SessionConfig::main();
    config.idleTimeout = std::chrono::seconds(50);
    config.totalTimeout = std::chrono::seconds(60);
    return config;
}

bool listsCars(const std::optional<Summary>& summary) {
    return summary && summary->vehicles && !summary->vehicles->empty();
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

}  // namespace

const API& intentReadAPI() {
    static const API api = API::quick();
    return api;
}

const API& intentCommandAPI() {
    static const API api{commandSession()};
    return api;
}

std::string displayName(const Vehicle& vehicle) {
    const auto& name = vehicle.name.wrappedValue;
    return name && !name->empty() ? *name : vehicle.vin;
}

CarEntity carEntity(const Vehicle& vehicle) { return {vehicle.vin, displayName(vehicle)}; }

namespace {
std::vector<CarEntity> entities(const std::vector<Vehicle>& vehicles) {
    std::vector<CarEntity> cars;
    for (const auto& vehicle : vehicles) cars.push_back(carEntity(vehicle));
    return cars;
}
}  // namespace

LoadedSummary loadIntentSummary(bool preferCached, const API& api) {
    if (!Store::isSignedIn()) throw IntentError(kSignInFirst);
    const auto cached = readCachedSummary("summary");
    if (preferCached && listsCars(cached)) return {*cached, false};
    try {
        Summary fetched = fetchSummary(api);
        writeCache("summary", encode(fetched));
        return {std::move(fetched), true};
    } catch (const Cancelled&) {
        throw;
    } catch (const APIError& error) {
        if (error.kind() == APIError::Kind::notConfigured || error.kind() == APIError::Kind::unauthorized)
            throw IntentError(kSignInFirst);
    } catch (const std::exception&) {
    }
    if (cached) return {*cached, false};
    throw IntentError("I couldn't reach your Quorvel server. Try again in a moment.");
}

Vehicle resolveIntentVehicle(const std::optional<CarEntity>& car, const std::vector<Vehicle>& vehicles) {
    if (vehicles.empty()) throw IntentError("There are no cars on your Quorvel account yet.");
    if (car && car->id != kSignedOutId) {
        for (const auto& vehicle : vehicles)
            if (vehicle.vin == car->id) return vehicle;
        for (const auto& vehicle : vehicles)
            if (sameIgnoringCase(displayName(vehicle), car->name)) return vehicle;
        // "Any more" only for a car this computer has known on the account.
        const auto cached = readCachedSummary("summary");
        const bool knownBefore = cached && cached->vehicles &&
                                 std::any_of(cached->vehicles->begin(), cached->vehicles->end(), [&](const Vehicle& v) {
                                     return v.vin == car->id || sameIgnoringCase(displayName(v), car->name);
                                 });
        throw UnknownCar(
            car->name + (knownBefore ? " isn't on your Quorvel account any more." : " isn't on your Quorvel account."),
            entities(vehicles));
    }
    if (const auto selected = prefs::get(prefs::selectedVIN))
        for (const auto& vehicle : vehicles)
            if (vehicle.vin == *selected) return vehicle;
    if (vehicles.size() == 1) return vehicles.front();
    throw WhichCar(entities(vehicles));
}

std::optional<Latest> cachedIntentLatest(const std::string& vin) {
    if (const auto reading = readCachedWidgetReading("widget.reading." + vin)) return reading->latest;
    return readCachedLatest("latest." + vin);
}

double distanceMetres(double lat1, double lon1, double lat2, double lon2) {
    constexpr double kRadians = std::numbers::pi / 180;
    const double dLat = (lat2 - lat1) * kRadians;
    const double dLon = (lon2 - lon1) * kRadians;
    const double h = std::pow(std::sin(dLat / 2), 2) +
                     std::cos(lat1 * kRadians) * std::cos(lat2 * kRadians) * std::pow(std::sin(dLon / 2), 2);
    return kEarthDiameterMetres * std::asin(std::min(1.0, std::sqrt(h)));
}

std::optional<std::string> intentPlaceName(const IntentCar& car, const std::vector<Place>& places,
                                           const std::vector<Drive>& drives) {
    // A car on the move, or last heard of on the move, stands at no place.
    if (const auto doing = car.activity(); doing == CarActivity::driving || doing == CarActivity::outOfContact)
        return std::nullopt;
    const auto at = car.coordinate();
    if (!at) return std::nullopt;

    const Place* nearest = nullptr;
    double nearestMetres = 0;
    for (const auto& place : places) {
        if (!place.lat || !place.lon) continue;
        const double metres = distanceMetres(at->latitude, at->longitude, *place.lat, *place.lon);
        const double reach = !place.radius ? kDefaultCatchMetres : std::max(*place.radius, kLeastCatchMetres);
        if (metres > reach) continue;
        if (!nearest || metres < nearestMetres) {
            nearest = &place;
            nearestMetres = metres;
        }
    }
    if (nearest) {
        if (nearest->name) {
            if (!nearest->name->empty()) return nearest->name;
        } else if (nearest->address && !nearest->address->empty()) {
            return nearest->address;
        }
    }

    const Drive* last = nullptr;
    for (const auto& drive : drives)
        if (!last || drive.ended_at.value_or(0) > last->ended_at.value_or(0)) last = &drive;
    if (!last || !last->end_lat || !last->end_lon) return std::nullopt;
    if (distanceMetres(at->latitude, at->longitude, *last->end_lat, *last->end_lon) >= kDriveEndMetres)
        return std::nullopt;
    if (last->end_place) return last->end_place->empty() ? std::nullopt : last->end_place;
    if (last->end_addr && !last->end_addr->empty()) return last->end_addr;
    return std::nullopt;
}

std::vector<CarEntity> loadIntentCars() {
    std::vector<Vehicle> vehicles;
    if (const auto cached = readCachedSummary("summary"); cached && cached->vehicles) vehicles = *cached->vehicles;
    if (vehicles.empty()) {
        if (!Store::isSignedIn()) return {{kSignedOutId, kSignedOutName}};
        try {
            const Summary fetched = fetchSummary(intentReadAPI());
            writeCache("summary", encode(fetched));
            if (fetched.vehicles) vehicles = *fetched.vehicles;
        } catch (const std::exception&) {
            return {};
        }
    }
    return entities(vehicles);
}

std::optional<CarEntity> defaultIntentCar() {
    if (!Store::isSignedIn()) return std::nullopt;
    const auto cars = loadIntentCars();
    if (const auto selected = prefs::get(prefs::selectedVIN))
        for (const auto& car : cars)
            if (car.id == *selected) return car;
    if (cars.size() == 1) return cars.front();
    return std::nullopt;
}

std::string carSignature(const std::vector<Vehicle>& vehicles) {
    std::string out;
    for (const auto& vehicle : vehicles) out += (out.empty() ? "" : "|") + vehicle.vin + "=" + displayName(vehicle);
    return out;
}

}  // namespace qv::app::intents
