#include "app/settings/AntiMoldRows.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/model/ReadableText.h"
#include "core/text/Format.h"

namespace qv::app::pages {

const std::vector<int>& antiMoldDelayChoices() {
    static const std::vector<int> choices{0, 1, 2, 3, 5, 10, 15, 20, 30, 45, 60};
    return choices;
}

const std::vector<int>& antiMoldRunChoices() {
    static const std::vector<int> choices{3, 5, 8, 10, 12, 15};
    return choices;
}

int wholeMinutes(std::optional<double> minutes, int fallback) {
    if (!minutes || !std::isfinite(*minutes)) return fallback;
    const double whole = std::trunc(*minutes);
    constexpr double least = std::numeric_limits<int>::min();
    constexpr double most = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(whole, least, most));
}

std::string minutesLabel(int minutes) { return std::to_string(minutes) + " min"; }

std::string antiMoldTitle(const AntiMoldStatus& car) { return car.name ? *car.name : car.vin; }

std::optional<std::string> antiMoldStatusText(const AntiMoldStatus& car) {
    if (car.running == true && car.minutes_left) {
        if (car.cleanup_pending == true) return "restoring climate \u00b7 retrying";
        return "running \u00b7 " + minutesLabel(wholeMinutes(car.minutes_left, 0));
    }
    if (car.pending) return "waiting to start";
    return std::nullopt;
}

std::optional<std::string> antiMoldLastRunText(const AntiMoldStatus& car) {
    if (!car.last_run_at) return std::nullopt;
    std::string text = "Last run " + formatAgo(car.last_run_at);
    if (car.last_run_reason) text += " \u00b7 " + readableText(*car.last_run_reason);
    return text;
}

std::string antiMoldEmptyText(bool accountHasCars) { return accountHasCars ? "Loading\u2026" : "No cars yet."; }

std::map<std::string, JSONValue> antiMoldSwitchPatch(bool enabled) {
    return {{"enabled", JSONValue::boolean(enabled)}};
}

std::map<std::string, JSONValue> antiMoldMinutesPatch(const char* key, int minutes) {
    return {{key, JSONValue::wholeNumber(minutes)}};
}

std::map<std::string, JSONValue> antiMoldModePatch(const std::string& mode) {
    return {{"mode", JSONValue::string(mode)}};
}

void mergeAntiMoldReply(std::vector<AntiMoldStatus>& rows, const AntiMoldStatus& reply) {
    for (auto& row : rows) {
        if (row.vin != reply.vin) continue;
        AntiMoldStatus merged = reply;
        merged.name = row.name;
        merged.can_control = row.can_control;
        row = std::move(merged);
        return;
    }
}

}  // namespace qv::app::pages
