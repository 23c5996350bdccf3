#include "core/net/DiagnosisCalls.h"

#include "core/model/Event.h"
#include "core/model/Feed.h"
#include "core/model/FieldHistory.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"
#include "core/net/EndpointSupport.h"

namespace qv {

const std::vector<std::string>& diagnosisSparkFields() {
    static const std::vector<std::string> fields{
        "ModuleTempMax",  "IsolationResistance", "BrickVoltageMax", "BrickVoltageMin",
        "TpmsPressureFl", "TpmsPressureFr",      "TpmsPressureRl",  "TpmsPressureRr",
    };
    return fields;
}

std::string diagnosisEventsPath(const std::string& vin, double fromMs) {
    ApiPath path("/api/app/events");
    path.query("vin", endpoint::checkedVin(vin)).query("from", endpoint::wholeMilliseconds(fromMs)).query("limit", 200);
    path.query("kinds", "alert,automation,app").query("severities", "warning,serious,critical");
    return path.text();
}

std::string fieldHistoryPath(const std::string& vin, const std::string& field, double fromMs, int buckets) {
    ApiPath path("/api/app/history");
    path.query("vin", endpoint::checkedVin(vin)).query("field", field);
    path.query("from", endpoint::wholeMilliseconds(fromMs));
    if (buckets > 0) path.query("buckets", buckets);
    return path.text();
}

std::string diagnosisStatesPath(const std::string& vin, double fromMs) {
    ApiPath path("/api/app/state_history");
    path.query("vin", endpoint::checkedVin(vin)).query("from", endpoint::wholeMilliseconds(fromMs));
    return path.text();
}

std::string recentEventsPath(const std::string& vin, std::int64_t limit) {
    ApiPath path("/api/app/events");
    path.query("limit", limit).query("vin", endpoint::checkedVin(vin));
    return path.text();
}

EventsResponse fetchDiagnosisEvents(const API& api, const std::string& vin, double fromMs) {
    return api.send<EventsResponse>(API::makeRequest(diagnosisEventsPath(vin, fromMs), "GET"));
}

HistoryResponse fetchFieldHistory(const API& api, const std::string& vin, const std::string& field, double fromMs,
                                  int buckets) {
    return api.send<HistoryResponse>(API::makeRequest(fieldHistoryPath(vin, field, fromMs, buckets), "GET"));
}

StateHistoryResponse fetchDiagnosisStates(const API& api, const std::string& vin, double fromMs) {
    return api.send<StateHistoryResponse>(API::makeRequest(diagnosisStatesPath(vin, fromMs), "GET"));
}

std::vector<AppEvent> fetchRecentEvents(const API& api, const std::string& vin, std::int64_t limit) {
    auto answer = api.send<EventsResponse>(API::makeRequest(recentEventsPath(vin, limit), "GET"));
    return answer.events.value_or(std::vector<AppEvent>{});
}

}  // namespace qv
