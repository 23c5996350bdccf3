#include "core/model/Dashboard.h"

#include <algorithm>
#include <set>

namespace qv {

std::vector<std::string> DashboardLayout::resolvedOrder(const std::vector<std::string>& known,
                                                        const std::optional<std::vector<std::string>>& saved) {
    if (!saved) return known;
    const std::set<std::string> knownSet(known.begin(), known.end());
    std::set<std::string> listed;
    std::vector<std::string> out;
    for (const auto& id : *saved) {
        if (knownSet.contains(id) && listed.insert(id).second) out.push_back(id);
    }
    for (const auto& id : known) {
        if (listed.insert(id).second) out.push_back(id);
    }
    return out;
}

}  // namespace qv
