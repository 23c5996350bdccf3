// A car's data over a period: charging history, state changes, standby drain,
// and recent events by kind.

#include "core/net/ReportCalls.h"

#include <iterator>

#include "core/model/ChargingHistory.h"
#include "core/model/Drain.h"
#include "core/model/Event.h"
#include "core/model/Feed.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"
#include "core/net/EndpointSupport.h"
#include "core/task/Cancellation.h"
#include "core/url/Url.h"

namespace qv {
namespace {

ApiPath vinPeriodPath(std::string_view fixedPath, const std::string& vin, double from, double to) {
    ApiPath path(fixedPath);
    path.query("vin", endpoint::checkedVin(vin));
    path.query("from", endpoint::wholeMilliseconds(from));
    path.query("to", endpoint::wholeMilliseconds(to));
    return path;
}

}  // namespace

ChargingFull fetchChargingFull(const API& api, double from, double to, const std::optional<std::string>& vin) {
    const std::int64_t wholeFrom = endpoint::wholeMilliseconds(from);
    const std::int64_t wholeTo = endpoint::wholeMilliseconds(to);
    if (vin) endpoint::checkedVin(*vin);

    std::optional<ChargingFull> first;
    std::vector<ChargeSessionFull> sessions;
    std::int64_t offset = 0;
    for (;;) {
        throwIfCancelled();
        ApiPath path("/api/app/charging");
        path.query("from", wholeFrom).query("to", wholeTo);
        if (vin) path.query("vin", *vin);
        path.query("offset", offset);
        ChargingFull page = api.send<ChargingFull>(API::makeRequest(path, "GET"));
        if (page.sessions) std::move(page.sessions->begin(), page.sessions->end(), std::back_inserter(sessions));
        const auto next = page.nextOffset;
        if (!first) first = std::move(page);
        // An offset that does not grow would ask for the same page forever.
        if (!next || *next <= offset) break;
        offset = *next;
    }
    first->sessions = std::move(sessions);
    first->nextOffset.reset();
    return *std::move(first);
}

StateHistoryResponse fetchStateHistory(const API& api, const std::string& vin, double from, double to) {
    return api.send<StateHistoryResponse>(
        API::makeRequest(vinPeriodPath("/api/app/state_history", vin, from, to), "GET"));
}

DrainReport fetchDrain(const API& api, const std::string& vin, double from, double to) {
    return api.send<DrainReport>(API::makeRequest(vinPeriodPath("/api/app/drain", vin, from, to), "GET"));
}

std::vector<AppEvent> fetchEventsFiltered(const API& api, std::int64_t limit, const std::optional<std::string>& vin,
                                          const std::vector<std::string>& kinds) {
    ApiPath path("/api/app/events");
    path.query("limit", limit);
    if (vin) path.query("vin", endpoint::checkedVin(*vin));
    std::string target = path.text();
    if (!kinds.empty()) {
        // The commas between kinds are the list's; one inside a kind is escaped.
        target += "&kinds=";
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            if (i > 0) target += ',';
            for (char c : encodeQueryValue(kinds[i])) {
                if (c == ',')
                    target += "%2C";
                else
                    target += c;
            }
        }
    }
    return api.send<EventsResponse>(API::makeRequest(target, "GET")).events.value_or(std::vector<AppEvent>{});
}

}  // namespace qv
