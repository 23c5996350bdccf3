#include "app/services/notify/LateAlerts.h"

#include <QString>
#include <algorithm>
#include <cmath>

#include "app/model/AlertTitle.h"
#include "app/services/notify/NotifyGate.h"
#include "core/text/RelativeDate.h"

namespace qv::app::notify {
namespace {

constexpr double kRecentSeconds = 21600;
constexpr std::size_t kEventNotices = 5;

const std::set<std::string> kStateRules{"unlocked",  "climateOn",    "rainWindows",
                                        "pluggedIn", "leftUnlocked", "notPluggedHome"};

double eventTime(const AppEvent& event, double now) { return event.ts && *event.ts > 0 ? *event.ts / 1000 : now; }

std::string plural(long count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// In the member's language, named where it has a name: "3 hours ago", "yesterday".
std::string relativeText(double when, double now) {
    FormatContext context;
    context.nowMs = now * 1000;
    return formatRelativeDateInWindowWords(when * 1000, context);
}

bool endsWith(const std::string& text, const std::string& tail) { return text.ends_with(tail); }

bool hasLaterRule(std::size_t index, const std::set<std::string>& rules,
                  const std::vector<std::optional<std::string>>& keys) {
    for (std::size_t i = index + 1; i < keys.size(); ++i)
        if (keys[i] && rules.contains(*keys[i])) return true;
    return false;
}

bool hasAutomation(const std::optional<JSONValue>& data) {
    if (!data || !data->asObject()) return false;
    auto found = data->asObject()->find("automation");
    return found != data->asObject()->end() && !found->second.isNull();
}

enum class Verdict { keep, drop, door };

Verdict decide(const AppEvent& event, std::size_t index, const std::vector<std::optional<std::string>>& keys,
               const std::optional<CarNow>& car, double now) {
    const auto& rule = keys[index];
    const std::string name = event.name.value_or("");
    const double age = now - eventTime(event, now);
    const auto status = [&](const char* fallback) { return car && car->status ? *car->status : std::string(fallback); };
    const auto later = [&](std::set<std::string> rules) { return hasLaterRule(index, rules, keys); };
    const auto keepIf = [](bool keep) { return keep ? Verdict::keep : Verdict::drop; };
    if (!rule) {
        if (hasAutomation(event.data)) return Verdict::keep;
        if (event.kind == "state")
            return keepIf(QString::fromStdString(name).contains(QStringLiteral("offline"), Qt::CaseInsensitive) &&
                          status("offline") == "offline");
        const std::string severity = event.severity.value_or("");
        return keepIf(severity == "serious" || severity == "critical");
    }
    const std::string& r = *rule;
    if (r == "driveStart" || r == "speedAbove") return keepIf(status("driving") == "driving" && !later({"driveEnd"}));
    if (r == "chargeStart") return keepIf(status("charging") == "charging" && !later({"chargeStop", "chargeComplete"}));
    if (r == "chargeAlmostDone") return keepIf(status("charging") == "charging");
    if (r == "offlineFor") return keepIf(status("offline") == "offline");
    if (r == "pluggedIn") {
        if (later({"pluggedIn"})) return Verdict::drop;
        if (car && car->pluggedIn) return keepIf(*car->pluggedIn == endsWith(name, "plugged in"));
        return Verdict::keep;
    }
    const bool locked = car && car->locked == true;
    if (r == "unlocked") return keepIf(!later({"unlocked"}) && endsWith(name, "unlocked") && !locked);
    if (r == "leftUnlocked") return keepIf(!locked);
    if (r == "doorOpen") return Verdict::door;
    if (r == "sentryTrigger") return keepIf(!later({"sentryTrigger"}));
    if (r == "userPresent") return keepIf(!later({"driveStart", "driveEnd"}));
    if (r == "climateOn")
        return keepIf(!later({"climateOn"}) && endsWith(name, " on") && !(car && car->climateOn == false));
    if (r == "antiMold")
        return keepIf(!later({"antiMold"}) && age < 3600 &&
                      (!name.starts_with("Anti Mold started") || (car && car->antiMoldRunning == true)));
    if (r == "rainWindows") return keepIf(!(car && car->windowsOpen == false));
    if (r == "leftOpen") return keepIf(age < 3600);
    if (r == "notPluggedHome") return keepIf(!(car && car->pluggedIn == true));
    return Verdict::keep;  // every other rule tells what stays true
}

std::string beforeColon(const std::string& name) { return name.substr(0, name.find(':')); }

}  // namespace

std::optional<bool> signalBool(const std::optional<JSONValue>& value) {
    if (!value) return std::nullopt;
    if (const double* number = value->asNumber()) return *number != 0;
    if (const bool* flag = value->asBool()) return *flag;
    if (const std::string* text = value->asString()) {
        if (*text == "true") return true;
        if (*text == "false") return false;
    }
    return std::nullopt;
}

CarNow carNow(const Vehicle* vehicle, const std::map<std::string, FieldEntry>* readings) {
    CarNow car;
    if (vehicle) {
        const auto& name = vehicle->name.wrappedValue;
        car.name = name && !name->empty() ? *name : vehicle->vin;
        car.status = vehicle->status;
        if (vehicle->antimold) car.antiMoldRunning = vehicle->antimold->running;
    }
    if (readings) {
        const auto signal = [&](const char* name) -> std::optional<JSONValue> {
            auto found = readings->find(name);
            return found == readings->end() ? std::nullopt : found->second.v;
        };
        car.locked = signalBool(signal("Locked"));
        car.climateOn = signalBool(signal("ClimateOn"));
        for (const char* window : {"FdWindow", "FpWindow", "RdWindow", "RpWindow"}) {
            const auto value = signal(window);
            if (!value || !value->asNumber()) continue;
            car.windowsOpen = car.windowsOpen.value_or(false) || *value->asNumber() > 0;
        }
        if (const auto charge = signal("DetailedChargeState"); charge && charge->asString())
            car.pluggedIn = *charge->asString() != "Disconnected";
    }
    return car;
}

std::set<std::string> carsNeedingState(const std::vector<AppEvent>& events) {
    std::set<std::string> vins;
    for (const AppEvent& event : events) {
        const auto rule = eventRuleKey(event.data);
        if (event.vin && rule && kStateRules.contains(*rule)) vins.insert(*event.vin);
    }
    return vins;
}

std::string noticeBody(const std::optional<std::string>& detail, std::optional<double> ts, double now) {
    std::vector<std::string> parts;
    if (ts && *ts > 0 && now - *ts / 1000 > 120) parts.push_back(relativeText(*ts / 1000, now));
    if (detail && !detail->empty()) parts.push_back(*detail);
    std::string body;
    for (const auto& part : parts) body += (body.empty() ? "" : " \u00b7 ") + part;
    return body;
}

int doorCount(const std::vector<AppEvent>& events) {
    int count = 0;
    for (const AppEvent& event : events) {
        const std::string name = event.name.value_or("");
        const auto colon = name.find(':');
        if (colon == std::string::npos) {
            ++count;
            continue;
        }
        QString doors = QString::fromStdString(name.substr(colon + 1));
        doors.remove(QStringLiteral(" opened"));
        int pieces = 0;
        for (const QString& piece : doors.split(u','))
            if (!piece.isEmpty()) ++pieces;
        count += std::max(pieces, 1);
    }
    return count;
}

std::vector<LateNotice> lateNotices(std::vector<AppEvent> events, double now, const CarLookup& lookup) {
    std::stable_sort(events.begin(), events.end(),
                     [](const AppEvent& a, const AppEvent& b) { return a.ts.value_or(0) < b.ts.value_or(0); });
    std::vector<std::string> carKeys;
    for (const AppEvent& event : events) {
        const std::string key = event.vin.value_or("");
        if (std::find(carKeys.begin(), carKeys.end(), key) == carKeys.end()) carKeys.push_back(key);
    }
    std::vector<const AppEvent*> worth;
    std::vector<LateNotice> doorNotices;
    for (const std::string& key : carKeys) {
        std::vector<const AppEvent*> own;
        for (const AppEvent& event : events)
            if (event.vin.value_or("") == key) own.push_back(&event);
        std::optional<CarNow> car;
        if (!key.empty()) car = lookup(key);
        std::vector<std::optional<std::string>> keys;
        for (const AppEvent* event : own) keys.push_back(eventRuleKey(event->data));
        const bool drove = std::any_of(keys.begin(), keys.end(),
                                       [](const auto& rule) { return rule == "driveStart" || rule == "driveEnd"; });
        std::vector<AppEvent> doors;
        for (std::size_t i = 0; i < own.size(); ++i) {
            switch (decide(*own[i], i, keys, car, now)) {
                case Verdict::keep:
                    worth.push_back(own[i]);
                    break;
                case Verdict::door:
                    doors.push_back(*own[i]);
                    break;
                case Verdict::drop:
                    break;
            }
        }
        if (doors.empty() || drove) continue;
        const AppEvent& last = doors.back();
        const int n = doorCount(doors);
        const std::string who = car && car->name ? *car->name : beforeColon(last.name.value_or(""));
        doorNotices.push_back({who + ": " + plural(n, "door") + " opened", noticeBody(std::nullopt, last.ts, now),
                               "doors-" + key + "-" + std::to_string(last.id)});
    }

    std::vector<const AppEvent*> recent;
    for (const AppEvent* event : worth)
        if (now - eventTime(*event, now) <= kRecentSeconds) recent.push_back(event);
    const std::size_t older = worth.size() - recent.size();
    const std::string stamp = std::to_string(static_cast<long long>(std::floor(now)));

    std::vector<LateNotice> notices;
    const std::size_t first = recent.size() > kEventNotices ? recent.size() - kEventNotices : 0;
    for (std::size_t i = first; i < recent.size(); ++i)
        notices.push_back({alertTitle(recent[i]->name, eventRuleKey(recent[i]->data)),
                           noticeBody(recent[i]->detail, recent[i]->ts, now),
                           "event-" + std::to_string(recent[i]->id)});
    notices.insert(notices.end(), doorNotices.begin(), doorNotices.end());
    if (recent.size() > kEventNotices)
        notices.push_back(
            {"Quorvel",
             plural(long(recent.size() - kEventNotices), "more alert") + " since you last looked \u2014 open Alerts.",
             "events-more-" + stamp});
    if (older > 0) {
        double earliest = now;
        bool any = false;
        for (const AppEvent* event : worth)
            if (event->ts && *event->ts > 0) {
                earliest = any ? std::min(earliest, *event->ts / 1000) : *event->ts / 1000;
                any = true;
            }
        notices.push_back(
            {"Quorvel", plural(long(older), "alert") + " since " + relativeText(earliest, now) + " \u2014 open Alerts.",
             "events-old-" + stamp});
    }
    return notices;
}

}  // namespace qv::app::notify
