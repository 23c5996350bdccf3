#pragma once
// Server paths built from data. Every segment and query value that comes from
// data is percent-encoded, and VINs and command names are checked first, so
// that no value can change which endpoint a request reaches.
//
//   ApiPath("/api/app/latest").vin(vin).text()            -> "/api/app/latest/5YJ3…"
//   ApiPath("/api/app/events").query("limit", 40).text()  -> "/api/app/events?limit=40"

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

class ApiPath {
public:
    explicit ApiPath(std::string_view fixedPrefix) : text_(fixedPrefix) {}

    // A checked VIN; throws `APIError` (status 0, "Not a valid car identifier.") otherwise.
    ApiPath& vin(std::string_view vin);
    // A checked command name; throws `APIError` (status 0, "Not a valid command.") otherwise.
    ApiPath& command(std::string_view name);
    // Any other data (ids, names): percent-encoded as one segment. Empty, "."
    // and ".." throw `APIError` (status 0, "Not a valid identifier.").
    ApiPath& segment(std::string_view value);
    ApiPath& segment(std::int64_t value);
    // A fixed piece of path written by the code ("commit", "split").
    ApiPath& literal(std::string_view fixedSegment);

    ApiPath& query(std::string_view name, std::string_view value);
    ApiPath& query(std::string_view name, std::int64_t value);

    const std::string& text() const { return text_; }
    operator std::string_view() const { return text_; }

private:
    std::string text_;
    bool hasQuery_ = false;
};

}  // namespace qv
