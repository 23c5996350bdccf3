#pragma once
// The compact state of one car that both desktop widgets draw: identity,
// battery and charging, driving, climate and locks, the last drive, and how
// old and how trustworthy the values are. Kept per car as a cache file
// ("widget.snap.<VIN>") and handed to the views inside each timeline entry.
//
// Server times are milliseconds since 1970; the three dates the widgets stamp
// themselves (`lastDriveCheckedAt`, `capturedAt`, `statusUpdatedAt`) are kept
// as seconds since 2001-01-01 UTC, the stored form of the other deliverables.
// Every function that needs the clock takes `now`, seconds since 1970.

#include <optional>
#include <string>
#include <vector>

#include "core/model/Latest.h"
#include "core/model/Record.h"

namespace qv {
struct Drive;
}

namespace qv::app::widgets {

enum class CarPhase { charging, driving, antiMold, asleep, offline, parked };

struct CarSnapshot {
    std::string vin;
    std::string name = "Quorvel";
    std::optional<std::string> model;
    std::optional<std::string> state;
    std::optional<double> stateTs;  // ms
    std::optional<std::string> status;
    std::optional<double> lastSeen;  // ms
    bool canControl = false;
    bool km = false;
    bool tempF = true;
    std::optional<double> soc;
    std::optional<double> ratedRange;  // miles
    std::optional<double> chargeLimit;
    std::optional<double> healthPct;
    std::optional<double> energyLeftKwh;
    std::optional<double> odometer;
    std::optional<std::string> chargeState;
    std::optional<double> chargeKw;
    std::optional<double> chargeVolts;
    std::optional<double> chargeAmps;
    std::optional<double> minutesToLimit;
    std::optional<double> energyAdded;
    std::optional<double> chargeRate;
    std::optional<std::string> fastCharger;
    std::optional<bool> portOpen;
    bool pluggedIn = false;
    std::optional<double> speed;
    std::optional<double> power;
    std::optional<double> efficiency;   // Wh per mile
    std::optional<double> insideTemp;   // °C
    std::optional<double> outsideTemp;  // °C
    std::optional<bool> climateOn;
    std::optional<bool> locked;
    std::optional<bool> sentry;
    std::optional<double> antiMoldUntil;  // ms
    std::optional<double> lastDriveDistance;
    std::optional<double> lastDriveEnded;  // ms
    std::optional<std::string> lastDrivePlace;
    std::optional<double> lastDriveUsedPct;
    std::optional<double> driveStartedAt;      // ms
    std::optional<double> lastDriveCheckedAt;  // s since 2001
    std::optional<double> lastDriveCheckedOdometer;
    bool stale = false;
    double capturedAt = 0;                  // s since 2001
    std::optional<double> statusUpdatedAt;  // s since 2001

    bool operator==(const CarSnapshot&) const = default;

    // The defaults, captured `now`.
    static CarSnapshot fresh(double now);
    // The built-in sample of the gallery and the placeholder entry.
    static CarSnapshot placeholder(double now);

    // Fills every reading-based field from `latest`, fetched at `fetchedAt`
    // (s since 1970); a signal missing from the reading clears its field.
    void apply(const Latest& latest, double fetchedAt);

    // Seconds since 1970 from which the values count as stale.
    double staleAfter() const;
    // Seconds since 1970 from which a drive is over: its newest driving
    // signal has outlived the live stream's keep-alive, so the car has been
    // silent longer than a live one may be. Absent unless driving.
    std::optional<double> outOfContactFrom() const;
    // The earlier of the two: when the widget shows the values as stale.
    double staleFrom() const;
    // A copy that is stale when `at` (s since 1970) is at or past `staleFrom`;
    // never made fresh again.
    CarSnapshot markedStale(double at) const;

    bool needsDriveCheck(double now) const;
    // The newest of the drives of the last 14 days (`drives` absent: the
    // request failed); the check time moves in every case.
    void takeLastDrive(const std::optional<std::vector<Drive>>& drives, double now);

    bool isDriving() const;
    bool isChargingNow() const;
    std::optional<double> antiMoldEnd(double now) const;  // s since 1970
    bool antiMoldActive(double now) const;
    CarPhase phase(double now) const;
    std::optional<double> phaseSince(double now) const;  // s since 1970
    std::optional<double> chargeDone(double now) const;  // s since 1970
    double capturedAtSince1970() const;
    std::optional<double> statusUpdatedAtSince1970() const;

