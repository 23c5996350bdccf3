#pragma once
// One hit of the server's address search ("/api/app/geocode").

#include "core/model/FieldHash.h"
#include "core/model/Record.h"

namespace qv {

// One hit of an address search.
struct GeocodeResult {
    std::optional<std::string> label;
    std::optional<std::string> address;
    double lat = 0;
    double lon = 0;

    // "52.52,13.405": each coordinate in its shortest exact decimal form,
    // whole values with ".0", tiny ones in exponent form ("1e-05").
    std::string id() const;

    bool operator==(const GeocodeResult&) const = default;
    static constexpr std::string_view recordName = "GeocodeResult";
    static constexpr auto fields = FieldTable{
        field("label", &GeocodeResult::label),
        field("address", &GeocodeResult::address),
        field("lat", &GeocodeResult::lat),
        field("lon", &GeocodeResult::lon),
    };
};

QV_EXTERN_RECORD_CODEC(GeocodeResult)

}  // namespace qv

template <>
struct std::hash<qv::GeocodeResult> {
    std::size_t operator()(const qv::GeocodeResult& hit) const {
        return qv::fieldhash::fields(hit.label, hit.address, hit.lat, hit.lon);
    }
};
