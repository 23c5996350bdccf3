#include "core/model/Geocode.h"

#include <charconv>
#include <cmath>

namespace qv {
namespace {

std::string coordinateText(double value) {
    char buffer[64];
    double magnitude = std::fabs(value);
    // Exponent form outside the range in which the decimal form stays short.
    bool exponent = value != 0 && std::isfinite(value) && (magnitude < 1e-4 || magnitude >= 9007199254740992.0);
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                exponent ? std::chars_format::scientific : std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (!exponent && std::isfinite(value) && text.find('.') == std::string::npos) text += ".0";
    return text;
}

}  // namespace

std::string GeocodeResult::id() const { return coordinateText(lat) + "," + coordinateText(lon); }

}  // namespace qv
