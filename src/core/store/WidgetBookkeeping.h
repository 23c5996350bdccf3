#pragma once
// Small pieces of state that the application, the widgets and the share
// handler pass to each other through the shared suite: the cached reading the
// widgets show, the signature that decides when they reload, background
// refresh counts, pushed event ids, the last share and the pending place.
//
// Free functions in qv::store beside the Store class. Every function that
// stamps or compares times takes `now` (seconds since 1970) for tests; absent
// means the wall clock.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Latest.h"
#include "core/model/Record.h"

namespace qv::store {

// Seconds from 1970-01-01 to 2001-01-01 UTC: the widgets and the command line
// read `fetchedAt` against 2001.
inline constexpr double kSecondsFrom1970To2001 = 978307200;

struct WidgetReading {
    Latest latest;
    double fetchedAt = 0;  // seconds since 2001-01-01 00:00 UTC

    bool operator==(const WidgetReading&) const = default;
    static constexpr std::string_view recordName = "WidgetReading";
    static constexpr auto fields = FieldTable{
        field("latest", &WidgetReading::latest),
        field("fetchedAt", &WidgetReading::fetchedAt),
    };
};

// "cache.widget.reading.<vin>".
std::string widgetReadingKey(std::string_view vin);

// Replaces the car's cached reading; writes nothing when it cannot be encoded.
void saveWidgetReading(const Latest& latest, std::string_view vin, double fetchedAtSince1970);
// The car's cached reading; absent when missing or unreadable.
std::optional<WidgetReading> widgetReading(std::string_view vin);

// "-" when absent or too large for 64 bits; else rounded half away from zero.
std::string signatureNumber(std::optional<double> value);

// One text that changes whenever anything a widget shows changes.
std::string widgetSignature(std::optional<double> now = std::nullopt);
void markWidgetsReloaded(const std::string& signature, std::optional<double> now = std::nullopt);
// Asks the widgets to reload when the signature changed or 2400 s passed;
// true when it asked.
bool reloadWidgetsIfChanged(std::optional<double> now = std::nullopt);
// What asking the widgets to reload does; the application installs it. Until
// then (and in the other deliverables) asking does nothing.
void setWidgetReloadRequest(std::function<void()> request);

void recordRefreshRun(const std::string& outcome, std::optional<double> now = std::nullopt);
// Runs counted on the current day; 0 when the count is of an earlier day.
std::int64_t refreshRunsToday(std::optional<double> now = std::nullopt);

// Oldest first; empty when missing or when any element is not an integer.
std::vector<std::int64_t> recentPushedEventIds();
void rememberPushedEventId(std::int64_t id);

// Keeps the first 160 user-perceived characters of the outcome. Absent types
// or via leave their stored values as they were.
void recordShare(const std::optional<std::vector<std::string>>& types, const std::optional<std::string>& via,
                 const std::string& outcome, std::optional<double> now = std::nullopt);

// A place the share handler could not send itself, for the application.
void setPendingDestination(const std::optional<std::string>& text, std::optional<double> now = std::nullopt);
// Absent when empty, or not set within the last 1800 s.
std::optional<std::string> pendingDestination(std::optional<double> now = std::nullopt);

}  // namespace qv::store

namespace qv {
QV_EXTERN_RECORD_CODEC(store::WidgetReading)
}  // namespace qv
