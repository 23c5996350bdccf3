#include "app/services/notify/MissedAlertCheck.h"

#include <QDateTime>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

#include "app/model/CachedCarState.h"
#include "app/model/CarCopies.h"
#include "app/model/ServerPreferences.h"
#include "app/model/Tasks.h"
#include "app/services/notify/AlertPoster.h"
#include "app/services/notify/LateAlerts.h"
#include "app/services/notify/Notifier.h"
#include "app/services/notify/NotifyGate.h"
#include "app/services/notify/PushSide.h"
#include "core/json/Json.h"
#include "core/model/Account.h"
#include "core/model/Battery.h"
#include "core/model/Car.h"
#include "core/model/Event.h"
#include "core/model/Latest.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/HistoryCalls.h"
#include "core/store/CacheFiles.h"
#include "core/store/FileLock.h"
#include "core/store/Paths.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "core/store/WidgetBookkeeping.h"
#include "core/task/Cancellation.h"

namespace qv::app::notify {
namespace {

constexpr std::int64_t kFirstRunEvents = 25;
constexpr std::size_t kDecidedMemory = 2000;
constexpr const char* kDecidedKey = "alert-check.decided";

std::mutex& runLock() {
    static std::mutex lock;
    return lock;
}

// Ids already told: by a push, by an earlier run of either program, or still
// on screen; and those an earlier run decided on.
std::set<std::int64_t> toldEventIds() {
    std::set<std::int64_t> told = pushedOrDeliveredEventIds();
    for (const std::int64_t id : decidedEventIds()) told.insert(id);
    return told;
}

// Runs take turns (the alert-check lock), so this read and write cannot
// overlap another run's.
void rememberDecided(const std::vector<AppEvent>& decided) {
    std::vector<std::int64_t> ids = decidedEventIds();
    for (const AppEvent& event : decided)
        if (std::find(ids.begin(), ids.end(), event.id) == ids.end()) ids.push_back(event.id);
    if (ids.size() > kDecidedMemory) ids.erase(ids.begin(), ids.end() - long(kDecidedMemory));
    cachefiles::write(kDecidedKey, dumpJson(Json{{"server", Store::serverURL().value_or("")}, {"ids", ids}}));
}

// Only ever forward, whatever an overlapping writer stored meanwhile.
void raiseLastEventTs(double newest) {
    prefs::edit(prefs::Suite::shared, [newest](prefs::Edit& edit) {
        if (edit.get(prefs::lastEventTs) < newest) edit.set(prefs::lastEventTs, newest);
    });
}

std::optional<double> newestTs(const std::vector<AppEvent>& events) {
    std::optional<double> newest;
    for (const AppEvent& event : events)
        if (event.ts && (!newest || *event.ts > *newest)) newest = event.ts;
    return newest;
}

std::string countText(std::size_t told, std::size_t kept) {
    return std::to_string(told) + " of " + std::to_string(kept) + " alert" + (kept == 1 ? "" : "s") +
           " still worth telling";
}

void record(const std::string& outcome, const std::optional<std::string>& trigger) {
    store::recordRefreshRun(trigger ? *trigger + " \u00b7 " + outcome : outcome);
}

struct Run {
    std::optional<std::string> trigger;
    const CheckHooks* hooks = nullptr;
    std::vector<Vehicle> cars;
    double nowMs = 0;
    bool changed = false;  // something the widgets show was refreshed

    const Vehicle* carOf(const std::optional<std::string>& vin) const {
        if (!vin) return nullptr;
        for (const Vehicle& car : cars)
            if (car.vin == *vin) return &car;
        return nullptr;
    }

    // The car chosen in the application when the list has it, else the first.
    std::optional<std::string> chosenCar() const {
        const prefs::Text selected = prefs::get(prefs::selectedVIN);
        if (const Vehicle* car = carOf(selected)) return car->vin;
        if (!cars.empty()) return cars.front().vin;
        return std::nullopt;
    }

