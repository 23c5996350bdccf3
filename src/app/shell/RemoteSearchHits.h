#pragma once
// The server's search answer as palette rows: readings of telemetry fields,
// events, charges and drives. The server picks and orders the records; here
// they are only worded. Nothing in the answer is trusted to be complete:
// items that are not objects are skipped, keys of another JSON type count as
// absent, and missing texts fall back to plain words.

#include <QString>
#include <optional>

#include "app/shell/SearchHits.h"
#include "core/text/DetailFormat.h"

namespace qv::app::shell {

// The groups of the answer in the server's order, empty ones left out.
// `format` pins the locale, time zone and "now" (tests); empty fields mean
// the member's own.
std::vector<HitGroup> remoteGroups(const AppModel& model, const std::optional<SearchResponse>& remote,
                                   const qv::FormatContext& format = {});
std::optional<HitGroup> remoteGroup(const AppModel& model, const SearchGroup& group,
                                    const qv::FormatContext& format = {});

using JSONObject = JSONValue::Object;
Hit fieldHit(const AppModel& model, const JSONObject& item, std::size_t position, const qv::FormatContext& format = {});
Hit eventHit(const JSONObject& item, std::size_t position, const qv::FormatContext& format = {});
Hit chargeHit(const JSONObject& item, std::size_t position, const qv::FormatContext& format = {});
Hit driveHit(const AppModel& model, const JSONObject& item, std::size_t position, const qv::FormatContext& format = {});

// A field's value as the member reads it: numbers in the member's units,
// identifiers in words ("Disconnected"), "Yes"/"No", "lat, lon" for a place,
// "…" for another object, "—" otherwise.
QString valueText(const AppModel& model, const QString& field, const JSONValue* value,
                  const qv::FormatContext& format = {});
// "3 hours ago", "yesterday"; empty without a time (milliseconds since 1970).
QString agoText(std::optional<double> ms, const qv::FormatContext& format = {});
// "Mar 5, 3:42 PM"; empty without a time.
QString whenText(std::optional<double> ms, const qv::FormatContext& format = {});
// "Home → Office", "→ Office", "Home", "Drive".
QString routeText(const std::optional<QString>& start, const std::optional<QString>& end);

}  // namespace qv::app::shell
