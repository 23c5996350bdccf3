#include "app/diagnosis/RecentAlerts.h"

#include <algorithm>

#include "app/model/ReadableText.h"
#include "core/text/CaseFold.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

// Case folded over all of Unicode, not only ASCII: "ÜBERHITZT" finds
// "überhitzt", "STRASSE" finds "Straße".
std::string foldedAlertText(const std::string& text) { return foldCase(text); }

std::string trimmedAlertText(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\n\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\n\r") - first + 1);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> alertDetailRows(const AppEvent& alert,
                                                                 const std::vector<Vehicle>& cars) {
    std::vector<std::pair<std::string, std::string>> rows{{"When", formatDateTime(alert.ts)}};
    if (alert.kind) rows.emplace_back("Kind", humanizedText(*alert.kind));
    if (alert.severity) rows.emplace_back("Severity", *alert.severity);
    std::string car = alert.vin.value_or(std::string(kMissing));
    if (alert.vin)
        if (const auto found =
                std::find_if(cars.begin(), cars.end(), [&](const Vehicle& v) { return v.vin == *alert.vin; });
            found != cars.end())
            car =
                found->name.wrappedValue && !found->name.wrappedValue->empty() ? *found->name.wrappedValue : found->vin;
    rows.emplace_back("Vehicle", car);
    if (alert.detail && !alert.detail->empty()) rows.emplace_back("Detail", *alert.detail);
    return rows;
}

const std::vector<AlertCategory>& alertCategories() {
    static const std::vector<AlertCategory> categories{
        {"", "All"},
        {"critical", "Critical"},
        {"serious", "Serious"},
        {"warning", "Warning"},
        {"alert", "From the car"},
        {"command", "Commands"},
    };
    return categories;
}

void RecentAlerts::begin(const std::string& vin) {
    if (vin_ != vin) {
        alerts_.clear();
        loaded_ = false;
        vin_ = vin;
    }
    loading_ = true;
}

bool RecentAlerts::deliver(const std::string& vin, const std::optional<std::string>& selectedVin,
                           const std::vector<AppEvent>& events, double nowMs) {
    if (selectedVin != vin || vin_ != vin) return false;
    const double from = nowMs - kWindowMs;
    alerts_.clear();
    for (const auto& event : events)
        if (event.vin == vin && event.ts.value_or(0) > from) alerts_.push_back(event);
    loaded_ = true;
    return true;
}

void RecentAlerts::finish(const std::string& vin, bool keepExpanded) {
    if (!keepExpanded) expanded.clear();
    if (vin_ == vin) loading_ = false;
}

void RecentAlerts::toggleExpanded(std::int64_t id) {
    if (!expanded.erase(id)) expanded.insert(id);
}

bool RecentAlerts::matches(const AppEvent& event, const std::string& normalizedQuery) const {
    if (!category.empty() && event.severity != category && event.kind != category) return false;
    if (normalizedQuery.empty()) return true;
    const std::string haystack = foldedAlertText(event.name.value_or("") + " " + event.detail.value_or("") + " " +
                                                 event.severity.value_or("") + " " + event.kind.value_or(""));
    return haystack.find(normalizedQuery) != std::string::npos;
}

std::vector<AppEvent> RecentAlerts::filtered() const {
    const std::string normalized = trimmedAlertText(foldedAlertText(query));
    std::vector<AppEvent> kept;
    for (const auto& event : alerts_)
        if (matches(event, normalized)) kept.push_back(event);
    return kept;
}

std::string RecentAlerts::note() const { return loaded_ ? std::to_string(alerts_.size()) + " in 7 days" : ""; }

std::optional<RecentAlerts::EmptyLine> RecentAlerts::emptyLine() const {
    if (!filtered().empty()) return std::nullopt;
    if (loaded_ && (!trimmedAlertText(foldedAlertText(query)).empty() || !category.empty())) {
        if (!query.empty()) return EmptyLine{"No match", "nothing matching \u201c" + query + "\u201d", false};
        return EmptyLine{"No match", "no alerts in this category", false};
    }
    if (loaded_) return EmptyLine{"Recent alerts", "none recorded in the last 7 days", false};
    if (loading_) return EmptyLine{"", "Loading recent alerts\u2026", false};
    return EmptyLine{"", "Recent alerts could not be loaded.", true};
}

}  // namespace qv::app::pages
