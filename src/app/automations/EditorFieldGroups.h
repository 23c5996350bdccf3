#pragma once
// A car's field keys cut into the named groups the pickers show, and the
// list of keys the editors offer. Pure functions of a key list and a
// catalogue, so that any source of the catalogue can feed them.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/kit/FieldPickerModel.h"
#include "core/model/FieldHistory.h"

namespace qv::app::pages {

using FieldGroups = std::vector<design::FieldGroup>;

// Each key into the group of its catalogue category ("Other" without one),
// groups in their fixed order, keys sorted by code point.
FieldGroups groupFieldKeys(const std::vector<std::string>& keys,
                           const std::optional<std::map<std::string, FieldMeta>>& catalog);
// Every key, group after group; duplicates stay.
std::vector<std::string> allFields(const FieldGroups& groups);
// The first key of the first group; absent when that group is empty.
std::optional<std::string> firstField(const FieldGroups& groups);
bool groupsHold(const FieldGroups& groups, const std::string& key);

// The keys the editors offer: the catalogue's "have" list, else the car's
// latest value names, else every key of the catalogue.
std::vector<std::string> editorFieldKeys(const std::optional<FieldsCatalog>& catalog,
                                         const std::vector<std::string>& latestNames);

}  // namespace qv::app::pages
