#pragma once
// The "Recent alerts" card without its widgets: the alerts of the selected
// car from the last seven days, which car they belong to, whether an answer
// came or a load runs, the search and category that narrow them, and the
// rows opened. Answers that arrive for a car no longer selected are dropped.
//
//   begin(vin) -> deliver(vin, events, nowMs)… -> finish(vin, keepExpanded)

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/model/Car.h"
#include "core/model/Event.h"

namespace qv::app::pages {

struct AlertCategory {
    const char* id;
    const char* label;
};
// All, Critical, Serious, Warning, From the car, Commands.
const std::vector<AlertCategory>& alertCategories();

// The rows of an opened alert: when, kind, severity, which car and the
// detail in full; kind, severity and detail only when the alert has them.
std::vector<std::pair<std::string, std::string>> alertDetailRows(const AppEvent& alert,
                                                                 const std::vector<Vehicle>& cars);

class RecentAlerts {
public:
    static constexpr std::size_t kShownRows = 20;
    static constexpr double kWindowMs = 604'800'000.0;

    const std::vector<AppEvent>& alerts() const { return alerts_; }
    const std::optional<std::string>& vin() const { return vin_; }
    bool loaded() const { return loaded_; }
    bool loading() const { return loading_; }

    // A load for `vin` starts; another car's list empties at once.
    void begin(const std::string& vin);
    // An answer for `vin`: dropped unless `selectedVin` still is that car;
    // keeps the car's own events newer than seven days.
    bool deliver(const std::string& vin, const std::optional<std::string>& selectedVin,
                 const std::vector<AppEvent>& events, double nowMs);
    // The load for `vin` ended (delivered, failed or fresh enough).
    void finish(const std::string& vin, bool keepExpanded);

    std::string query;
    std::string category;  // "" is all
    std::set<std::int64_t> expanded;
    void toggleExpanded(std::int64_t id);

    std::vector<AppEvent> filtered() const;
    // "35 in 7 days" once an answer came, else the empty text.
    std::string note() const;

    // What the list shows when no alert passes: a row, or a status line.
    struct EmptyLine {
        std::string label;  // a row's label; empty for a status line
        std::string text;
        bool retry = false;
        bool operator==(const EmptyLine&) const = default;
    };
    std::optional<EmptyLine> emptyLine() const;

private:
    bool matches(const AppEvent& event, const std::string& normalizedQuery) const;

    std::vector<AppEvent> alerts_;
    std::optional<std::string> vin_;
    bool loaded_ = false;
    bool loading_ = false;
};

}  // namespace qv::app::pages
