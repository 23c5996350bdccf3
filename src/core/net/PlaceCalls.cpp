// Named places and the server's address search.

#include "core/net/PlaceCalls.h"

#include "core/model/Automation.h"
#include "core/model/Geocode.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"
#include "core/net/EndpointRecords.h"

namespace qv {

std::vector<GeocodeResult> geocode(const API& api, const std::string& query) {
    // Sent as typed, untrimmed; "&", "+", "=" and "#" are escaped with the rest.
    auto answer = api.send<GeocodeResults>(API::makeRequest(ApiPath("/api/app/geocode").query("q", query), "GET"));
    return answer.results.value_or(std::vector<GeocodeResult>{});
}

std::vector<Place> fetchPlaces(const API& api) {
    return api.send<PlaceList>(API::makeRequest("/api/app/places", "GET")).places.value_or(std::vector<Place>{});
}

void savePlace(const API& api, std::optional<std::int64_t> id, const std::string& name, double lat, double lon,
               double radius, const std::optional<std::string>& address) {
    Json body = Json::object();
    if (id) body["id"] = *id;  // a new place has none
    body["name"] = name;
    body["lat"] = lat;
    body["lon"] = lon;
    body["radius"] = radius;
    if (address) body["address"] = *address;
    api.postAction("/api/app/places", body);
}

void deletePlace(const API& api, std::int64_t id) {
    api.postAction("/api/app/places", Json{{"delete", true}, {"id", id}});
}

}  // namespace qv
