#include "app/dashboard/cards/SparkTrendModel.h"

#include <algorithm>

namespace qv::app::pages {

std::optional<std::vector<SparkPoint>> sparkTrendPoints(const SideData* side, const std::string& signal) {
    if (!side) return std::nullopt;
    const auto found = side->spark.find(signal);
    if (found == side->spark.end()) return std::nullopt;
    const auto valued = std::count_if(found->second.begin(), found->second.end(),
                                      [](const SparkPoint& point) { return point.v.has_value(); });
    if (valued < 2) return std::nullopt;
    return found->second;
}

}  // namespace qv::app::pages
