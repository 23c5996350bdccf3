#include "core/store/WidgetBookkeeping.h"

#include <unicode/calendar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

#include "core/model/Account.h"
#include "core/model/Battery.h"
#include "core/model/OnDemandReader.h"
#include "core/store/CacheFiles.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "core/text/Graphemes.h"

namespace qv::store {

namespace {

constexpr double kWidgetReloadInterval = 2400;        // seconds
constexpr double kPendingDestinationLifetime = 1800;  // seconds
constexpr std::size_t kRecentPushedEventLimit = 60;
constexpr std::size_t kShareOutcomeLimit = 160;  // user-perceived characters

std::mutex reloadRequestMutex;
std::function<void()> reloadRequest;

double resolved(std::optional<double> now) { return now ? *now : nowSince1970(); }

// A cache file read as a record; absent when missing or unreadable (a cache
// another version wrote).
template <class T>
std::optional<T> cachedRecord(const std::string& key) {
    const auto bytes = cachefiles::read(key);
    if (!bytes) return std::nullopt;
    try {
        return decode<T>(*bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string flagText(std::optional<bool> flag) {
    if (!flag) return "-";
    return *flag ? "1" : "0";
}

std::string joined(const std::vector<std::string>& parts, char separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += separator;
        text += parts[i];
    }
    return text;
}

std::string carPart(const Vehicle& car) {
    const auto& name = car.name.wrappedValue;
    return joined({car.vin, name && !name->empty() ? *name : car.vin, car.model.wrappedValue.value_or(""),
                   car.state.value_or(""), car.status.value_or(""), flagText(car.can_control)},
                  ',');
}

// Tens of minutes, cut toward zero: the widgets show the time to full that coarsely.
std::string tensOfMinutesText(std::optional<double> minutes) {
    if (!minutes || !std::isfinite(*minutes)) return "-";
    const double tens = std::trunc(*minutes / 10);
    if (tens < -9223372036854775808.0 || tens >= 9223372036854775808.0) return "-";
    return std::to_string(static_cast<std::int64_t>(tens));
}

std::optional<std::string> readingPart(const std::string& vin, double nowMs) {
    const auto reading = widgetReading(vin);
    if (!reading) return std::nullopt;
    const Latest& latest = reading->latest;
    const std::string chargeState = latest.string("DetailedChargeState").value_or("");
    const double moldUntil = latest.number("AntiMoldUntil").value_or(0);
    std::vector<std::string> fields = {
        signatureNumber(latest.number("BatteryLevel")),
        signatureNumber(latest.number("RatedRange")),
        signatureNumber(latest.number("ChargeLimitSoc")),
        chargeState,
        flagText(latest.boolean("Locked")),
        flagText(latest.boolean("ClimateOn")),
        flagText(latest.boolean("SentryMode")),
        flagText(latest.boolean("ChargePortDoorOpen")),
        signatureNumber(latest.number("InsideTemp")),
        signatureNumber(latest.number("OutsideTemp")),
        moldUntil > nowMs ? "mold" : "",
    };
    if (chargeState == "Charging" || chargeState == "Starting") {
        fields.push_back(signatureNumber(latest.chargePower()));
        fields.push_back(tensOfMinutesText(latest.minutesToFull()));
    }
    if (const auto battery = cachedRecord<BatteryHealth>("battery." + vin); battery && battery->percent) {
        fields.push_back(signatureNumber(battery->percent));
    }
    return joined(fields, ',');
}

// The start of the day that holds `now`, in the user's calendar and time zone.
double startOfDay(double now) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(status));
    if (U_FAILURE(status)) return std::floor(now / 86400) * 86400;  // UTC days, rather than none
    calendar->setTime(now * 1000, status);
    calendar->set(UCAL_HOUR_OF_DAY, 0);
    calendar->set(UCAL_MINUTE, 0);
    calendar->set(UCAL_SECOND, 0);
    calendar->set(UCAL_MILLISECOND, 0);
    const UDate start = calendar->getTime(status);
    if (U_FAILURE(status)) return std::floor(now / 86400) * 86400;
    return std::floor(start / 1000);
}

std::vector<std::int64_t> eventIdsFrom(const Json* list) {
    std::vector<std::int64_t> ids;
    if (!list || !list->is_array()) return ids;
    for (const Json& element : *list) {
        if (element.is_number_integer() && !element.is_number_unsigned()) {
            ids.push_back(element.get<std::int64_t>());
        } else if (element.is_number_unsigned() && element.get<std::uint64_t>() <= INT64_MAX) {
            ids.push_back(static_cast<std::int64_t>(element.get<std::uint64_t>()));
        } else {
            return {};  // one foreign element makes the whole list unusable
        }
    }
    return ids;
}

}  // namespace

std::string widgetReadingKey(std::string_view vin) { return "widget.reading." + std::string(vin); }

void saveWidgetReading(const Latest& latest, std::string_view vin, double fetchedAtSince1970) {
    const double fetchedAt = fetchedAtSince1970 - kSecondsFrom1970To2001;
    if (!std::isfinite(fetchedAt)) return;  // JSON has no form for it
    std::string bytes;
    try {
        bytes = encode(WidgetReading{latest, fetchedAt});
    } catch (const std::exception&) {
        return;  // e.g. text that is not UTF-8
    }
    cachefiles::write(widgetReadingKey(vin), bytes);
}

std::optional<WidgetReading> widgetReading(std::string_view vin) {
    return cachedRecord<WidgetReading>(widgetReadingKey(vin));
}

std::string signatureNumber(std::optional<double> value) {
    if (!value) return "-";
    const auto rounded = roundedInt64(*value);
    return rounded ? std::to_string(*rounded) : "-";
}

std::string widgetSignature(std::optional<double> now) {
    if (!Store::isSignedIn()) return "signed-out";
    const double nowMs = resolved(now) * 1000;
    const auto summary = cachedRecord<Summary>("summary");
    const ServerSettings* settings = summary && summary->settings ? &*summary->settings : nullptr;

    std::vector<std::string> parts = {
        settings ? settings->units_distance.value_or("") : "",
        settings ? settings->units_temp.value_or("") : "",
        prefs::get(prefs::selectedVIN).value_or(""),
    };
    if (summary && summary->vehicles) {
        for (const Vehicle& car : *summary->vehicles) {
            parts.push_back(carPart(car));
            if (auto reading = readingPart(car.vin, nowMs)) parts.push_back(std::move(*reading));
        }
    }
    return joined(parts, '|');
}

void markWidgetsReloaded(const std::string& signature, std::optional<double> now) {
    const double at = resolved(now);
    prefs::edit(prefs::Suite::shared, [signature, at](prefs::Edit& edit) {
        edit.set(prefs::widgetReloadSignature, signature);
        edit.set(prefs::widgetReloadAt, at);
    });
}

bool reloadWidgetsIfChanged(std::optional<double> now) {
    const double at = resolved(now);
    const std::string signature = widgetSignature(at);
    const auto stored = prefs::get(prefs::widgetReloadSignature);
    const double reloadedAt = prefs::get(prefs::widgetReloadAt);
    const double since = at - reloadedAt;
    if (stored == signature && reloadedAt > 0 && since >= 0 && since < kWidgetReloadInterval) return false;

    markWidgetsReloaded(signature, at);
    std::function<void()> request;
    {
        std::lock_guard lock(reloadRequestMutex);
        request = reloadRequest;
    }
    if (request) request();  // outside the lock: it may call back into the store
    return true;
}

void setWidgetReloadRequest(std::function<void()> request) {
    std::lock_guard lock(reloadRequestMutex);
    reloadRequest = std::move(request);
}

void recordRefreshRun(const std::string& outcome, std::optional<double> now) {
    const double at = resolved(now);
    const auto day = static_cast<std::int64_t>(startOfDay(at));
    // Under the suite's file lock, so that two processes counting at once both count.
    prefs::edit(prefs::Suite::shared, [outcome, at, day](prefs::Edit& edit) {
        const Json storedDay = edit.get(prefs::refreshRunsDay);
        const bool sameDay = storedDay.is_number() && storedDay.get<double>() == day;
        std::int64_t runs = 0;
        if (sameDay) {
            runs = edit.get(prefs::refreshRunsToday);
        } else {
            edit.set(prefs::refreshRunsDay, Json(day));
        }
        edit.set(prefs::refreshRunsToday, runs + 1);
        edit.set(prefs::refreshLastRunAt, at);
        edit.set(prefs::refreshLastOutcome, outcome);
    });
}

std::int64_t refreshRunsToday(std::optional<double> now) {
    const auto day = static_cast<std::int64_t>(startOfDay(resolved(now)));
    const Json storedDay = prefs::get(prefs::refreshRunsDay);
    if (!storedDay.is_number() || storedDay.get<double>() != day) return 0;
    return prefs::get(prefs::refreshRunsToday);
}

std::vector<std::int64_t> recentPushedEventIds() {
    const Json list = prefs::get(prefs::recentPushedEventIds);
    return eventIdsFrom(&list);
}

void rememberPushedEventId(std::int64_t id) {
    prefs::edit(prefs::Suite::shared, [id](prefs::Edit& edit) {
        const Json list = edit.get(prefs::recentPushedEventIds);
        auto ids = eventIdsFrom(&list);
        std::erase(ids, id);
        ids.push_back(id);
        if (ids.size() > kRecentPushedEventLimit) {
            ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(kRecentPushedEventLimit));
        }
        edit.set(prefs::recentPushedEventIds, Json(ids));
    });
}

