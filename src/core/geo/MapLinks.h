#pragma once
// Addresses that hand a place to an outside map service (OpenStreetMap's web
// site), opened in the member's browser.

#include "core/geo/Mercator.h"

#include <optional>
#include <string>
#include <string_view>

namespace qv::geo {

// The shortest decimal text that reads back as the same double, whole numbers
// with one decimal ("13.0"), independent of the process's locale.
std::string coordinateText(double value);

// Percent-encodes everything but the unreserved characters (UTF-8 bytes), so
// that a title can never start another query item or a fragment.
std::string encodeQueryComponent(std::string_view text);

// A marker on the place. Nothing for an invalid coordinate.
std::optional<std::string> pinLink(const Coordinate& place);
// Driving directions to the place; the member fills in the start.
std::optional<std::string> directionsLink(const Coordinate& place);
// The place's own page: with a title, a search for it around the place;
// without one, the marker link.
std::optional<std::string> placeLink(const Coordinate& place, std::string_view title);

}  // namespace qv::geo
