#pragma once
// The catalogue of settings, features and pages that the search palette and
// the settings page's search look through. It ships as the resource
// ":/data/search-catalog.json", a JSON array of entries in the order in which
// hits are listed, and is read once per process.

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Record.h"

namespace qv::app {

// The platform name an entry must list to be offered here.
inline constexpr std::string_view kSearchPlatform = "linux";
inline constexpr const char* kSearchCatalogResource = ":/data/search-catalog.json";

struct SearchFeature {
    std::string id;                     // hits are named "feature." or "setting." + id
    std::string title;                  // shown and searched
    std::string keywords;               // searched, never shown
    std::optional<std::string> web;     // read, never used
    std::optional<std::string> native;  // a section of the settings page
    std::vector<std::string> platforms;
    std::optional<bool> admin;        // true: administrators only
    std::optional<std::string> page;  // a page id
    std::optional<std::string> rule;  // a notification rule; wins over `native` as the anchor

    bool operator==(const SearchFeature&) const = default;
    static constexpr std::string_view recordName = "SearchFeature";
    static constexpr auto fields = FieldTable{
        field("id", &SearchFeature::id),
        field("title", &SearchFeature::title),
        field("keywords", &SearchFeature::keywords),
        field("web", &SearchFeature::web),
        field("native", &SearchFeature::native),
        field("platforms", &SearchFeature::platforms),
        field("admin", &SearchFeature::admin),
        field("page", &SearchFeature::page),
        field("rule", &SearchFeature::rule),
    };
};

// The whole catalogue from its JSON text; any fault (not JSON, one entry
// missing a required key or holding a wrong type) gives an empty catalogue.
std::vector<SearchFeature> parseSearchCatalog(std::string_view json);

// The shipped catalogue, read on first use (thread-safe) and kept; empty when
// the resource is missing or broken, which is never retried.
const std::vector<SearchFeature>& searchCatalog();

// The entries of `catalog` that match the query, in catalogue order: offered
// on this platform, allowed for the member, pointing somewhere (a page or a
// settings section), and whose title and keywords hold every query word. An
// empty or blank query matches nothing.
std::vector<SearchFeature> matchSearchFeatures(const std::vector<SearchFeature>& catalog, const QString& query,
                                               bool isAdmin);
// The same over the shipped catalogue.
std::vector<SearchFeature> searchFeatures(const QString& query, bool isAdmin);

// The settings anchor an entry opens: "rule:" + its rule when it has one,
// else its `native` section; absent without `native`.
std::optional<QString> featureSettingsAnchor(const SearchFeature& feature);

}  // namespace qv::app
