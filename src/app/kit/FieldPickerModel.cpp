#include "app/kit/FieldPickerModel.h"

#include <algorithm>
#include <array>

namespace qv::design {

namespace {
constexpr std::array<std::string_view, 8> kRankedTopics = {"Charging", "Climate", "Driving",  "Weather",
                                                           "Vehicle",  "Media",   "Software", "Other"};
constexpr int kUnranked = 99;
}  // namespace

int fieldGroupRank(std::string_view name) {
    for (std::size_t i = 0; i < kRankedTopics.size(); ++i)
        if (kRankedTopics[i] == name) return static_cast<int>(i);
    return kUnranked;
}

std::vector<FieldGroup> orderFieldGroups(std::vector<FieldGroup> groups) {
    for (auto& group : groups) std::sort(group.fields.begin(), group.fields.end());
    std::stable_sort(groups.begin(), groups.end(), [](const FieldGroup& a, const FieldGroup& b) {
        int rankA = fieldGroupRank(a.name);
        int rankB = fieldGroupRank(b.name);
        if (rankA != rankB) return rankA < rankB;
        return a.name < b.name;
    });
    return groups;
}

}  // namespace qv::design