    // The readings the widgets show, all at once on the quick client, then
    // the chosen car's battery report when it is older than half an hour,
    // then the push registration. A failure leaves that piece as it was.
    void refreshCars() {
        const auto chosen = chosenCar();
        std::atomic<bool> any = false;
        std::vector<std::function<void()>> readings;
        for (const Vehicle& car : cars) {
            if (car.vin != chosen && !Store::hasWidgetSnapshot(car.vin)) continue;
            readings.push_back([vin = car.vin, &any] {
                try {
                    fetchAndKeepLatest(API::quick(), vin);  // keeps the reading for the widgets
                    any = true;
                } catch (const Cancelled&) {
                    throw;
                } catch (const std::exception&) {
                }
            });
        }
        runParallel(readings);
        if (any) changed = true;
        if (chosen) {
            const double fetchedAt = Store::batteryFetchedAt(*chosen).value_or(0);
            if (nowMs / 1000 - fetchedAt > kBatteryReportSeconds) {
                try {
                    fetchAndKeepBattery(API::main(), *chosen);  // keeps the report and its time
                    changed = true;
                } catch (const Cancelled&) {
                    throw;
                } catch (const std::exception&) {
                }
            }
        }
        throwIfCancelled();
        refreshPushRegistration(pushTransport());
        throwIfCancelled();
    }

    std::string tell(const std::vector<AppEvent>& fetched, double lastEventTs) {
        const std::set<std::int64_t> told = toldEventIds();
        std::vector<AppEvent> kept;
        for (const AppEvent& event : fetched) {
            if (!event.ts || *event.ts <= lastEventTs || told.contains(event.id)) continue;
            const GateInput gate{event.severity, eventNotifyFlag(event.data), event.vin, std::nullopt,
                                 eventRuleKey(event.data)};
            if (shouldNotifyLocally(gate, nowMs)) kept.push_back(event);
        }
        if (kept.empty()) return "no new alerts";
        std::stable_sort(kept.begin(), kept.end(),
                         [](const AppEvent& a, const AppEvent& b) { return a.ts.value_or(0) < b.ts.value_or(0); });

        std::map<std::string, std::map<std::string, FieldEntry>> readings;
        for (const std::string& vin : carsNeedingState(kept)) {
            throwIfCancelled();
            try {
                readings[vin] = fetchAndKeepLatest(API::main(), vin).data.value_or(std::map<std::string, FieldEntry>{});
            } catch (const Cancelled&) {
                throw;
            } catch (const std::exception&) {
                // That car's state stays unknown; the decision allows for it.
            }
        }
        throwIfCancelled();
        const auto lookup = [&](const std::string& vin) {
            auto found = readings.find(vin);
            return carNow(carOf(vin), found == readings.end() ? nullptr : &found->second);
        };
        const auto notices = lateNotices(kept, nowMs / 1000, lookup);
        for (const LateNotice& notice : notices) {
            throwIfCancelled();  // never a notice after the run was called off
            AlertPost post{notice.title, notice.body, notice.id, {}, {}, {}, {}, {}, {}};
            const auto id = eventIdOf(notice.id);
            auto event = std::find_if(kept.begin(), kept.end(), [&](const AppEvent& e) { return id && e.id == *id; });
            if (event != kept.end()) {
                post.severity = event->severity;
                post.vin = event->vin;
                post.rule = eventRuleKey(event->data);
                post.ts = event->ts;
                post.metrics = artworkMetricsFromPayload(event->data);
                if (const Vehicle* car = carOf(event->vin)) post.carName = car->name.wrappedValue;
            }
            postAlertNotification(post);
        }
        rememberDecided(kept);
        return countText(notices.size(), kept.size());
    }

