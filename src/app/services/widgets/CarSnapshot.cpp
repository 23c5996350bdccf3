#include "app/services/widgets/CarSnapshot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "core/model/Drive.h"
#include "core/model/OnDemandReader.h"
#include "core/store/CacheFiles.h"
#include "core/store/WidgetBookkeeping.h"
#include "core/stream/LiveStaleness.h"
#include "core/text/Ascii.h"
#include "core/text/Format.h"

QV_RECORD_CODEC(qv::app::widgets::CarSnapshot)

namespace qv::app::widgets {

namespace {

constexpr double kAtRestStale = 3600;
constexpr double kDrivingStale = 960;
constexpr double kChargingStale = 1260;
constexpr double kPhaseSinceLimit = 5'184'000;  // 60 days
constexpr double kDriveCheckPause = 90;
constexpr double kDriveCheckHour = 3600;
constexpr double kOdometerMove = 0.3;

bool chargingState(const std::optional<std::string>& state) { return state == "Charging" || state == "Starting"; }

// Latest time stamp, in ms, of the named signals present with one.
std::optional<double> newestStamp(const Latest& latest, std::initializer_list<const char*> names) {
    if (!latest.data) return std::nullopt;
    std::optional<double> newest;
    for (const char* name : names) {
        const auto found = latest.data->find(name);
        if (found == latest.data->end() || !found->second.ts || !std::isfinite(*found->second.ts)) continue;
        newest = std::max(newest.value_or(*found->second.ts), *found->second.ts);
    }
    return newest;
}

}  // namespace

double since2001(double since1970) { return since1970 - store::kSecondsFrom1970To2001; }
double since1970(double since2001) { return since2001 + store::kSecondsFrom1970To2001; }

CarSnapshot CarSnapshot::fresh(double now) {
    CarSnapshot snapshot;
    snapshot.capturedAt = since2001(now);
    return snapshot;
}

CarSnapshot CarSnapshot::placeholder(double now) {
    CarSnapshot s = fresh(now);
    s.vin = "PLACEHOLDER";
    s.name = "Model S";
    s.state = "online";
    s.status = "parked";
    s.soc = 72;
    s.ratedRange = 194;
    s.chargeLimit = 80;
    s.healthPct = 94;
    s.odometer = 41233;
    s.efficiency = 285;
    s.insideTemp = 21;
    s.outsideTemp = 14;
    s.locked = true;
    s.canControl = true;
    s.lastSeen = now * 1000 - 240'000;
    s.lastDriveDistance = 22.4;
    s.lastDriveEnded = now * 1000 - 26'020'000;
    s.lastDrivePlace = "Home";
    s.lastDriveUsedPct = 9;
    return s;
}

void CarSnapshot::apply(const Latest& latest, double fetchedAt) {
    soc = latest.number("BatteryLevel");
    ratedRange = latest.number("RatedRange");
    chargeLimit = latest.number("ChargeLimitSoc");
    odometer = latest.number("Odometer");
    chargeState = latest.string("DetailedChargeState");
    chargeVolts = latest.number("ChargerVoltage");
    chargeAmps = latest.number("ChargerActualCurrent");
    chargeKw = latest.chargePower();
    minutesToLimit = latest.minutesToFull();
    energyAdded = latest.chargingEnergyIn();
    chargeRate = latest.number("ChargeRateMilePerHour");
    portOpen = latest.boolean("ChargePortDoorOpen");
    speed = latest.number("VehicleSpeed");
    power = latest.number("DrivePower");
    insideTemp = latest.number("InsideTemp");
    outsideTemp = latest.number("OutsideTemp");
    climateOn = latest.boolean("ClimateOn");
    locked = latest.boolean("Locked");
    sentry = latest.boolean("SentryMode");
    antiMoldUntil = latest.number("AntiMoldUntil");

    fastCharger = std::nullopt;
    if (latest.boolean("FastChargerPresent") == true) fastCharger = latest.string("FastChargerType").value_or("Fast");

    static const char* const kPlugged[] = {"Charging", "Starting", "Stopped", "Complete", "NoPower"};
    pluggedIn = chargeState && std::any_of(std::begin(kPlugged), std::end(kPlugged),
                                           [this](const char* state) { return *chargeState == state; });

    const auto newest =
        isDriving()
            ? newestStamp(latest, {"Gear", "VehicleSpeed", "Location", "Odometer", "DrivePower", "PackCurrent"})
            : newestStamp(latest, {"DetailedChargeState", "BatteryLevel", "ACChargingPower", "DCChargingPower"});
    statusUpdatedAt = newest ? std::optional(since2001(*newest / 1000)) : std::nullopt;

    stale = false;
    capturedAt = since2001(fetchedAt);
    // A drive whose newest reading had outlived the live stream's keep-alive
    // when it was fetched is over, whatever the car list says: its last state.
    if (fetchedAt >= staleFrom()) stale = true;
}

double CarSnapshot::capturedAtSince1970() const { return since1970(capturedAt); }

std::optional<double> CarSnapshot::statusUpdatedAtSince1970() const {
    return statusUpdatedAt ? std::optional(since1970(*statusUpdatedAt)) : std::nullopt;
}

double CarSnapshot::staleAfter() const {
    // The Anti Mold test takes the capture time as "now": the rule depends on
    // the snapshot alone, so every reader agrees on it.
    const double captured = capturedAtSince1970();
    const bool active = isDriving() || isChargingNow() || antiMoldActive(captured);
    if (!active) return captured + kAtRestStale;
    const double base = statusUpdatedAtSince1970().value_or(captured);
    return base + (isDriving() ? kDrivingStale : kChargingStale);
}

std::optional<double> CarSnapshot::outOfContactFrom() const {
    const auto newest = statusUpdatedAtSince1970();
    if (!isDriving() || !newest) return std::nullopt;
    // Back to the server's whole milliseconds, which the stored seconds only approximate.
    const auto from = keepAliveOutlivedAt(std::round(*newest * 1000));
    return from ? std::optional(*from / 1000) : std::nullopt;
}

double CarSnapshot::staleFrom() const { return std::min(staleAfter(), outOfContactFrom().value_or(staleAfter())); }

CarSnapshot CarSnapshot::markedStale(double at) const {
    CarSnapshot copy = *this;
    if (at >= staleFrom()) copy.stale = true;
    return copy;
}

bool CarSnapshot::needsDriveCheck(double now) const {
    const double since =
        lastDriveCheckedAt ? now - since1970(*lastDriveCheckedAt) : std::numeric_limits<double>::infinity();
    if (since < kDriveCheckPause) return false;
    if (!lastDriveEnded || !lastDriveCheckedOdometer || !odometer) return true;
    if (isDriving()) return false;
    if (*odometer - *lastDriveCheckedOdometer >= kOdometerMove) return true;
    return since >= kDriveCheckHour;
}

void CarSnapshot::takeLastDrive(const std::optional<std::vector<Drive>>& drives, double now) {
    if (drives && !drives->empty()) {
        const Drive* newest = &drives->front();
        for (const Drive& drive : *drives) {
            if (drive.ended_at.value_or(0) > newest->ended_at.value_or(0)) newest = &drive;
        }
        lastDriveDistance = newest->distance;
        lastDriveEnded = newest->ended_at;
        lastDrivePlace = newest->end_place ? newest->end_place : newest->end_addr;
        lastDriveCheckedOdometer = newest->odo_end;
        if (newest->soc_start && newest->soc_end) lastDriveUsedPct = *newest->soc_start - *newest->soc_end;
    }
    lastDriveCheckedAt = since2001(now);
}

bool CarSnapshot::isDriving() const {
    if (status) return *status == "driving";
    return speed && *speed > 1;
}

bool CarSnapshot::isChargingNow() const { return chargingState(chargeState); }

std::optional<double> CarSnapshot::antiMoldEnd(double now) const {
    if (!antiMoldUntil || !(*antiMoldUntil > 0)) return std::nullopt;
    const double end = *antiMoldUntil / 1000;
    if (!(end > now)) return std::nullopt;
    return end;
}

bool CarSnapshot::antiMoldActive(double now) const { return antiMoldEnd(now) || status == "antimold"; }

CarPhase CarSnapshot::phase(double now) const {
    if (antiMoldActive(now) && !isDriving()) return CarPhase::antiMold;
    if (isChargingNow()) return CarPhase::charging;
    if (isDriving()) return CarPhase::driving;
    if (state == "asleep") return CarPhase::asleep;
    if (state == "offline") return CarPhase::offline;
    return CarPhase::parked;
}

std::optional<double> CarSnapshot::phaseSince(double now) const {
    std::optional<double> source;
    switch (phase(now)) {
        case CarPhase::driving:
            source = driveStartedAt;
            break;
        case CarPhase::parked:
            source = lastDriveEnded ? lastDriveEnded : stateTs;
            break;
        case CarPhase::asleep:
        case CarPhase::offline:
            source = stateTs;
            break;
        case CarPhase::charging:
        case CarPhase::antiMold:
            break;
    }
    if (!source || !(*source > 0) || !std::isfinite(*source)) return std::nullopt;
    const double at = *source / 1000;
    if (at > now || now - at >= kPhaseSinceLimit) return std::nullopt;
    return at;
}

std::optional<double> CarSnapshot::chargeDone(double now) const {
    if (!isChargingNow() || !minutesToLimit || !std::isfinite(*minutesToLimit)) return std::nullopt;
    const double done = capturedAtSince1970() + *minutesToLimit * 60;
    if (!(done > now)) return std::nullopt;
    return done;
}

std::string CarSnapshot::temperatureText(std::optional<double> celsius) const {
    if (!celsius) return "—";
    const double value = tempF ? *celsius * 9 / 5 + 32 : *celsius;
    return withTrueMinus(formatNumber(value)) + "°";
}

std::string CarSnapshot::rangeText() const {
    if (!ratedRange) return "—";
    const double value = km ? *ratedRange * 1.609344 : *ratedRange;
    return formatNumber(value) + (km ? " km" : " mi");
}

std::string CarSnapshot::lastSeenText(double now) const {
    if (!lastSeen || !(*lastSeen > 0)) return "—";
    return formatAgo(*lastSeen, {.nowMs = now * 1000});
}

std::optional<std::string> CarSnapshot::modelName() const {
    if (!model || model->empty()) return std::nullopt;
    const std::string code = asciiLowered(*model);
    if (code == "lychee") return "Model S";
    if (code == "tamarind") return "Model X";
    if (code == "cybertruck") return "Cybertruck";
    if (code.size() == 6 && code.rfind("model", 0) == 0 &&
        std::string_view("3sxy").find(code.back()) != std::string::npos)
        return std::string("Model ") + char(std::toupper(static_cast<unsigned char>(code.back())));
    return std::nullopt;
}

std::optional<std::string> CarSnapshot::modelCaption() const {
    const auto named = modelName();
    if (!named) return std::nullopt;
    // Characters, not bytes: a name in another script counts as it reads.
    std::size_t characters = 0;
    for (const char c : name)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    if (characters > 10) return std::nullopt;
    if (asciiLowered(name).find(asciiLowered(*named)) != std::string::npos) return std::nullopt;
    return named;
}

bool isCarId(std::string_view vin) {
    return vin.size() >= 11 && vin.size() <= 17 &&
           std::all_of(vin.begin(), vin.end(), [](char c) { return isAsciiAlnum(static_cast<unsigned char>(c)); });
}

std::optional<std::string> snapshotKey(std::string_view vin) {
    if (!isCarId(vin)) return std::nullopt;
    return "widget.snap." + std::string(vin);
}

std::optional<CarSnapshot> storedSnapshot(std::string_view vin) {
    const auto key = snapshotKey(vin);
    if (!key) return std::nullopt;
    const auto bytes = cachefiles::read(*key);
    if (!bytes) return std::nullopt;
    try {
        return decode<CarSnapshot>(*bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void storeSnapshot(const CarSnapshot& snapshot) {
    const auto key = snapshotKey(snapshot.vin);
    if (!key) return;
    try {
        cachefiles::write(*key, encode(snapshot));
    } catch (const std::exception&) {
        // Not encodable (a value JSON cannot hold): the previous one stays.
    }
}

}  // namespace qv::app::widgets
