#pragma once
// The place editor's form without its widgets: reading the typed
// coordinates, whether "Save" may be on, the snapshot that tells whether
// anything changed, which address goes with a save, and the search status.

#include <optional>
#include <string>
#include <string_view>

#include "core/model/Automation.h"
#include "core/model/Geocode.h"

namespace qv::app::pages {

// The whole text as a decimal number in the C locale: a point, an exponent
// allowed, no blanks or other characters.
std::optional<double> parseCoordinate(std::string_view text);

struct Coordinates {
    double lat = 0;
    double lon = 0;
};
// Both read, finite, |lat| ≤ 90 and |lon| ≤ 180; absent otherwise.
std::optional<Coordinates> validCoordinates(std::string_view lat, std::string_view lon);

std::string coordinateText(double degrees);  // "%.6f"
std::string radiusLabel(double radius);      // whole metres in the member's form, "1,500 m"

struct PlaceFormState {
    std::string name;
    std::string lat;
    std::string lon;
    double radius = 150;
};
PlaceFormState placeFormOf(const std::optional<Place>& place);
std::string placeSnapshot(const PlaceFormState& form);

// The pick's address when the coordinates are still the pick's, else the
// stored place's when they are within 0.0001° of it, else none.
std::optional<std::string> addressToKeep(const Coordinates& at, const std::optional<GeocodeResult>& picked,
                                         const std::optional<Place>& editing);

// The name sent: "Place" for an empty one (blanks are kept as typed).
std::string savedPlaceName(const std::string& name);

// A typed search needs three characters, a submitted one one; the trimmed
// text, or absent when it is too short.
std::optional<std::string> searchText(const std::string& query, bool submitted);

struct SearchStatus {
    bool searching = false;
    bool failed = false;
    bool searched = false;
    bool empty = true;  // no results
};
// "Searching…", the failure, "Nothing found for that."; empty: no line.
std::string searchStatusLine(const SearchStatus& status);

// What picking a hit sets: the note, and the name when the typed one is blank.
std::string pickNote(const GeocodeResult& hit);
std::string pickedName(const std::string& typedName, const GeocodeResult& hit);
std::string carPositionNote(double lat, double lon);

}  // namespace qv::app::pages
