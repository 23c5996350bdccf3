#pragma once
// Builds the diagnosis history from the seven answers it is made of. Each
// answer is optional: a request that failed leaves only its own part empty.

#include <optional>
#include <string>

#include "core/model/DiagnosisHistory.h"
#include "core/model/Feed.h"
#include "core/model/FieldHistory.h"

namespace qv {

inline constexpr double kDiagnosisDayMs = 86'400'000.0;
inline constexpr double kDiagnosisMonthMs = 30 * kDiagnosisDayMs;
inline constexpr double kDiagnosisWeekMs = 7 * kDiagnosisDayMs;

struct DiagnosisParts {
    std::optional<std::map<std::string, std::vector<SparkPoint>>> series;
    std::optional<EventsResponse> events;
    std::optional<std::vector<Drive>> drives;
    std::optional<std::vector<ChargeSession>> charges;
    std::optional<HistoryResponse> versions;
    std::optional<HistoryResponse> soc;
    std::optional<StateHistoryResponse> states;

    bool empty() const { return !series && !events && !drives && !charges && !versions && !soc && !states; }
};

// `weekStartMs`: the start of the state period when the answer names none.
DiagnosisHistory assembleDiagnosisHistory(const std::string& vin, DiagnosisParts parts, double weekStartMs);

// The spread of the cells in millivolts at each time both extremes were
// sampled: (max − min) × 1000, halves away from zero. A time repeated in the
// minimum series takes its first point.
std::vector<SparkPoint> brickSpreadSeries(const std::vector<SparkPoint>& maxima, const std::vector<SparkPoint>& minima);

// A version value as text: a text as sent, a number without grouping (no
// fraction from 100 up or when whole, else one), "—" when not finite; absent
// for any other kind.
std::optional<std::string> versionText(const JSONValue& value);

// Fixed notation with `digits` fraction digits and ".", trailing zeros and a
// trailing point removed, "-0" read as "0".
std::string formatDecimalTrimmed(double value, int digits);

}  // namespace qv
