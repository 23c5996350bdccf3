// The recorded history of the account's cars: charging sessions and drives of
// a period (all pages), events, and sparkline series.

#include "core/net/HistoryCalls.h"

#include <cmath>
#include <iterator>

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
void forEachPage(const API& api, std::string_view path, const std::optional<std::string>& vin, double from, double to,
                 std::optional<std::vector<Row>> Page::*rows, const std::function<void(std::vector<Row>)>& take) {
    ApiPath fixed(path);
    fixed.query("from", endpoint::wholeMilliseconds(from)).query("to", endpoint::wholeMilliseconds(to));
    if (vin) fixed.query("vin", endpoint::checkedVin(*vin));

    std::int64_t offset = 0;
    for (int page = 0;; ++page) {
        throwIfCancelled();
        // A server whose offsets grow for ever would otherwise keep us here.
        if (page == kMaxHistoryPages) throw APIError::http(0, "The server sent more pages than expected.");
        ApiPath pagePath = fixed;
        Page answer = api.send<Page>(API::makeRequest(pagePath.query("offset", offset), "GET"));
        take(std::move(answer.*rows).value_or(std::vector<Row>{}));
        if (!answer.nextOffset || *answer.nextOffset <= offset) return;
        offset = *answer.nextOffset;
    }
}

template <class Row, class Page>
std::vector<Row> fetchAllPages(const API& api, std::string_view path, const std::optional<std::string>& vin,
                               double from, double to, std::optional<std::vector<Row>> Page::*rows) {
    std::vector<Row> all;
    forEachPage<Row>(api, path, vin, from, to, rows, [&](std::vector<Row> found) {
        all.insert(all.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    });
    return all;
}

}  // namespace

std::vector<ChargeSession> fetchCharges(const API& api, const std::optional<std::string>& vin, double from, double to) {
    return fetchAllPages<ChargeSession>(api, "/api/app/charging", vin, from, to, &ChargesResponse::sessions);
}

std::vector<Drive> fetchDrives(const API& api, const std::optional<std::string>& vin, double from, double to) {
    return fetchAllPages<Drive>(api, "/api/app/drives", vin, from, to, &DrivesResponse::drives);
}

void fetchDrivePages(const API& api, const std::optional<std::string>& vin, double from, double to,
                     const std::function<void(std::vector<Drive>)>& page) {
    forEachPage<Drive>(api, "/api/app/drives", vin, from, to, &DrivesResponse::drives, page);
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
