#pragma once
// The graphs page without its widgets: the chosen fields and range, the
// answers of the loads and the series derived from them. The page renders
// it; the load run fills it through the apply calls, on the main thread.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/fields/ChartPoints.h"
#include "core/fields/GraphChoices.h"
#include "core/fields/GraphSeries.h"
#include "core/model/Feed.h"
#include "core/model/FieldHistory.h"
#include "core/model/Latest.h"
#include "core/model/ServerSettings.h"

namespace qv::app::pages {

// What the page starts from: the stored choices.
struct GraphsStart {
    std::optional<std::vector<std::string>> storedFields;
    std::string preset = "24h";
    std::int64_t resolutionMs = fields::kDefaultDetailMs;
    bool combined = false;
    bool linked = true;
};

class GraphsModel {
public:
    GraphsModel(const GraphsStart& start, double nowSeconds);

    const std::vector<std::string>& selected() const { return selected_; }
    const fields::GraphRange& range() const { return range_; }
    std::int64_t resolutionMs() const { return resolutionMs_; }
    const std::optional<std::string>& capNote() const { return capNote_; }
    const std::optional<FieldsCatalog>& catalog() const { return catalog_; }
    const std::optional<StateHistoryResponse>& states() const { return states_; }
    const std::map<std::string, std::vector<fields::ChartPoint>>& chartSeries() const { return chartSeries_; }
    // Built when first asked for after a change: the per-field charts never need it.
    const std::vector<fields::NormSeries>& normSeries() const;
    const fields::Window& shownWindow() const { return shownWindow_; }
    bool combined = false;
    bool linked = true;

    // Changes whenever the field's chart points are replaced; 0 before any.
    std::uint64_t seriesRevision(const std::string& field) const;

    std::string fieldLabel(const std::string& field) const;
    std::string unitOf(const std::string& field) const;

    // ---- choices (each returns whether the field list must be stored) ----
    void setPreset(std::string preset) { range_.preset = std::move(preset); }
    void setCustomRange(double fromSeconds, double toSeconds);
    void setResolutionMs(std::int64_t ms) { resolutionMs_ = ms; }
    void addAll(const std::optional<Latest>& latest);
    void clear();
    void remove(const std::string& field);
    void toggle(const std::string& field);
    // The stored list, when there is one, replaces the page's.
    void reloadSelection(const std::optional<std::vector<std::string>>& stored);
    // First step of every load: with nothing stored, the car's first four of
    // the starting fields replace the page's, once. True when it seeded.
    bool seed(const std::optional<std::vector<std::string>>& stored, const std::optional<Latest>& latest);

    // ---- answers ----
    void beginLoad(const fields::Window& window) { shownWindow_ = window; }
    void applyCatalog(const FieldsCatalog& catalog);
    void applyStates(const StateHistoryResponse& states) { states_ = states; }
    void applyHistory(const std::string& field, const HistoryResponse& answer);
    // The same from points already read off the answer (`chartPointsInServerUnits`).
    void applyServerPoints(const std::string& field, std::vector<fields::ChartPoint> points);
    // Why a field's history could not be loaded; an answer or a new try clears it.
    void applyHistoryFailure(const std::string& field, std::string reason) { failures_[field] = std::move(reason); }
    void clearHistoryFailure(const std::string& field) { failures_.erase(field); }
    void clearHistoryFailures() { failures_.clear(); }
    std::optional<std::string> historyFailure(const std::string& field) const;
    // The member's units changed: every chart point again, without a request.
    void setSettings(const std::optional<ServerSettings>& settings);
    const std::optional<ServerSettings>& settings() const { return settings_; }

private:
    void rebuildChartSeries();
    void markNormSeriesStale() { normStale_ = true; }

    std::vector<std::string> selected_;
    fields::GraphRange range_;
    std::int64_t resolutionMs_;
    std::optional<std::string> capNote_;
    bool seeded_ = false;
    std::optional<FieldsCatalog> catalog_;
    std::optional<StateHistoryResponse> states_;
    std::map<std::string, std::vector<fields::ChartPoint>> series_;  // in the server's units
    std::map<std::string, std::vector<fields::ChartPoint>> chartSeries_;
    std::map<std::string, std::uint64_t> revisions_;
    std::uint64_t lastRevision_ = 0;
    mutable std::vector<fields::NormSeries> normSeries_;
    mutable bool normStale_ = true;
    fields::Window shownWindow_;
    std::optional<ServerSettings> settings_;
    std::map<std::string, std::string> failures_;
};

}  // namespace qv::app::pages
