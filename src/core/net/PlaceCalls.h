#pragma once
// Named places and the server's address search.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/RecordDeclarations.h"

namespace qv {

class API;

std::vector<GeocodeResult> geocode(const API& api, const std::string& query);
std::vector<Place> fetchPlaces(const API& api);
// `id` absent saves a new place.
void savePlace(const API& api, std::optional<std::int64_t> id, const std::string& name, double lat, double lon,
               double radius, const std::optional<std::string>& address);
void deletePlace(const API& api, std::int64_t id);

}  // namespace qv
