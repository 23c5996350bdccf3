#include "app/services/widgets/WidgetTimeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/model/Battery.h"
#include "core/model/OnDemandReader.h"
#include "core/net/API.h"
#include "core/net/CarCalls.h"
#include "core/net/HistoryCalls.h"
#include "core/store/CacheFiles.h"
#include "core/store/Paths.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "core/store/WidgetBookkeeping.h"
#include "core/text/NumberText.h"

namespace qv::app::widgets {

namespace {

constexpr double kDistantPast = -std::numeric_limits<double>::infinity();
constexpr double kDriveWindowMs = 1'209'600'000;  // 14 days

const std::vector<Vehicle>* carsOf(const std::optional<Summary>& summary) {
    if (!summary || !summary->vehicles) return nullptr;
    return &*summary->vehicles;
}

const Vehicle* carOf(const std::optional<Summary>& summary, const std::string& vin) {
    const auto* cars = carsOf(summary);
    if (!cars) return nullptr;
    const auto found = std::find_if(cars->begin(), cars->end(), [&](const Vehicle& car) { return car.vin == vin; });
    return found == cars->end() ? nullptr : &*found;
}

std::optional<std::string> selectedVin() { return prefs::get(prefs::selectedVIN); }

// A copy that shows the car stale by now (a drive out of contact once its
// newest reading outlived the keep-alive) saves no request: the widget
// reloads at that very moment, while the server may well be answering, and
// only the server tells whether the drive goes on.
bool stillCurrent(const CarSnapshot& snap, double now) { return now < snap.staleFrom(); }

// The application's reading, unless what it would show is stale by now.
std::optional<AppReading> currentAppReading(std::optional<AppReading> reading, double now) {
    if (!reading) return reading;
    CarSnapshot probe = storedSnapshot(reading->vin).value_or(CarSnapshot::fresh(now));
    probe.apply(reading->latest, reading->fetchedAt);
    if (!stillCurrent(probe, now)) return std::nullopt;
    return reading;
}

// Configured, else selected, else the first car of a non-empty list.
const Vehicle* chosenCar(const CarConfig& config, const std::optional<Summary>& summary) {
    const auto* cars = carsOf(summary);
    if (!cars || cars->empty()) return nullptr;
    if (config.car)
        if (const Vehicle* car = carOf(summary, *config.car)) return car;
    if (const auto selected = selectedVin())
        if (const Vehicle* car = carOf(summary, *selected)) return car;
    return &cars->front();
}

}  // namespace

WidgetSources WidgetSources::live() {
    return {
        .signedIn = [] { return Store::isSignedIn(); },
        .fetchSummary =
            [] {
                Summary summary = qv::fetchSummary(API::main());
                cachefiles::write("summary", encode(summary));
                return summary;
            },
        .fetchLatest =
            [](const std::string& vin) {
                Latest latest = qv::fetchLatest(API::quick(), vin);
                store::saveWidgetReading(latest, vin, nowSince1970());
                return latest;
            },
        .fetchDriving = [](const std::string& vin) { return qv::fetchDriving(API::main(), vin); },
        .fetchDrives = [](const std::string& vin, double fromMs,
                          double toMs) { return qv::fetchDrives(API::main(), vin, fromMs, toMs); },
        .now = [] { return nowSince1970(); },
    };
}

std::filesystem::path watchedStoreFolder() {
    const auto folder = cachefiles::folder();
    if (!paths::ensurePrivateDir(folder)) return {};
    return folder;
}

std::optional<Summary> cachedSummary() {
    const auto bytes = cachefiles::read("summary");
    if (!bytes) return std::nullopt;
    try {
        return decode<Summary>(*bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> resolveVIN(const CarConfig& config, const std::optional<Summary>& summary) {
    if (const Vehicle* car = chosenCar(config, summary)) return car->vin;
    if (config.car) return config.car;
    return selectedVin();
}

std::optional<double> widgetRefreshedAt(const std::string& vin) {
    if (!isCarId(vin)) return std::nullopt;
    const auto text = cachefiles::read("widget.refresh." + vin);
    if (!text) return std::nullopt;
    // Written in the C form whatever the locale; a reader that followed the
    // process locale would take "1797389940.5" for 1797389940 in German.
    const auto value = readNumberText(*text);
    if (!value || !(*value > 0)) return std::nullopt;
    return value;
}

std::optional<AppReading> freshAppReading(const CarConfig& config, const std::optional<Summary>& summary,
                                          std::optional<double> notBefore, double now) {
    const auto* cars = carsOf(summary);
    if (!cars || cars->empty()) return std::nullopt;
    const auto vin = resolveVIN(config, summary);
    if (!vin || !isCarId(*vin)) return std::nullopt;
    const auto stored = storedSnapshot(*vin);
    const double baseline = stored ? stored->capturedAtSince1970() : kDistantPast;
    const auto reading = store::widgetReading(*vin);
    if (!reading) return std::nullopt;
    const double fetchedAt = since1970(reading->fetchedAt);
    if (!(fetchedAt > baseline) || fetchedAt < notBefore.value_or(kDistantPast) || !(now - fetchedAt < kFreshSeconds))
        return std::nullopt;
    return AppReading{*vin, reading->latest, fetchedAt};
}

std::optional<double> commandNotBefore(const CarConfig& config, double now) {
    const auto feedback = storedFeedback();
    if (!feedback || !feedback->ok || feedback->pending) return std::nullopt;
    if (feedback->vin != resolveVIN(config, cachedSummary())) return std::nullopt;
    const double at = feedback->atSince1970();
    return now - at < kFeedbackSeconds ? at : at + kFeedbackSeconds;
}

std::optional<CarSnapshot> loadSnapshot(const CarConfig& config, std::optional<double> notBefore,
                                        const WidgetSources& sources) {
    if (!sources.signedIn()) return std::nullopt;
    std::optional<Summary> list = cachedSummary();
    auto vin = resolveVIN(config, list);
    const double floor =
        std::max(vin ? widgetRefreshedAt(*vin).value_or(kDistantPast) : kDistantPast, notBefore.value_or(kDistantPast));
    auto reading = currentAppReading(freshAppReading(config, list, floor, sources.now()), sources.now());

    if (!reading && vin) {
        if (auto stored = storedSnapshot(*vin)) {
            const Vehicle* car = carOf(list, *vin);
            const std::optional<std::string> listed = car ? car->status : std::nullopt;
            const double now = sources.now();
            if (!stored->stale && stored->vin == *vin && stored->status == listed &&
                now - stored->capturedAtSince1970() < kFreshSeconds && stored->capturedAtSince1970() >= floor &&
                stillCurrent(*stored, now)) {
                if (stored->needsDriveCheck(now)) {
                    std::optional<std::vector<Drive>> drives;
                    try {
                        drives = sources.fetchDrives(*vin, now * 1000 - kDriveWindowMs, now * 1000);
                    } catch (...) {
                    }
                    stored->takeLastDrive(drives, sources.now());
                    storeSnapshot(*stored);
                }
                return stored->markedStale(sources.now());
            }
        }
    }

    if (!reading) {
        try {
            list = sources.fetchSummary();
        } catch (...) {
            // The stored list stays in use.
        }
    }
    const Vehicle* car = chosenCar(config, list);
    if (!car) return std::nullopt;
    vin = car->vin;
    if (!isCarId(*vin)) return std::nullopt;

    const auto previous = storedSnapshot(*vin);
    CarSnapshot snap = previous ? *previous : CarSnapshot::fresh(sources.now());
    snap.vin = *vin;
    const auto& name = car->name.wrappedValue;
    snap.name = name && !name->empty() ? *name : *vin;
    snap.model = car->model.wrappedValue;
    snap.state = car->state;
    snap.stateTs = car->state_ts;
    snap.status = car->status;
    snap.lastSeen = car->last_seen;
    snap.canControl = car->can_control == true;
    const auto settings = list ? list->settings : std::nullopt;
    snap.km = settings && settings->units_distance == "km";
    snap.tempF = !(settings && settings->units_temp == "C");

    std::optional<Latest> latest;
    double fetchedAt = 0;
    if (reading && reading->vin == *vin) {
        latest = reading->latest;
        fetchedAt = reading->fetchedAt;
    } else {
        try {
            latest = sources.fetchLatest(*vin);
            fetchedAt = sources.now();
        } catch (...) {
            const auto again = freshAppReading(config, list, floor, sources.now());
            const double before = previous ? previous->capturedAtSince1970() : kDistantPast;
            if (again && again->vin == *vin && again->fetchedAt > before) snap.apply(again->latest, again->fetchedAt);
            snap.stale = true;
            return snap;
        }
    }
    snap.apply(*latest, fetchedAt);

    if (snap.isDriving() && !snap.isChargingNow()) {
        try {
            const DrivingInfo driving = sources.fetchDriving(*vin);
            snap.driveStartedAt = driving.drive ? driving.drive->startedAt : std::nullopt;
        } catch (...) {
            snap.driveStartedAt = std::nullopt;
        }
    }
    if (const auto bytes = cachefiles::read("battery." + *vin)) {
        try {
            const auto battery = decode<BatteryHealth>(*bytes);
            snap.healthPct = battery.percent;
            snap.energyLeftKwh = battery.energy_left_kwh;
            snap.efficiency = battery.efficiency ? battery.efficiency->whPerMile : std::nullopt;
        } catch (const std::exception&) {
            // An unreadable report is no report.
        }
    }
    const double now = sources.now();
    if (snap.needsDriveCheck(now)) {
        std::optional<std::vector<Drive>> drives;
        try {
            drives = sources.fetchDrives(*vin, now * 1000 - kDriveWindowMs, now * 1000);
        } catch (...) {
        }
        snap.takeLastDrive(drives, sources.now());
    }
    storeSnapshot(snap);
    return snap;
}

std::optional<CarSnapshot> cachedSnapshot(const CarConfig& config, double now) {
    const auto vin = resolveVIN(config, cachedSummary());
    if (!vin) return std::nullopt;
    const auto stored = storedSnapshot(*vin);
    if (!stored) return std::nullopt;
    return stored->markedStale(now);
}

double nextReloadDate(const std::optional<CarSnapshot>& snapshot, double from) {
    double interval = 3600;
    if (snapshot) {
        if (snapshot->isDriving())
            interval = 600;
        else if (snapshot->isChargingNow() || snapshot->antiMoldActive(from))
            interval = 900;
        else
            interval = 2700;
    }
    return std::ceil((from + interval) / kReloadGrid) * kReloadGrid;
}

Timeline makeTimeline(CarEntry entry, const CarConfig& config, double now) {
    entry.buttons = config.customButtonIds();
    Timeline timeline;
    timeline.entries.push_back(entry);
    double reload = nextReloadDate(entry.snap, now);

    if (entry.feedback) {
        const double end = entry.feedback->atSince1970() + kFeedbackSeconds;
        if (end > entry.date) {
            CarEntry later = entry;
            later.date = end;
            later.feedback = std::nullopt;
            if (later.snap) later.snap = later.snap->markedStale(end);
            timeline.entries.push_back(std::move(later));
            reload = std::min(reload, end);
        }
    }
    if (entry.snap) {
        const double staleAt = entry.snap->staleFrom();
        if (staleAt > entry.date) {
            CarEntry later = entry;
            later.date = staleAt;
            later.snap = entry.snap->markedStale(staleAt);
            if (later.feedback && !(later.feedback->atSince1970() + kFeedbackSeconds > staleAt))
                later.feedback = std::nullopt;
            timeline.entries.push_back(std::move(later));
            reload = std::min(reload, staleAt);
        }
    }
    std::stable_sort(timeline.entries.begin(), timeline.entries.end(),
                     [](const CarEntry& a, const CarEntry& b) { return a.date < b.date; });
    timeline.reloadAt = reload;
    return timeline;
}

}  // namespace qv::app::widgets
