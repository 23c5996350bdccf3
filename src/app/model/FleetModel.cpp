#include "app/model/FleetModel.h"

#include <utility>

#include "app/model/StreamTelemetry.h"
#include "core/model/Car.h"

namespace qv::app {

namespace {
// A live speed older than this is not shown.
constexpr double kLiveSpeedMaxAgeMs = 600000;
}  // namespace

FleetModel::FleetModel(std::function<double()> nowMs, QObject* parent) : QObject(parent), nowMs_(std::move(nowMs)) {}

FleetModel::~FleetModel() = default;

void FleetModel::setLive(std::map<std::string, FleetFix> value) {
    if (live_ == value) return;
    live_ = std::move(value);
    announceLive();
}

void FleetModel::applyTelemetry(const std::string& vin, std::optional<double> ts, const JSONValue::Object& values) {
    if (!hasFleetSignals(values)) return;
    const double t = ts.value_or(nowMs_());
    RouteReadings& readings = routeReadings_[vin];
    const auto stored = live_.find(vin);
    const std::optional<FleetFix> previous =
        stored == live_.end() ? std::nullopt : std::optional<FleetFix>(stored->second);
    if (auto fix = updatedFleetFix(previous, readings, values, t)) {
        live_[vin] = *fix;
        announceLive();
    }
}

FleetFix FleetModel::freshestFix(const Vehicle& vehicle) const {
    FleetFix fix;
    if (vehicle.location) {
        fix.latitude = vehicle.location->latitude;
        fix.longitude = vehicle.location->longitude;
        fix.locationTs = vehicle.location->ts;
        fix.whPerKm = vehicle.location->whPerKm;
        fix.ts = vehicle.location->ts;
    }
    fix.heading = vehicle.heading;
    fix.speed = vehicle.speed;
    fix.battery = vehicle.battery;
    if (vehicle.gear && vehicle.gear->asString()) fix.gear = *vehicle.gear->asString();
    const auto live = live_.find(vehicle.vin);
    if (live == live_.end()) return fix;
    const FleetFix& fresh = live->second;
    const double t0 = vehicle.location && vehicle.location->ts ? *vehicle.location->ts : 0;
    if (fresh.locationTs && *fresh.locationTs >= t0 && fresh.latitude && fresh.longitude) {
        fix.latitude = fresh.latitude;
        fix.longitude = fresh.longitude;
        fix.locationTs = fresh.locationTs;
        fix.whPerKm = fresh.whPerKm;
    }
    if (fresh.ts && *fresh.ts >= t0) {
        if (fresh.heading) fix.heading = fresh.heading;
        if (fresh.battery) fix.battery = fresh.battery;
        if (fresh.gear) fix.gear = fresh.gear;
        if (fresh.speed && nowMs_() - *fresh.ts < kLiveSpeedMaxAgeMs) fix.speed = fresh.speed;
        fix.ts = fresh.ts;
    }
    return fix;
}

void FleetModel::announceLive() {
    if (batchDepth_ > 0)
        liveChangePending_ = true;
    else
        emit liveChanged();
}

FleetModel::Batch::Batch(FleetModel& fleet) : fleet_(fleet) { ++fleet_.batchDepth_; }

FleetModel::Batch::~Batch() {
    if (--fleet_.batchDepth_ > 0 || !std::exchange(fleet_.liveChangePending_, false)) return;
    emit fleet_.liveChanged();
}

void FleetModel::clear() {
    routeReadings_.clear();
    setLive({});
}

}  // namespace qv::app
