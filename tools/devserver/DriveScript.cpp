#include "DriveScript.h"

#include <algorithm>
#include <cmath>

namespace qv::devserver {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTopSpeedMph = 68;
constexpr double kStartSoc = 78;
constexpr double kMinutesPlanned = 16;

// The speed profile: pull away, cruise with a few slow-downs, stop at the end.
double speedAt(int frame) {
    if (frame >= DriveSwitch::kFrames - 1) return 0;
    const double t = double(frame);
    const double rise = std::min(1.0, t / 12.0);
    const double fall = std::min(1.0, double(DriveSwitch::kFrames - 1 - frame) / 10.0);
    const double wave = 0.72 + 0.28 * std::sin(t / 9.0) * std::cos(t / 23.0);
    return std::round(kTopSpeedMph * rise * fall * wave * 10) / 10;
}

// A frame brakes when the car is slowing down noticeably.
bool braking(int frame) { return frame > 0 && speedAt(frame) < speedAt(frame - 1) - 1.2; }

double powerAt(int frame) {
    const double now = speedAt(frame);
    const double before = frame > 0 ? speedAt(frame - 1) : 0;
    const double accel = now - before;
    return std::round((now * 0.22 + accel * 9.0) * 10) / 10;  // regeneration below zero
}

double milesAfter(int frame) {
    double miles = 0;
    for (int i = 0; i < frame; ++i) miles += speedAt(i) / 3600.0;
    return miles;
}

double latitudeAt(int frame) { return 52.5163 + milesAfter(frame) * 0.0101; }
double longitudeAt(int frame) { return 13.3777 + frame * 0.0003; }
double headingAt(int frame) { return std::fmod(90 + frame * 1.5, 360.0); }

// The positions so far, every few frames, with the consumption at each.
Json trailUntil(int frame, double startedAtMs) {
    constexpr int kStep = 5;
    Json trail = Json::array();
    for (int i = 0; i <= frame; i += kStep) {
        const double speed = std::max(speedAt(i), 1.0);
        trail.push_back(Json{{"ts", startedAtMs + i * 1000.0},
                             {"latitude", latitudeAt(i)},
                             {"longitude", longitudeAt(i)},
                             {"whPerKm", std::round(powerAt(i) * 1000 / (speed * 1.609344))}});
    }
    return trail;
}

Json frameData(int frame) {
    const double speed = speedAt(frame);
    const double power = powerAt(frame);
    const bool last = frame >= DriveSwitch::kFrames - 1;
    const double voltage = 392.0 - power * 0.08;
    const double heading = headingAt(frame);
    Json data{
        {"Gear", last ? "P" : "D"},
        {"VehicleSpeed", speed},
        {"DrivePower", power},
        {"PackVoltage", std::round(voltage * 10) / 10},
        {"PackCurrent", std::round(-power * 1000 / voltage * 10) / 10},
        {"BrakePedal", braking(frame)},
        {"PedalPosition", braking(frame) || last ? 0.0 : std::clamp(power * 1.6 + 8, 0.0, 100.0)},
        {"DiStatorTempR", 61 + frame * 0.12},
        {"ModuleTempMax", 29 + frame * 0.02},
        {"BatteryLevel", std::round((kStartSoc - milesAfter(frame) * 0.28) * 10) / 10},
        {"Location", Json{{"latitude", latitudeAt(frame)}, {"longitude", longitudeAt(frame)}}},
        {"GpsHeading", std::round(heading)},
    };
    return data;
}

}  // namespace

void DriveSwitch::setOn(bool on) {
    const std::scoped_lock lock(mutex_);
    on_ = on;
    startedAt_.reset();
}

std::optional<double> DriveSwitch::join(double nowMs) {
    const std::scoped_lock lock(mutex_);
    if (!on_) return std::nullopt;
    if (!startedAt_ || nowMs - *startedAt_ >= kLengthMs) startedAt_ = nowMs;
    return startedAt_;
}

void DriveSwitch::setFast(bool fast) {
    const std::scoped_lock lock(mutex_);
    fast_ = fast;
}

