#pragma once
// The member's dashboard card layout, and one hit of an address search.

#include "core/model/FieldHash.h"
#include "core/model/Record.h"

namespace qv {

struct DashboardLayout {
    std::optional<std::vector<std::string>> order;   // card ids in the member's order
    std::optional<std::vector<std::string>> hidden;  // the cards the member hid

    // Every known card once: the saved ids that are known, at their first
    // occurrence and in the saved order, then the known ids not yet listed in
    // their given order. `hidden` plays no part; callers leave those out.
    static std::vector<std::string> resolvedOrder(const std::optional<DashboardLayout>& layout,
                                                  const std::vector<std::string>& known);

    bool operator==(const DashboardLayout&) const = default;
    static constexpr std::string_view recordName = "DashboardLayout";
    static constexpr auto fields = std::tuple{
        field("order", &DashboardLayout::order),
        field("hidden", &DashboardLayout::hidden),
    };
};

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
    static constexpr auto fields = std::tuple{
        field("label", &GeocodeResult::label),
        field("address", &GeocodeResult::address),
        field("lat", &GeocodeResult::lat),
        field("lon", &GeocodeResult::lon),
    };
};

}  // namespace qv

template <>
struct std::hash<qv::GeocodeResult> {
    std::size_t operator()(const qv::GeocodeResult& hit) const {
        return qv::fieldhash::fields(hit.label, hit.address, hit.lat, hit.lon);
    }
};
