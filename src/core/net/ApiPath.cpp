#include "core/net/ApiPath.h"

#include "core/net/APIError.h"
#include "core/url/Url.h"

namespace qv {

ApiPath& ApiPath::vin(std::string_view vin) {
    if (!isValidVin(vin)) throw APIError::http(0, "Not a valid car identifier.");
    return segment(vin);
}

ApiPath& ApiPath::command(std::string_view name) {
    if (!isValidCommandName(name)) throw APIError::http(0, "Not a valid command.");
    return segment(name);
}

ApiPath& ApiPath::segment(std::string_view value) {
    // URL resolution folds "." and ".." away, and an empty segment leaves
    // "/api/x/" or "/api/x//tail": each reaches another endpoint. No
    // identifier is any of them.
    if (value.empty() || value == "." || value == "..") throw APIError::http(0, "Not a valid identifier.");
    text_ += '/';
    text_ += encodePathSegment(value);
    return *this;
}

ApiPath& ApiPath::segment(std::int64_t value) { return segment(std::to_string(value)); }

ApiPath& ApiPath::literal(std::string_view fixedSegment) {
    text_ += '/';
    text_ += fixedSegment;
    return *this;
}

ApiPath& ApiPath::query(std::string_view name, std::string_view value) {
    text_ += hasQuery_ ? '&' : '?';
    hasQuery_ = true;
    text_ += name;
    text_ += '=';
    text_ += encodeQueryValue(value);
    return *this;
}

ApiPath& ApiPath::query(std::string_view name, std::int64_t value) { return query(name, std::to_string(value)); }

}  // namespace qv
