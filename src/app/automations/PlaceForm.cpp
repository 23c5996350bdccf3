#include "app/automations/PlaceForm.h"

#include <cmath>

#include "core/text/Format.h"
#include "core/text/NumberText.h"

namespace qv::app::pages {
namespace {

std::string trimmedOf(const std::string& text, const char* blanks) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

constexpr const char* kWhiteSpace = " \t";
constexpr const char* kWhiteSpaceAndBreaks = " \t\n\r\f\v";

}  // namespace

std::optional<double> parseCoordinate(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (!text.empty() && text.front() == '+') return std::nullopt;
    return readNumberText(text);
}

std::optional<Coordinates> validCoordinates(std::string_view lat, std::string_view lon) {
    const auto latitude = parseCoordinate(lat);
    const auto longitude = parseCoordinate(lon);
    if (!latitude || !longitude || !std::isfinite(*latitude) || !std::isfinite(*longitude)) return std::nullopt;
    if (std::fabs(*latitude) > 90 || std::fabs(*longitude) > 180) return std::nullopt;
    return Coordinates{*latitude, *longitude};
}

std::string coordinateText(double degrees) { return fixedNumberText(degrees, 6); }

std::string radiusLabel(double radius) {
    return withTrueMinus(formatGroupedInteger(std::isfinite(radius) ? radius : 0)) + " m";
}

PlaceFormState placeFormOf(const std::optional<Place>& place) {
    PlaceFormState form;
    if (!place) return form;
    form.name = place->name.value_or("");
    if (place->lat) form.lat = coordinateText(*place->lat);
    if (place->lon) form.lon = coordinateText(*place->lon);
    form.radius = place->radius.value_or(150);
    return form;
}

std::string placeSnapshot(const PlaceFormState& form) {
    return form.name + "|" + form.lat + "|" + form.lon + "|" + coordinateText(form.radius);
}

std::optional<std::string> addressToKeep(const Coordinates& at, const std::optional<GeocodeResult>& picked,
                                         const std::optional<Place>& editing) {
    if (picked && std::fabs(at.lat - picked->lat) < 0.000001 && std::fabs(at.lon - picked->lon) < 0.000001)
        return picked->address;
    if (editing && editing->lat && editing->lon && std::fabs(at.lat - *editing->lat) <= 0.0001 &&
        std::fabs(at.lon - *editing->lon) <= 0.0001)
        return editing->address;
    return std::nullopt;
}

std::string savedPlaceName(const std::string& name) { return name.empty() ? std::string("Place") : name; }

std::optional<std::string> searchText(const std::string& query, bool submitted) {
    auto text = trimmedOf(query, kWhiteSpaceAndBreaks);
    // Counted in characters, not bytes: "Köl" is three.
    std::size_t characters = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++characters;
    if (characters < (submitted ? 1u : 3u)) return std::nullopt;
    return text;
}

std::string searchStatusLine(const SearchStatus& status) {
    if (status.searching) return "Searching\u2026";
    if (status.failed) return "Address lookup failed \u2014 try again.";
    if (status.searched && status.empty) return "Nothing found for that.";
    return {};
}

std::string pickNote(const GeocodeResult& hit) {
    const std::string what = hit.address && !hit.address->empty() ? *hit.address
                             : hit.label                          ? *hit.label
                                                                  : std::string("that address");
    return "Using " + what + ".";
}

std::string pickedName(const std::string& typedName, const GeocodeResult& hit) {
    if (!trimmedOf(typedName, kWhiteSpace).empty()) return typedName;
    return hit.label ? *hit.label : hit.address ? *hit.address : std::string();
}

std::string carPositionNote(double lat, double lon) {
    return "Using the car's current position (" + fixedNumberText(lat, 4) + ", " + fixedNumberText(lon, 4) + ").";
}

}  // namespace qv::app::pages
