#include "app/services/notify/MissedAlertCheck.h"

#include <QDateTime>
#include <QString>
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

#include "app/model/CachedCarState.h"
#include "app/model/ServerPreferences.h"
#include "app/services/notify/AlertPoster.h"
#include "app/services/notify/LateAlerts.h"
#include "app/services/notify/Notifier.h"
#include "app/services/notify/NotifyGate.h"
#include "core/model/Account.h"
#include "core/model/Car.h"
#include "core/model/Event.h"
#include "core/model/Latest.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/store/FileLock.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "core/store/WidgetBookkeeping.h"
#include "core/task/Cancellation.h"

namespace qv::app::notify {
namespace {

// Pages go on while they come full, so that a long absence is told in full
// (the older events summed up) rather than ending the range at the newest
// 600; the bound only guards against a server that never stops.
constexpr int kMostPages = 50;
constexpr std::int64_t kFirstRunEvents = 25;

std::mutex& runLock() {
    static std::mutex lock;
    return lock;
}

// Ids already told: by a push, by an earlier run of either program, or still
// on screen.
std::set<std::int64_t> toldEventIds() {
    const auto remembered = store::recentPushedEventIds();
    std::set<std::int64_t> told(remembered.begin(), remembered.end());
    for (const OpenNotification& open : Notifier::current().openNotifications())
        if (open.eventId) told.insert(*open.eventId);
    return told;
}

// Only ever forward, whatever an overlapping writer stored meanwhile.
void raiseLastEventTs(double newest) {
    prefs::edit(prefs::Suite::shared, [&](prefs::Edit& edit) {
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
    std::vector<Vehicle> cars;
    double nowMs = 0;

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
            try {
                readings[vin] = API::main().fetchLatest(vin).data.value_or(std::map<std::string, FieldEntry>{});
            } catch (const std::exception&) {
                // That car's state stays unknown; the decision allows for it.
            }
        }
        const auto carOf = [this](const std::optional<std::string>& vin) -> const Vehicle* {
            if (!vin) return nullptr;
            for (const Vehicle& car : cars)
                if (car.vin == *vin) return &car;
            return nullptr;
        };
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
        return countText(notices.size(), kept.size());
    }
};

}  // namespace

std::optional<FetchedEvents> fetchEventsSince(double lastEventTs, std::int64_t pageSize) {
    const API api = API::main();
    if (lastEventTs <= 0) {
        try {
            return FetchedEvents{api.fetchEvents(kFirstRunEvents), true};
        } catch (const Cancelled&) {
            throw;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    FetchedEvents fetched;
    for (int page = 0; page < kMostPages; ++page) {
        throwIfCancelled();
        std::vector<AppEvent> events;
        try {
            events = api.fetchEventsPage(pageSize, page * pageSize, lastEventTs);
        } catch (const Cancelled&) {
            throw;
        } catch (const std::exception&) {
            if (fetched.events.empty()) return std::nullopt;
            return fetched;  // incomplete: the stamp must not pass the missing pages
        }
        fetched.events.insert(fetched.events.end(), events.begin(), events.end());
        if (std::int64_t(events.size()) < pageSize) {
            fetched.complete = true;
            break;
        }
    }
    // Still full at the bound: the older rest is not fetched, so the stamp stays.
    return fetched;
}

namespace {

std::string runCheck(const std::optional<std::string>& trigger, const CheckHooks& hooks) {
    Run run;
    run.trigger = trigger;
    run.nowMs = double(QDateTime::currentMSecsSinceEpoch());
    std::string outcome = "no new alerts";
    try {
        const Summary summary = API::main().fetchSummary();
        writeServerPreferences(summary);
        run.cars = summary.vehicles.value_or(std::vector<Vehicle>{});
    } catch (const APIError& error) {
        if (error.kind() == APIError::Kind::unauthorized) {
            Store::resetForSignOut();
            if (hooks.signedOut) hooks.signedOut();
            return "signed out";
        }
        outcome = "server unreachable";
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception&) {
        outcome = "server unreachable";
    }
    if (outcome == "server unreachable")
        if (auto cached = readCachedSummary("summary")) run.cars = cached->vehicles.value_or(std::vector<Vehicle>{});

    throwIfCancelled();
    const double lastEventTs = prefs::get(prefs::lastEventTs);
    const auto fetched = fetchEventsSince(lastEventTs);
    if (!fetched) return "server unreachable";
    if (lastEventTs <= 0) {
        if (auto newest = newestTs(fetched->events)) raiseLastEventTs(*newest);
        return "first run";
    }
    outcome = run.tell(fetched->events, lastEventTs);
    // Over a completely fetched range only: the events of a failed page
    // are asked for again, and those told meanwhile are remembered.
    if (auto newest = newestTs(fetched->events); newest && fetched->complete) raiseLastEventTs(*newest);
    return outcome;
}

}  // namespace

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

    std::string outcome;
    try {
        outcome = runCheck(trigger, hooks);
    } catch (const Cancelled&) {
        // Called off: recorded as such, and the caller hears of the cancellation.
        record("cut short", trigger);
        throw;
    }
    record(outcome, trigger);
    return trigger ? *trigger + " \u00b7 " + outcome : outcome;
}

}  // namespace qv::app::notify
