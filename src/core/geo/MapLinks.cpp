#include "core/geo/MapLinks.h"

#include <charconv>
#include <cmath>

namespace qv::geo {

namespace {
constexpr std::string_view kSite = "https://www.openstreetmap.org";
constexpr int kPlaceZoom = 17;

std::string mapFragment(const Coordinate& c) {
    return "#map=" + std::to_string(kPlaceZoom) + "/" + coordinateText(c.latitude) + "/" +
           coordinateText(c.longitude);
}
}  // namespace

std::string coordinateText(double value) {
    if (!std::isfinite(value)) return {};
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::string encodeQueryComponent(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    return out;
}

std::optional<std::string> pinLink(const Coordinate& place) {
    if (!isValid(place)) return std::nullopt;
    // Appended piece by piece: g++ 12 warns falsely about chains of operator+.
    std::string url(kSite);
    url += "/?mlat=";
    url += coordinateText(place.latitude);
    url += "&mlon=";
    url += coordinateText(place.longitude);
    url += mapFragment(place);
    return url;
}

std::optional<std::string> directionsLink(const Coordinate& place) {
    if (!isValid(place)) return std::nullopt;
    std::string url(kSite);
    url += "/directions?engine=fossgis_osrm_car&to=";
    url += encodeQueryComponent(coordinateText(place.latitude) + "," + coordinateText(place.longitude));
    return url;
}

std::optional<std::string> placeLink(const Coordinate& place, std::string_view title) {
    if (!isValid(place)) return std::nullopt;
    if (title.empty()) return pinLink(place);
    std::string url(kSite);
    url += "/search?query=";
    url += encodeQueryComponent(title);
    url += mapFragment(place);
    return url;
}

}  // namespace qv::geo
