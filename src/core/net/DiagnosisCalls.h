#pragma once
// The Diagnosis page's reads. The history is seven requests; each one is a
// call here so that the caller can run them side by side and tolerate any of
// them failing. Every value in a query goes through the one query encoder.

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/Event.h"
#include "core/model/Feed.h"
#include "core/model/FieldHistory.h"

namespace qv {

class API;

// The thirty-day series of the trend charts, in the order they are asked for.
const std::vector<std::string>& diagnosisSparkFields();

// "/api/app/events?vin=…&from=…&limit=200&kinds=alert,automation,app&severities=warning,serious,critical"
std::string diagnosisEventsPath(const std::string& vin, double fromMs);
// "/api/app/history?vin=…&field=…&from=…" with "&buckets=…" when above 0.
std::string fieldHistoryPath(const std::string& vin, const std::string& field, double fromMs, int buckets);
// "/api/app/state_history?vin=…&from=…": the week of states, open-ended.
std::string diagnosisStatesPath(const std::string& vin, double fromMs);
// "/api/app/events?limit=200&vin=…": the recent alerts of one car.
std::string recentEventsPath(const std::string& vin, std::int64_t limit);

EventsResponse fetchDiagnosisEvents(const API& api, const std::string& vin, double fromMs);
HistoryResponse fetchFieldHistory(const API& api, const std::string& vin, const std::string& field, double fromMs,
                                  int buckets);
StateHistoryResponse fetchDiagnosisStates(const API& api, const std::string& vin, double fromMs);
std::vector<AppEvent> fetchRecentEvents(const API& api, const std::string& vin, std::int64_t limit);

}  // namespace qv
