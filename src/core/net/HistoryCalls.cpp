// The recorded history of the account's cars: charging sessions and drives of
// a period (all pages), events, and sparkline series.

#include "core/net/HistoryCalls.h"

#include <cmath>

#include "core/model/Charge.h"
#include "core/model/Drive.h"
#include "core/model/Event.h"
#include "core/net/API.h"
#include "core/net/APIError.h"
#include "core/net/ApiPath.h"
#include "core/net/EndpointSupport.h"
#include "core/task/Cancellation.h"

namespace qv {
namespace {

template <class Row, class Page>
std::vector<Row> fetchAllPages(const API& api, std::string_view path, const std::optional<std::string>& vin,
                               double from, double to, std::optional<std::vector<Row>> Page::*rows) {
    ApiPath fixed(path);
    fixed.query("from", endpoint::wholeMilliseconds(from)).query("to", endpoint::wholeMilliseconds(to));
    if (vin) fixed.query("vin", endpoint::checkedVin(*vin));

    std::vector<Row> all;
    std::int64_t offset = 0;
    for (int page = 0;; ++page) {
        throwIfCancelled();
        // A server whose offsets grow for ever would otherwise keep us here.
        if (page == kMaxHistoryPages) throw APIError::http(0, "The server sent more pages than expected.");
        ApiPath pagePath = fixed;
        const Page answer = api.send<Page>(API::makeRequest(pagePath.query("offset", offset), "GET"));
        if (const auto& found = answer.*rows) all.insert(all.end(), found->begin(), found->end());
        if (!answer.nextOffset || *answer.nextOffset <= offset) return all;
        offset = *answer.nextOffset;
    }
}

}  // namespace

std::vector<ChargeSession> fetchCharges(const API& api, const std::optional<std::string>& vin, double from, double to) {
    return fetchAllPages<ChargeSession>(api, "/api/app/charging", vin, from, to, &ChargesResponse::sessions);
}

std::vector<Drive> fetchDrives(const API& api, const std::optional<std::string>& vin, double from, double to) {
    return fetchAllPages<Drive>(api, "/api/app/drives", vin, from, to, &DrivesResponse::drives);
}

std::vector<AppEvent> fetchEvents(const API& api, std::int64_t limit) {
    auto answer = api.send<EventsResponse>(API::makeRequest(ApiPath("/api/app/events").query("limit", limit), "GET"));
    return answer.events.value_or(std::vector<AppEvent>{});
}

std::vector<AppEvent> fetchEventsPage(const API& api, std::int64_t limit, std::int64_t offset, double from) {
    ApiPath path("/api/app/events");
    path.query("from", endpoint::wholeMilliseconds(from)).query("limit", limit).query("offset", offset);
    return api.send<EventsResponse>(API::makeRequest(path, "GET")).events.value_or(std::vector<AppEvent>{});
}

std::map<std::string, std::vector<SparkPoint>> fetchSpark(const API& api, std::string_view vin,
                                                          const std::vector<std::string>& fields, std::int64_t hours) {
    // Each name is encoded on its own, so a "," inside one cannot split it;
    // the separating commas stay as they are.
    std::string names;
    for (const auto& name : fields) {
        if (!names.empty()) names += ',';
        names += encodePathSegment(name);
    }
    std::string path = ApiPath("/api/app/spark").query("vin", endpoint::checkedVin(vin)).text();
    path += "&fields=" + names + "&hours=" + std::to_string(hours);
    using Series = std::map<std::string, std::vector<SparkPoint>>;
    return api.send<SparkAnswer>(API::makeRequest(path, "GET")).series.value_or(Series{});
}

}  // namespace qv
