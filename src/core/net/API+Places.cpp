// Named places and the server's address search.

#include "core/model/Automation.h"
#include "core/model/Geocode.h"
#include "core/net/API.h"
#include "core/net/ApiPath.h"
#include "core/net/EndpointRecords.h"

namespace qv {

std::vector<GeocodeResult> API::geocode(const std::string& query) const {
    // Sent as typed, untrimmed; "&", "+", "=" and "#" are escaped with the rest.
    auto answer = send<GeocodeResults>(makeRequest(ApiPath("/api/app/geocode").query("q", query), "GET"));
    return answer.results.value_or(std::vector<GeocodeResult>{});
}

std::vector<Place> API::fetchPlaces() const {
    return send<PlaceList>(makeRequest("/api/app/places", "GET")).places.value_or(std::vector<Place>{});
}

void API::savePlace(std::optional<std::int64_t> id, const std::string& name, double lat, double lon, double radius,
                    const std::optional<std::string>& address) const {
    Json body = Json::object();
    if (id) body["id"] = *id;  // a new place has none
    body["name"] = name;
    body["lat"] = lat;
    body["lon"] = lon;
    body["radius"] = radius;
    if (address) body["address"] = *address;
    postAction("/api/app/places", body);
}

void API::deletePlace(std::int64_t id) const { postAction("/api/app/places", Json{{"delete", true}, {"id", id}}); }

}  // namespace qv