    // "21°", "69.8°" in the member's unit and locale, with a true minus
    // ("−3°") and no sign on one that shows as zero; "—" when absent.
    std::string temperatureText(std::optional<double> celsius) const;
    std::string rangeText() const;
    std::string lastSeenText(double now) const;
    std::optional<std::string> modelName() const;
    std::optional<std::string> modelCaption() const;

    static constexpr std::string_view recordName = "CarSnapshot";
    static constexpr auto fields = FieldTable{
        field("vin", &CarSnapshot::vin),
        field("name", &CarSnapshot::name),
        field("model", &CarSnapshot::model),
        field("state", &CarSnapshot::state),
        field("stateTs", &CarSnapshot::stateTs),
        field("status", &CarSnapshot::status),
        field("lastSeen", &CarSnapshot::lastSeen),
        field("canControl", &CarSnapshot::canControl),
        field("km", &CarSnapshot::km),
        field("tempF", &CarSnapshot::tempF),
        field("soc", &CarSnapshot::soc),
        field("ratedRange", &CarSnapshot::ratedRange),
        field("chargeLimit", &CarSnapshot::chargeLimit),
        field("healthPct", &CarSnapshot::healthPct),
        field("energyLeftKwh", &CarSnapshot::energyLeftKwh),
        field("odometer", &CarSnapshot::odometer),
        field("chargeState", &CarSnapshot::chargeState),
        field("chargeKw", &CarSnapshot::chargeKw),
        field("chargeVolts", &CarSnapshot::chargeVolts),
        field("chargeAmps", &CarSnapshot::chargeAmps),
        field("minutesToLimit", &CarSnapshot::minutesToLimit),
        field("energyAdded", &CarSnapshot::energyAdded),
        field("chargeRate", &CarSnapshot::chargeRate),
        field("fastCharger", &CarSnapshot::fastCharger),
        field("portOpen", &CarSnapshot::portOpen),
        field("pluggedIn", &CarSnapshot::pluggedIn),
        field("speed", &CarSnapshot::speed),
        field("power", &CarSnapshot::power),
        field("efficiency", &CarSnapshot::efficiency),
        field("insideTemp", &CarSnapshot::insideTemp),
        field("outsideTemp", &CarSnapshot::outsideTemp),
        field("climateOn", &CarSnapshot::climateOn),
        field("locked", &CarSnapshot::locked),
        field("sentry", &CarSnapshot::sentry),
        field("antiMoldUntil", &CarSnapshot::antiMoldUntil),
        field("lastDriveDistance", &CarSnapshot::lastDriveDistance),
        field("lastDriveEnded", &CarSnapshot::lastDriveEnded),
        field("lastDrivePlace", &CarSnapshot::lastDrivePlace),
        field("lastDriveUsedPct", &CarSnapshot::lastDriveUsedPct),
        field("driveStartedAt", &CarSnapshot::driveStartedAt),
        field("lastDriveCheckedAt", &CarSnapshot::lastDriveCheckedAt),
        field("lastDriveCheckedOdometer", &CarSnapshot::lastDriveCheckedOdometer),
        field("stale", &CarSnapshot::stale),
        field("capturedAt", &CarSnapshot::capturedAt),
        field("statusUpdatedAt", &CarSnapshot::statusUpdatedAt),
    };
};

// Seconds since 2001 from seconds since 1970, and back.
double since2001(double since1970);
double since1970(double since2001);

// 11 to 17 ASCII letters or digits: what may name a car's file or link.
bool isCarId(std::string_view vin);

// A stored snapshot's cache key; none for a VIN that is not 11 to 17 letters
// or digits, so no foreign text names a file.
std::optional<std::string> snapshotKey(std::string_view vin);
std::optional<CarSnapshot> storedSnapshot(std::string_view vin);
void storeSnapshot(const CarSnapshot& snapshot);

}  // namespace qv::app::widgets

// Compiled once, beside the record's functions.
QV_EXTERN_RECORD_CODEC(qv::app::widgets::CarSnapshot)
