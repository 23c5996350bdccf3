#include "core/net/EndpointSupport.h"

#include <cmath>

#include "core/net/APIError.h"
#include "core/url/Url.h"

namespace qv::endpoint {

std::int64_t wholeMilliseconds(double milliseconds) {
    const double whole = std::trunc(milliseconds);
    // 2^63 is exact as a double; everything below it converts without overflow.
    constexpr double kLimit = 9223372036854775808.0;
    if (!std::isfinite(whole) || whole >= kLimit || whole < -kLimit) throw APIError::http(0, "Not a valid time bound.");
    return static_cast<std::int64_t>(whole);
}

std::string_view checkedVin(std::string_view vin) {
    if (!isValidVin(vin)) throw APIError::http(0, "Not a valid car identifier.");
    return vin;
}

}  // namespace qv::endpoint
