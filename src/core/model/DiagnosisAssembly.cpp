#include "core/model/DiagnosisAssembly.h"

#include <cmath>

#include "core/model/Derived.h"
#include "core/text/Format.h"

namespace qv {

std::vector<SparkPoint> brickSpreadSeries(const std::vector<SparkPoint>& maxima,
                                          const std::vector<SparkPoint>& minima) {
    std::map<double, double> minimumAt;
    for (const auto& point : minima)
        if (point.v) minimumAt.try_emplace(point.t, *point.v);
    std::vector<SparkPoint> spread;
    for (const auto& point : maxima) {
        if (!point.v) continue;
        const auto found = minimumAt.find(point.t);
        if (found == minimumAt.end()) continue;
        spread.push_back({point.t, std::round((*point.v - found->second) * 1000)});
    }
    return spread;
}

std::optional<std::string> versionText(const JSONValue& value) {
    if (const auto* text = value.asString()) return *text;
    const double* number = value.asNumber();
    if (!number) return std::nullopt;
    if (!std::isfinite(*number)) return std::string(kMissing);
    const bool whole = std::trunc(*number) == *number;
    return formatRoundedDecimal(*number, (whole || std::fabs(*number) >= 100) ? 0 : 1);
}

std::string formatDecimalTrimmed(double value, int digits) {
    std::string text = formatFixed(value, digits);
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    if (text == "-0") return "0";
    return text;
}

namespace {

std::vector<DiagnosisVersionPoint> versionPoints(const std::optional<HistoryResponse>& history) {
    std::vector<DiagnosisVersionPoint> points;
    if (!history || !history->points) return points;
    for (const auto& point : *history->points) {
        // Versions take the sample time first; the bucketed level below the bucket's.
        const auto time = point.ts ? point.ts : point.t;
        if (!time || !point.v) continue;
        if (auto text = versionText(*point.v)) points.push_back({*time, std::move(*text)});
    }
    return points;
}

std::vector<DiagnosisSocPoint> socPoints(const std::optional<HistoryResponse>& history) {
    std::vector<DiagnosisSocPoint> points;
    if (!history || history->kind != "numeric" || !history->points) return points;
    for (const auto& point : *history->points) {
        const auto time = point.t ? point.t : point.ts;
        if (!time || !point.avg) continue;
        points.push_back({*time, *point.avg});
    }
    return points;
}

std::optional<DiagnosisStates> statePeriod(const std::optional<StateHistoryResponse>& answer, double weekStartMs) {
    if (!answer || !answer->changes) return std::nullopt;
    DiagnosisStates states;
    states.from = answer->from.value_or(weekStartMs);
    states.initial = answer->initial;
    for (const auto& change : *answer->changes)
        if (change.ts && change.state) states.changes.push_back({*change.ts, *change.state});
    return states;
}

}  // namespace

DiagnosisHistory assembleDiagnosisHistory(const std::string& vin, DiagnosisParts parts, double weekStartMs) {
    DiagnosisHistory history;
    history.vin = vin;
    if (parts.series) history.series = std::move(*parts.series);
    const auto seriesOf = [&](const std::string& name) {
        const auto found = history.series.find(name);
        return found == history.series.end() ? std::vector<SparkPoint>{} : found->second;
    };
    history.series["BrickSpread"] = brickSpreadSeries(seriesOf("BrickVoltageMax"), seriesOf("BrickVoltageMin"));
    if (parts.events && parts.events->events) history.events = std::move(*parts.events->events);
    if (parts.drives) history.drives = std::move(*parts.drives);
    if (parts.charges) history.charges = std::move(*parts.charges);
    history.versions = versionPoints(parts.versions);
    history.soc = socPoints(parts.soc);
    history.states = statePeriod(parts.states, weekStartMs);
    return history;
}

}  // namespace qv