void recordShare(const std::optional<std::vector<std::string>>& types, const std::optional<std::string>& via,
                 const std::string& outcome, std::optional<double> now) {
    const double at = resolved(now);
    const std::string shortOutcome = firstGraphemes(outcome, kShareOutcomeLimit);
    prefs::edit(prefs::Suite::shared, [at, types, via, shortOutcome](prefs::Edit& edit) {
        edit.set(prefs::lastShareAt, at);
        if (types) edit.set(prefs::lastShareTypes, *types);
        if (via) edit.set(prefs::lastShareVia, *via);
        edit.set(prefs::lastShareOutcome, shortOutcome);
    });
}

void setPendingDestination(const std::optional<std::string>& text, std::optional<double> now) {
    const double at = resolved(now);
    prefs::edit(prefs::Suite::shared, [text, at](prefs::Edit& edit) {
        edit.set(prefs::pendingDestination, text);
        edit.set(prefs::pendingDestinationAt, text ? at : 0.0);
    });
}

std::optional<std::string> pendingDestination(std::optional<double> now) {
    auto text = prefs::get(prefs::pendingDestination);
    if (!text || text->empty()) return std::nullopt;
    // Both ends of the window: a clock set back must not keep an old place alive.
    const double age = resolved(now) - prefs::get(prefs::pendingDestinationAt);
    if (!(age >= 0 && age < kPendingDestinationLifetime)) return std::nullopt;
    return text;
}

}  // namespace qv::store

namespace qv {
QV_RECORD_CODEC(store::WidgetReading)
}  // namespace qv
