#include "app/alerts/EventTexts.h"

#include <nlohmann/json.hpp>

#include "app/model/AlertTitle.h"
#include "app/model/ReadableText.h"
#include "core/json/Json.h"
#include "core/text/DateText.h"
#include "core/text/DetailFormat.h"
#include "core/text/Format.h"

namespace qv::app::pages {

SeverityTone severityTone(const std::optional<std::string>& severity) {
    if (severity == "critical") return SeverityTone::critical;
    if (severity == "serious") return SeverityTone::serious;
    if (severity == "warning") return SeverityTone::warning;
    return SeverityTone::info;
}

std::string carDisplayName(const Vehicle& car) {
    const auto& name = car.name.wrappedValue;
    return name && !name->empty() ? *name : car.vin;
}

std::vector<std::pair<std::string, std::string>> carDisplayNames(const std::vector<Vehicle>& cars) {
    std::vector<std::pair<std::string, std::string>> names;
    names.reserve(cars.size());
    for (const auto& car : cars) names.emplace_back(car.vin, carDisplayName(car));
    return names;
}

std::string eventTitle(const FeedEvent& event) {
    if (!event.name || event.name->empty()) return "Event";
    return notify::alertTitle(event.name, std::nullopt);
}

std::string eventKindText(const std::string& kind) {
    if (kind == "alert") return "Alert";
    if (kind == "state") return "State change";
    if (kind == "command") return "Command";
    return readableText(kind);
}

std::string eventSeverityText(const std::string& severity) { return readableText(severity); }

std::optional<std::string> eventCarLabel(const FeedEvent& event, const std::vector<Vehicle>& cars) {
    if (!event.vin || event.vin->empty()) return std::nullopt;
    for (const auto& car : cars)
        if (car.vin == *event.vin) return carDisplayName(car);
    return *event.vin;
}

std::optional<std::string> timelineWhen(const FeedEvent& event) {
    if (!event.ts || !(*event.ts > 0)) return std::nullopt;
    return formatDateTime(event.ts) + " \u00b7 " + formatAgo(event.ts);
}

std::vector<std::pair<std::string, std::string>> detailRows(const FeedEvent& event, const std::vector<Vehicle>& cars,
                                                            const FormatContext& context) {
    std::vector<std::pair<std::string, std::string>> rows;
    if (event.kind && !event.kind->empty()) rows.emplace_back("Kind", eventKindText(*event.kind));
    if (event.severity && !event.severity->empty()) rows.emplace_back("Severity", eventSeverityText(*event.severity));
    if (const auto car = eventCarLabel(event, cars)) rows.emplace_back("Vehicle", *car);
    if (event.ts) {
        // The sheet shows any time, 0 included (a date in 1970), with seconds,
        // in the order and marks of the member's locale.
        const auto text = formatDateSkeleton(event.ts, "yMMMEdjms", context);
        if (text && !text->empty()) rows.emplace_back("When", *text);
    }
    return rows;
}

std::string prettyJson(const std::optional<JSONValue>& data) {
    if (!data) return "null";
    try {
        // The plain json type keeps its keys sorted.
        const nlohmann::json sorted = nlohmann::json::parse(dumpJson(data->toJson()));
        return sorted.dump(2);
    } catch (const std::exception&) {
        return std::string(kMissing);
    }
}

}  // namespace qv::app::pages
