// The search catalogue: reading the shipped file and matching a query.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/page/PageRegistry.h"
#include "app/page/SearchCatalog.h"
#include "app/shell/PageList.h"
#include "app/shell/SearchHits.h"

namespace qv::app {
namespace {

std::vector<std::string> ids(const std::vector<SearchFeature>& features) {
    std::vector<std::string> out;
    for (const auto& feature : features) out.push_back(feature.id);
    return out;
}

// Entries in catalogue order; each is there for one rule of the matching.
constexpr const char* kCatalog = R"([
  {"id":"limit","title":"Charge limit","keywords":"soc target","platforms":["linux"],"native":"charging"},
  {"id":"other-os","title":"Charge limit elsewhere","keywords":"","platforms":["macos"],"native":"charging"},
  {"id":"both-os","title":"Charge limit both","keywords":"","platforms":["macos","linux"],"native":"charging"},
  {"id":"admin","title":"Charge limit policy","keywords":"","platforms":["linux"],"native":"admin","admin":true},
  {"id":"not-admin","title":"Charge limit note","keywords":"","platforms":["linux"],"native":"notes","admin":false},
  {"id":"nowhere","title":"Charge limit nowhere","keywords":"","platforms":["linux"]},
  {"id":"odd-page","title":"Charge limit odd page","keywords":"","platforms":["linux"],"page":"garage","native":"odd"},
  {"id":"theme","title":"Appearance","keywords":"dark light Thème","platforms":["linux"],"page":"settings","web":"/x"}
])";

TEST(SearchCatalog, MatchingFoldsCaseAndAccentsAndTakesWordsInAnyOrder) {
    const auto catalog = parseSearchCatalog(kCatalog);
    ASSERT_EQ(catalog.size(), 8u);
    struct Case {
        const char* query;
        bool isAdmin;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> everyone = {"limit", "both-os", "not-admin", "odd-page"};
    const std::vector<std::string> admins = {"limit", "both-os", "admin", "not-admin", "odd-page"};
    const Case cases[] = {
        {"", false, {}},
        {"   \t ", false, {}},              // blanks are no words
        {"Limit", false, everyone},         // another platform, admin-only and nowhere-pointing left out
        {"LIMÍT chargé", false, everyone},  // case and accents folded, order free
        {"limit", true, admins},            // administrators also get theirs
        {"bat lim", false, {}},             // every word must be found
        {"soc", false, {"limit"}},          // keywords are searched
        {"theme", false, {"theme"}},        // the catalogue's own accents fold too
        {"elsewhere", false, {}},           // only on another platform
        {"nowhere", false, {}},             // matches, but opens nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(ids(matchSearchFeatures(catalog, QString::fromUtf8(c.query), c.isAdmin)), c.expected);
    }
}

TEST(SearchCatalog, WhereAnEntryLeads) {
    const auto catalog = parseSearchCatalog(kCatalog);
    const auto& limit = catalog[0];
    EXPECT_EQ(shell::featurePage(limit), std::nullopt);
    EXPECT_EQ(featureSettingsAnchor(limit), QStringLiteral("charging"));
    EXPECT_EQ(shell::featurePage(catalog[6]), std::nullopt);  // "garage" is no page: its section counts
    EXPECT_EQ(featureSettingsAnchor(catalog[6]), QStringLiteral("odd"));
    EXPECT_EQ(shell::featurePage(catalog[7]), shell::Dest::settings);

    SearchFeature rule = limit;
    rule.rule = "lowBattery";  // a rule wins over the section
    EXPECT_EQ(featureSettingsAnchor(rule), QStringLiteral("rule:lowBattery"));
}

TEST(SearchCatalog, OneBrokenEntrySpoilsTheWholeFile) {
    const char* broken[] = {
        R"([{"id":"a","keywords":"","platforms":["linux"],"native":"x"}])",               // no title
        R"([{"id":"a","title":"A","keywords":"","platforms":"linux","native":"x"}])",     // platforms not a list
        R"([{"id":"a","title":"A","keywords":"","platforms":["linux"],"admin":"yes"}])",  // admin not a Bool
        R"({"id":"a"})",                                                                  // not a list
        "[{",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(parseSearchCatalog(text).empty());
    }
}

TEST(SearchCatalog, TheShippedCatalogueReadsAndEveryEntryLeadsSomewhere) {
    const auto& catalog = searchCatalog();
    ASSERT_GT(catalog.size(), 40u);
    std::set<std::string> seen;
    for (const auto& feature : catalog) {
        SCOPED_TRACE(feature.id);
        EXPECT_TRUE(seen.insert(feature.id).second) << "ids name hits: they must be unique";
        EXPECT_NE(std::find(feature.platforms.begin(), feature.platforms.end(), kSearchPlatform),
                  feature.platforms.end());
        EXPECT_TRUE(shell::featurePage(feature) || featureSettingsAnchor(feature));
        if (feature.page) {
            // A page pushed over the settings is no window page: the palette
            // opens its section instead.
            EXPECT_TRUE(shell::featurePage(feature) ||
                        shell::pageRegistry().find(QString::fromStdString(*feature.page)))
                << "a page id that names no page";
        }
    }
    EXPECT_EQ(ids(searchFeatures(QStringLiteral("units"), false)), std::vector<std::string>{"units"});
    EXPECT_TRUE(searchFeatures(QStringLiteral("people"), false).empty());  // administrators only
    EXPECT_FALSE(searchFeatures(QStringLiteral("people"), true).empty());
}

}  // namespace
}  // namespace qv::app
