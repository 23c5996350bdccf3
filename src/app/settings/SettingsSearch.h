#pragma once
// The settings page's search over the application's catalogue: the hits in
// the page's order (titles that hold every typed word first), the place
// shown under a hit, and where opening a hit leads.

#include <QString>
#include <string>
#include <vector>

#include "app/page/SearchCatalog.h"

namespace qv::app {
class PageRegistry;
}

namespace qv::app::pages {

// Stable: first the hits whose lower-cased title holds every lower-cased word
// of the query, then the others, each in the order they came. Accents are not
// folded here, so an entry found only through folding sorts second.
std::vector<SearchFeature> orderSettingsHits(std::vector<SearchFeature> hits, const QString& query);
// The catalogue's matches (case- and accent-blind), in that order.
std::vector<SearchFeature> settingsSearchHits(const std::vector<SearchFeature>& catalog, const QString& query,
                                              bool isAdmin);

// A row's label the page shows, and the section that holds it.
struct SettingsRowLabel {
    std::string section;
    QString text;
};
// The rows whose label holds every word of the query (case- and
// accent-blind), as hits that open their section, in the page's order;
// none that repeats the title of a hit in `found`.
std::vector<SearchFeature> settingsRowHits(const std::vector<SettingsRowLabel>& rows, const QString& query,
                                           const std::vector<SearchFeature>& found);

// The line under a hit: the page's title and symbol, or the settings' part.
struct SearchHitPlace {
    QString label;
    QString symbol;  // a name of the icon registry
    bool operator==(const SearchHitPlace&) const = default;
};
// `pages` names the window's pages (null: none known).
SearchHitPlace searchHitPlace(const SearchFeature& hit, const PageRegistry* pages);

// Where opening a hit leads: a page the window knows (its sidebar's or one
// pushed over the settings), a settings anchor ("rule:<id>" for a rule), or
// nowhere.
struct SearchHitTarget {
    enum class Kind { nowhere, page, anchor };
    Kind kind = Kind::nowhere;
    QString id;  // the page id or the anchor
    bool operator==(const SearchHitTarget&) const = default;
};
SearchHitTarget searchHitTarget(const SearchFeature& hit, const PageRegistry* pages);

// The results card's line when nothing matches.
QString noSettingMatchesText(const QString& query);

}  // namespace qv::app::pages
