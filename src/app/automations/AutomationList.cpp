#include "app/automations/AutomationList.h"

#include <cmath>

#include "core/text/Format.h"
#include "core/text/NumberText.h"

namespace qv::app::pages {
namespace {

std::string lowered(std::string text) {
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\n\r\f\v");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\n\r\f\v");
    return text.substr(first, last - first + 1);
}

}  // namespace

bool isActive(const Automation& automation) { return automation.enabled.value_or(true); }

AutomationCounts countsOf(const AutomationsResponse* answer) {
    AutomationCounts counts;
    if (!answer) return counts;
    for (const auto& automation : answer->automations.value_or(std::vector<Automation>{}))
        ++(isActive(automation) ? counts.active : counts.paused);
    counts.places = int(answer->places.value_or(std::vector<Place>{}).size());
    return counts;
}

std::vector<Automation> filteredAutomations(const std::vector<Automation>& all, StatusFilter status,
                                            const std::string& query) {
    const auto needle = lowered(trimmed(query));
    std::vector<Automation> kept;
    for (const auto& automation : all) {
        if (status == StatusFilter::active && !isActive(automation)) continue;
        if (status == StatusFilter::paused && isActive(automation)) continue;
        if (!needle.empty() && lowered(automation.name.value_or("")).find(needle) == std::string::npos) continue;
        kept.push_back(automation);
    }
    return kept;
}

std::string listFooter(std::size_t count) {
    return std::to_string(count) + " for this car \u00b7 evaluated on the server, so they run with the app closed";
}

std::string historyLine(const Automation& automation, double nowMs) {
    FormatContext context;
    context.nowMs = nowMs;
    const auto runs = automation.run_count.value_or(0);
    return "Cooldown " + formatNumber(automation.cooldown.value_or(15)) + " min \u00b7 Ran " + std::to_string(runs) +
           "\u00d7 \u00b7 " + (automation.last_run ? "Last " + formatAgo(automation.last_run, context) : "Never run");
}

std::string placeSubtitle(const Place& place) {
    if (place.address && !place.address->empty()) return *place.address;
    if (!place.lat || !place.lon) return "\u2014";
    return fixedNumberText(*place.lat, 4) + ", " + fixedNumberText(*place.lon, 4);
}

std::string radiusText(const std::optional<double>& radius) {
    const double metres = radius.value_or(150);
    if (!std::isfinite(metres) || std::fabs(metres) >= 9.2e18) return "\u2014";
    return withTrueMinus(formatGroupedInteger(metres)) + " m";
}

}  // namespace qv::app::pages
