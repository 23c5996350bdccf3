#pragma once
// The data page's list without its widgets: every field the car reported or
// the catalogue describes, ordered by category then name, narrowed by the
// category menu, "Only fields with data" and the search text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/FieldHistory.h"
#include "core/model/Latest.h"
#include "core/model/ServerSettings.h"

namespace qv::fields {

// The category of fields the catalogue does not place.
inline constexpr std::string_view kOtherCategory = "Other";

struct FieldFilter {
    std::string query;                    // matched as it was typed, not trimmed
    std::optional<std::string> category;  // absent: all categories (an empty name is a category of its own)
    bool onlyWithData = true;
};

struct FieldRow {
    std::string name;
    std::optional<FieldEntry> entry;  // absent: the car never reported the field
    bool operator==(const FieldRow&) const = default;
};

struct FieldListing {
    std::vector<FieldRow> rows;
    std::size_t total = 0;  // distinct names before any filter
};

const FieldMeta* fieldMeta(const std::optional<FieldsCatalog>& catalog, std::string_view name);
std::string rowCategory(const std::optional<FieldsCatalog>& catalog, std::string_view name);
// The catalogue's label, else the name in words.
std::string fieldTitle(const std::optional<FieldsCatalog>& catalog, std::string_view name);
// "Charging · State of charge as the car reports it.": the category and the
// description, empty ones left out.
std::string rowSubtitle(const std::optional<FieldsCatalog>& catalog, std::string_view name);

FieldListing listFields(const std::optional<Latest>& latest, const std::optional<FieldsCatalog>& catalog,
                        const FieldFilter& filter, const std::optional<ServerSettings>& settings);

// Every category the catalogue uses, once each, in code-point order.
std::vector<std::string> fieldCategories(const std::optional<FieldsCatalog>& catalog);

// " (1.5 KB)": the snapshot's compact size; empty without a snapshot.
std::string snapshotSizeText(const std::optional<Latest>& latest);

// Lower-cased by the Unicode default mapping, whatever the locale.
std::string lowerCased(std::string_view text);

}  // namespace qv::fields