bool DriveSwitch::fast() const {
    const std::scoped_lock lock(mutex_);
    return fast_;
}

std::optional<double> DriveSwitch::startedAt() const {
    const std::scoped_lock lock(mutex_);
    return on_ ? startedAt_ : std::nullopt;
}

std::vector<StreamItem> driveScript(double startedAtMs, int first, bool fast) {
    constexpr int kSteps = 4;  // messages per frame when fast
    const auto gap = fast ? DriveSwitch::kFrameGap / kSteps : DriveSwitch::kFrameGap;
    std::vector<StreamItem> items;
    items.push_back({"api", Json{{"ok", true}}.dump(), std::chrono::milliseconds(0)});
    for (int frame = std::max(first, 0); frame < DriveSwitch::kFrames; ++frame) {
        const double ts = startedAtMs + double(frame) * double(DriveSwitch::kFrameGap.count());
        const Json message{{"vin", kDriveVin}, {"ts", ts}, {"data", frameData(frame)}};
        items.push_back({"data", message.dump(), items.size() == 1 ? std::chrono::milliseconds(20) : gap});
        if (!fast || frame + 1 >= DriveSwitch::kFrames - 1) continue;
        for (int step = 1; step < kSteps; ++step) {
            const double share = double(step) / kSteps;
            const double speed = speedAt(frame) + (speedAt(frame + 1) - speedAt(frame)) * share;
            const double power = powerAt(frame) + (powerAt(frame + 1) - powerAt(frame)) * share;
            const Json between{{"vin", kDriveVin},
                               {"ts", ts + share * double(DriveSwitch::kFrameGap.count())},
                               {"data", Json{{"VehicleSpeed", std::round(speed * 10) / 10},
                                             {"DrivePower", std::round(power * 10) / 10},
                                             {"PedalPosition", std::clamp(power * 1.6 + 8, 0.0, 100.0)}}}};
            items.push_back({"data", between.dump(), gap});
        }
    }
    return items;
}

Json drivingRecord(double startedAtMs, double seconds) {
    const int frame = std::clamp(int(seconds), 0, DriveSwitch::kFrames - 1);
    const bool driving = frame < DriveSwitch::kFrames - 1;
    const double miles = milesAfter(frame);
    double top = 0;
    for (int i = 0; i <= frame; ++i) top = std::max(top, speedAt(i));
    const double soc = kStartSoc - miles * 0.28;
    Json record{
        {"driving", driving},
        {"staleDriving", false},
        {"fresh", true},
        {"gear", driving ? "D" : "P"},
        {"state", "online"},
        {"speed", speedAt(frame)},
        {"power", powerAt(frame)},
        {"soc", std::round(soc * 10) / 10},
        {"range", std::round(soc * 3.1)},
        {"lastReadAt", startedAtMs + seconds * 1000},
        {"drive", Json{{"startedAt", startedAtMs}, {"distance", std::round(miles * 100) / 100}, {"maxSpeed", top}}},
        {"peak", Json{{"drainKw", 84.5}, {"regenKw", 41.2}}},
        {"usedKwh", std::round(miles * 0.262 * 100) / 100},
        {"packTemp", Json{{"min", 27.5}, {"max", 29 + frame * 0.02}}},
        {"hvacOn", true},
        {"heaterOn", false},
        {"heading", std::round(headingAt(frame))},
        {"location", Json{{"latitude", latitudeAt(frame)}, {"longitude", longitudeAt(frame)}}},
        {"trail", trailUntil(frame, startedAtMs)},
    };
    if (driving)
        record["destination"] = Json{{"name", "Alexanderplatz"},
                                     {"minutes", std::max(1.0, kMinutesPlanned - seconds / 60)},
                                     {"distance", std::max(0.2, 6.8 - miles)},
                                     {"trafficDelay", 3},
                                     {"arrivalPct", std::round(soc - 2)},
                                     {"drainPct", 2},
                                     {"lat", 52.5219},
                                     {"lon", 13.4132}};
    return record;
}

}  // namespace qv::devserver
