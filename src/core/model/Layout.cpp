#include "core/model/Layout.h"

#include <charconv>
#include <cmath>
#include <unordered_set>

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

std::vector<std::string> DashboardLayout::resolvedOrder(const std::optional<DashboardLayout>& layout,
                                                        const std::vector<std::string>& known) {
    std::unordered_set<std::string_view> knownIds(known.begin(), known.end());
    std::unordered_set<std::string_view> kept;
    std::vector<std::string> out;
    out.reserve(known.size());
    if (layout && layout->order) {
        for (const auto& id : *layout->order) {
            if (knownIds.contains(id) && kept.insert(id).second) out.push_back(id);
        }
    }
    for (const auto& id : known) {
        if (kept.insert(id).second) out.push_back(id);
    }
    return out;
}

std::string GeocodeResult::id() const {
    return coordinateText(lat) + "," + coordinateText(lon);
}

}  // namespace qv
