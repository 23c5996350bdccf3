#pragma once
// The order of the field picker's grouped list: topics by rank, then the
// unranked names; the keys within a topic in code-point order.

#include <string>
#include <string_view>
#include <vector>

namespace qv::design {

struct FieldGroup {
    std::string name;
    std::vector<std::string> fields;
    bool operator==(const FieldGroup&) const = default;
};

// "Charging" 0 … "Other" 7 by exact, case-sensitive name; any other 99.
int fieldGroupRank(std::string_view name);
std::vector<FieldGroup> orderFieldGroups(std::vector<FieldGroup> groups);

}  // namespace qv::design