    std::string execute() {
        nowMs = double(QDateTime::currentMSecsSinceEpoch());
        std::string outcome = "no new alerts";
        try {
            const Summary summary = fetchAndKeepSummary(API::main());
            writeServerPreferences(summary);
            cars = summary.vehicles.value_or(std::vector<Vehicle>{});
            changed = true;
        } catch (const APIError& error) {
            if (error.kind() == APIError::Kind::unauthorized) {
                Store::resetForSignOut();
                if (hooks && hooks->signedOut) hooks->signedOut();
                return "signed out";
            }
            outcome = "server unreachable";
        } catch (const Cancelled&) {
            throw;
        } catch (const std::exception&) {
            outcome = "server unreachable";
        }
        if (outcome == "server unreachable")
            if (auto cached = readCachedSummary("summary")) cars = cached->vehicles.value_or(std::vector<Vehicle>{});
        throwIfCancelled();
        refreshCars();

        const double lastEventTs = prefs::get(prefs::lastEventTs);
        const auto fetched = fetchEventsSince(lastEventTs);
        if (!fetched) return "server unreachable";
        if (lastEventTs <= 0) {
            if (auto newest = newestTs(fetched->events)) raiseLastEventTs(*newest);
            return "first run";
        }
        outcome = tell(fetched->events, lastEventTs);
        // Not past a failed page: its events are asked for again, and those
        // decided on meanwhile are remembered.
        if (auto newest = newestTs(fetched->events); newest && fetched->complete) raiseLastEventTs(*newest);
        return outcome;
    }
};

}  // namespace

std::vector<std::int64_t> decidedEventIds() {
    const auto kept = cachefiles::read(kDecidedKey);
    if (!kept) return {};
    std::vector<std::int64_t> ids;
    try {
        const Json stored = parseJson(*kept);
        if (!stored.is_object() || stored.value("server", std::string()) != Store::serverURL().value_or("")) return {};
        for (const Json& id : stored.at("ids"))
            if (id.is_number_integer()) ids.push_back(id.get<std::int64_t>());
    } catch (const std::exception&) {
        return {};  // a damaged file only forgets what was decided
    }
    return ids;
}

std::optional<FetchedEvents> fetchEventsSince(double lastEventTs, std::int64_t pageSize) {
    const API api = API::main();
    if (lastEventTs <= 0) {
        try {
            return FetchedEvents{fetchEvents(api, kFirstRunEvents), true};
        } catch (const Cancelled&) {
            throw;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    FetchedEvents fetched;
    fetched.complete = true;
    for (int page = 0; page < kMostEventPages; ++page) {
        throwIfCancelled();
        std::vector<AppEvent> events;
        try {
            events = fetchEventsPage(api, pageSize, page * pageSize, lastEventTs);
        } catch (const Cancelled&) {
            throw;
        } catch (const std::exception&) {
            if (fetched.events.empty()) return std::nullopt;
            fetched.complete = false;  // the stamp must not pass the missing page
            return fetched;
        }
        fetched.events.insert(fetched.events.end(), events.begin(), events.end());
        if (std::int64_t(events.size()) < pageSize) break;
    }
    return fetched;
}

std::optional<std::string> checkMissedAlerts(const std::optional<std::string>& trigger, const CheckHooks& hooks) {
    if (!Store::isSignedIn()) return std::nullopt;
    // One run at a time in this process, and across the application and the
    // background service.
    std::unique_lock inProcess(runLock(), std::try_to_lock);
    if (!inProcess.owns_lock()) return std::nullopt;
    // A holder that is stopped or gone counts as gone: a stopped service must
    // not keep every other check from running.
    FileLock acrossPrograms(Store::cacheDir() / "alert-check.lock", std::chrono::milliseconds(0));
    if (!acrossPrograms.held()) return std::nullopt;

    Run run;
    run.trigger = trigger;
    run.hooks = &hooks;
    std::string outcome;
    try {
        outcome = run.execute();
    } catch (const Cancelled&) {
        // Called off: what was refreshed still reaches the widgets; recorded
        // as such, and the caller hears of the cancellation.
        if (run.changed) store::reloadWidgetsIfChanged();
        record("cut short", trigger);
        throw;
    }
    store::reloadWidgetsIfChanged();
    record(outcome, trigger);
    return trigger ? *trigger + " \u00b7 " + outcome : outcome;
}

}  // namespace qv::app::notify
