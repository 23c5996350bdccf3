#include "core/fields/FieldListing.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <set>

#include "core/fields/FieldWords.h"
#include "core/fields/ReadingText.h"
#include "core/json/Json.h"
#include "core/text/Format.h"

namespace qv::fields {
namespace {

bool contains(std::string_view haystack, std::string_view needle) {
    return haystack.find(needle) != std::string_view::npos;
}

bool matches(const FieldRow& row, const std::string& query, const std::optional<FieldsCatalog>& catalog,
             const std::optional<ServerSettings>& settings) {
    if (contains(lowerCased(row.name), query)) return true;
    if (const auto* meta = fieldMeta(catalog, row.name)) {
        if (meta->description && contains(lowerCased(*meta->description), query)) return true;
        if (meta->label && contains(lowerCased(*meta->label), query)) return true;
    }
    const JSONValue value = row.entry && row.entry->v ? *row.entry->v : JSONValue();
    return contains(lowerCased(formatTelemetryValue(row.name, value, settings)), query);
}

}  // namespace

std::string lowerCased(std::string_view text) {
    std::string out;
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), std::int32_t(text.size())))
        .toLower(icu::Locale::getRoot())
        .toUTF8String(out);
    return out;
}

const FieldMeta* fieldMeta(const std::optional<FieldsCatalog>& catalog, std::string_view name) {
    if (!catalog || !catalog->catalog) return nullptr;
    const auto found = catalog->catalog->find(std::string(name));
    return found == catalog->catalog->end() ? nullptr : &found->second;
}

std::string rowCategory(const std::optional<FieldsCatalog>& catalog, std::string_view name) {
    const auto* meta = fieldMeta(catalog, name);
    return meta && meta->category ? *meta->category : std::string(kOtherCategory);
}

std::string fieldTitle(const std::optional<FieldsCatalog>& catalog, std::string_view name) {
    const auto* meta = fieldMeta(catalog, name);
    return meta && meta->label ? *meta->label : fieldWords(name);
}

std::string rowSubtitle(const std::optional<FieldsCatalog>& catalog, std::string_view name) {
    std::string text = rowCategory(catalog, name);
    const auto* meta = fieldMeta(catalog, name);
    if (meta && meta->description && !meta->description->empty())
        text = text.empty() ? *meta->description : text + " \u00b7 " + *meta->description;
    return text;
}

FieldListing listFields(const std::optional<Latest>& latest, const std::optional<FieldsCatalog>& catalog,
                        const FieldFilter& filter, const std::optional<ServerSettings>& settings) {
    static const std::map<std::string, FieldEntry> kNone;
    const auto& data = latest && latest->data ? *latest->data : kNone;
    std::set<std::string> names;
    for (const auto& [name, entry] : data) names.insert(name);
    if (catalog && catalog->catalog)
        for (const auto& [name, meta] : *catalog->catalog) names.insert(name);

    FieldListing listing;
    listing.total = names.size();
    std::vector<std::pair<std::string, std::string>> ordered;  // (category, name)
    ordered.reserve(names.size());
    for (const auto& name : names) ordered.emplace_back(rowCategory(catalog, name), name);
    std::sort(ordered.begin(), ordered.end());  // std::string compares bytes: code-point order for UTF-8

    const std::string query = lowerCased(filter.query);
    for (const auto& [category, name] : ordered) {
        FieldRow row{name, std::nullopt};
        if (const auto found = data.find(name); found != data.end()) row.entry = found->second;
        if (filter.onlyWithData && !row.entry) continue;
        if (filter.category && category != *filter.category) continue;
        if (!query.empty() && !matches(row, query, catalog, settings)) continue;
        listing.rows.push_back(std::move(row));
    }
    return listing;
}

std::vector<std::string> fieldCategories(const std::optional<FieldsCatalog>& catalog) {
    std::set<std::string> categories;
    if (catalog && catalog->catalog)
        for (const auto& [name, meta] : *catalog->catalog)
            if (meta.category) categories.insert(*meta.category);
    return {categories.begin(), categories.end()};
}

std::string snapshotSizeText(const std::optional<Latest>& latest) {
    if (!latest || !latest->vehicle_data) return {};
    std::string compact;
    try {
        compact = dumpJson(latest->vehicle_data->toJson());
    } catch (const std::exception&) {
        return {};
    }
    if (compact.empty()) return {};
    return " (" + formatNumber(double(compact.size()) / 1024.0, 1) + " KB)";
}

}  // namespace qv::fields
