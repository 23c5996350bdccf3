#pragma once
// What a timeline row and the detail sheet say about one event: its title,
// its car, its severity's tone, its time and its data as JSON. All texts are
// shown as plain text.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/Car.h"
#include "core/model/Feed.h"
#include "core/text/FormatContext.h"

namespace qv::app::pages {

enum class SeverityTone { critical, serious, warning, info };

// "critical", "serious" and "warning" exactly; anything else, none included, is info.
SeverityTone severityTone(const std::optional<std::string>& severity);

// A car's name when it has one, else its VIN.
std::string carDisplayName(const Vehicle& car);
// Each car's VIN and display name, in the list's order: what the rows and
// the car picker show of the car list.
std::vector<std::pair<std::string, std::string>> carDisplayNames(const std::vector<Vehicle>& cars);

// The event's name as a member reads it, in the row and the sheet alike: a
// name in prose as the server wrote it; an identifier as a sentence (an
// alert's own title where the client knows it, else its words:
// "charge_port_door_open" reads "Charge port door open"); "Event" without one.
std::string eventTitle(const FeedEvent& event);

// An event's kind and severity as the member reads them in its chips and
// its sheet: "alert" reads "Alert", "state" "State change", "info" "Info";
// a kind the client does not know is put in words ("door_event" reads "Door
// event").
std::string eventKindText(const std::string& kind);
std::string eventSeverityText(const std::string& severity);

// The name of the event's car, else its VIN; absent without a VIN.
std::optional<std::string> eventCarLabel(const FeedEvent& event, const std::vector<Vehicle>& cars);

// "Dec 15, 9:54 AM · 3h ago"; absent for a missing or non-positive time.
std::optional<std::string> timelineWhen(const FeedEvent& event);

// "Kind", "Severity", "Vehicle", "When": each only when it has something to show.
// "When" in the locale's own pattern, with the weekday, the year and seconds.
std::vector<std::pair<std::string, std::string>> detailRows(const FeedEvent& event, const std::vector<Vehicle>& cars,
                                                            const FormatContext& context = {});
// Pretty-printed with sorted keys; "null" when absent.
std::string prettyJson(const std::optional<JSONValue>& data);

}  // namespace qv::app::pages
