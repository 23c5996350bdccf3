#include "app/automations/EditorFieldGroups.h"

#include <algorithm>

namespace qv::app::pages {

FieldGroups groupFieldKeys(const std::vector<std::string>& keys,
                           const std::optional<std::map<std::string, FieldMeta>>& catalog) {
    std::map<std::string, std::vector<std::string>> byName;
    for (const auto& key : keys) {
        std::string name = "Other";
        if (catalog) {
            const auto found = catalog->find(key);
            if (found != catalog->end() && found->second.category) name = *found->second.category;
        }
        byName[name].push_back(key);
    }
    FieldGroups groups;
    for (auto& [name, fields] : byName) groups.push_back({name, std::move(fields)});
    return design::orderFieldGroups(std::move(groups));
}

std::vector<std::string> allFields(const FieldGroups& groups) {
    std::vector<std::string> keys;
    for (const auto& group : groups) keys.insert(keys.end(), group.fields.begin(), group.fields.end());
    return keys;
}

std::optional<std::string> firstField(const FieldGroups& groups) {
    if (groups.empty() || groups.front().fields.empty()) return std::nullopt;
    return groups.front().fields.front();
}

bool groupsHold(const FieldGroups& groups, const std::string& key) {
    for (const auto& group : groups)
        if (std::find(group.fields.begin(), group.fields.end(), key) != group.fields.end()) return true;
    return false;
}

std::vector<std::string> editorFieldKeys(const std::optional<FieldsCatalog>& catalog,
                                         const std::vector<std::string>& latestNames) {
    if (catalog && catalog->have && !catalog->have->empty()) return *catalog->have;
    if (!latestNames.empty()) return latestNames;
    std::vector<std::string> keys;
    if (catalog && catalog->catalog)
        for (const auto& [key, meta] : *catalog->catalog) keys.push_back(key);
    return keys;
}

}  // namespace qv::app::pages
