#include "app/graphs/GraphsModel.h"

#include "core/fields/FieldListing.h"
#include "core/fields/FieldUnits.h"

namespace qv::app::pages {

GraphsModel::GraphsModel(const GraphsStart& start, double nowSeconds)
    : combined(start.combined),
      linked(start.linked),
      selected_(start.storedFields.value_or(fields::startingGraphFields())),
      range_{start.preset, nowSeconds - 86'400, nowSeconds},
      resolutionMs_(start.resolutionMs) {}

std::string GraphsModel::fieldLabel(const std::string& field) const { return fields::fieldTitle(catalog_, field); }

std::string GraphsModel::unitOf(const std::string& field) const {
    return fields::serverValueToUserUnits(field, settings_, 0).unit;
}

void GraphsModel::setCustomRange(double fromSeconds, double toSeconds) {
    range_.customFrom = fromSeconds;
    range_.customTo = toSeconds;
}

void GraphsModel::addAll(const std::optional<Latest>& latest) {
    auto result = fields::addAllFields(fields::graphableFields(latest));
    selected_ = std::move(result.fields);
    capNote_ = std::move(result.capNote);
    markNormSeriesStale();
}

void GraphsModel::clear() {
    selected_.clear();
    capNote_.reset();
    markNormSeriesStale();
}

void GraphsModel::remove(const std::string& field) {
    selected_ = fields::removeGraphField(std::move(selected_), field);
    markNormSeriesStale();
}

void GraphsModel::toggle(const std::string& field) {
    selected_ = fields::toggleGraphField(std::move(selected_), field);
    markNormSeriesStale();
}

void GraphsModel::reloadSelection(const std::optional<std::vector<std::string>>& stored) {
    if (!stored || *stored == selected_) return;
    selected_ = *stored;
    markNormSeriesStale();
}

bool GraphsModel::seed(const std::optional<std::vector<std::string>>& stored, const std::optional<Latest>& latest) {
    if (seeded_ || stored) return false;
    auto picked = fields::seededGraphFields(fields::graphableFields(latest));
    if (!picked) return false;
    seeded_ = true;
    selected_ = std::move(*picked);
    markNormSeriesStale();
    return true;
}

void GraphsModel::applyCatalog(const FieldsCatalog& catalog) {
    catalog_ = catalog;
    markNormSeriesStale();  // the labels
}

std::uint64_t GraphsModel::seriesRevision(const std::string& field) const {
    const auto found = revisions_.find(field);
    return found == revisions_.end() ? 0 : found->second;
}

void GraphsModel::applyHistory(const std::string& field, const HistoryResponse& answer) {
    applyServerPoints(
        field, answer.points ? fields::chartPointsInServerUnits(*answer.points) : std::vector<fields::ChartPoint>{});
}

void GraphsModel::applyServerPoints(const std::string& field, std::vector<fields::ChartPoint> points) {
    chartSeries_[field] = fields::chartPointsForMember(field, points, settings_);
    series_[field] = std::move(points);
    revisions_[field] = ++lastRevision_;
    markNormSeriesStale();
}

std::optional<std::string> GraphsModel::historyFailure(const std::string& field) const {
    const auto found = failures_.find(field);
    return found == failures_.end() ? std::nullopt : std::optional<std::string>(found->second);
}

void GraphsModel::setSettings(const std::optional<ServerSettings>& settings) {
    const bool unitsChanged = fields::unitsSignature(settings) != fields::unitsSignature(settings_);
    settings_ = settings;
    if (unitsChanged) rebuildChartSeries();
}

void GraphsModel::rebuildChartSeries() {
    std::map<std::string, std::vector<fields::ChartPoint>> rebuilt;
    for (const auto& [field, points] : series_) {
        rebuilt[field] = fields::chartPointsForMember(field, points, settings_);
        revisions_[field] = ++lastRevision_;
    }
    chartSeries_ = std::move(rebuilt);
    markNormSeriesStale();
}

const std::vector<fields::NormSeries>& GraphsModel::normSeries() const {
    if (normStale_) {
        normSeries_ = fields::normaliseSeries(
            selected_, chartSeries_, [this](const std::string& field) { return fieldLabel(field); },
            [this](const std::string& field) { return unitOf(field); });
        normStale_ = false;
    }
    return normSeries_;
}

}  // namespace qv::app::pages
