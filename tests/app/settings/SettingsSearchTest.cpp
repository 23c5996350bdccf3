// The settings search: hits found case- and accent-blind, re-ordered stably
// with whole-title matches first; the place under each hit; where a hit leads.

#include <gtest/gtest.h>

#include "app/page/PageRegistry.h"
#include "app/settings/SettingsGroups.h"
#include "app/settings/SettingsSearch.h"
#include "app/shell/PageList.h"

namespace qv::app::pages {
namespace {

std::vector<std::string> ids(const std::vector<SearchFeature>& hits) {
    std::vector<std::string> out;
    for (const auto& hit : hits) out.push_back(hit.id);
    return out;
}

// Catalogue order is the order of this list.
constexpr const char* kCatalog = R"([
  {"id":"quiet","title":"Quiet hours","keywords":"mute alert sound","platforms":["linux"],"native":"rules"},
  {"id":"sound","title":"Alert sound","keywords":"chime tone","platforms":["linux"],"native":"sound"},
  {"id":"cafe","title":"Café rates","keywords":"price","platforms":["linux"],"native":"rates"},
  {"id":"cafe2","title":"Cafe list","keywords":"café","platforms":["linux"],"native":"rates"},
  {"id":"people","title":"People","keywords":"alert users","platforms":["linux"],"native":"people","admin":true},
  {"id":"charges","title":"Charge history","keywords":"alert sessions","platforms":["linux"],"page":"charges"}
])";

TEST(SettingsSearch, TitlesHoldingEveryWordComeFirstAndEachGroupKeepsItsOrder) {
    const auto catalog = parseSearchCatalog(kCatalog);
    ASSERT_EQ(catalog.size(), 6u);
    struct Case {
        const char* query;
        bool isAdmin;
        std::vector<std::string> hits;
    };
    const Case cases[] = {
        {"alert", false, {"sound", "quiet", "charges"}},           // only "Alert sound" has it in its title
        {"alert", true, {"sound", "quiet", "people", "charges"}},  // the administrators' entry joins the second group
        {"SOUND alert", false, {"sound", "quiet"}},                // words in any order, any case
        {"cafe", false, {"cafe2", "cafe"}},                        // "Café" is found by folding but sorts second
        {"café", false, {"cafe", "cafe2"}},                        // typed with its accent it is a title match
        {"   ", false, {}},                                        // blanks are no search
        {"nothing here", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(ids(settingsSearchHits(catalog, QString::fromUtf8(c.query), c.isAdmin)), c.hits);
    }
}

class SettingsHitPlaces : public ::testing::Test {
protected:
    void SetUp() override {
        pages_.add({.id = "charges", .title = "Charges", .symbol = "bolt.fill", .section = PageSection::history});
        pages_.add({.id = "notifications", .title = "Desktop notifications", .symbol = "bell.badge"});
    }
    static SearchFeature hit(std::optional<std::string> native, std::optional<std::string> page = std::nullopt) {
        SearchFeature feature;
        feature.id = "x";
        feature.native = std::move(native);
        feature.page = std::move(page);
        return feature;
    }
    PageRegistry pages_;
};

TEST_F(SettingsHitPlaces, EachHitNamesWhereItLives) {
    struct Case {
        std::optional<std::string> native;
        std::optional<std::string> page;
        const char* label;
        const char* symbol;
    };
    const Case cases[] = {
        {std::nullopt, "charges", "Charges", "bolt.fill"},
        {"rates", "charges", "Charges", "bolt.fill"},                       // a known page wins over the section
        {"rates", "garage", "Cars & driving", "car.fill"},                  // an unknown page: the section counts
        {"delivery", "notifications", "Notifications", "bell.badge.fill"},  // not a window page
        {std::nullopt, "garage", "Administration", "gearshape.2.fill"},
        {"pushdevices", std::nullopt, "Notifications", "bell.badge.fill"},
        {"appicon", std::nullopt, "Appearance", "paintpalette.fill"},
        {"virtualkey", std::nullopt, "Cars & driving", "car.fill"},
        {"siri", std::nullopt, "Account", "person.crop.circle.fill"},
        {"intro", std::nullopt, "Help", "questionmark.circle.fill"},
        {"email", std::nullopt, "Administration", "gearshape.2.fill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.native.value_or("-") + " / " + c.page.value_or("-"));
        EXPECT_EQ(searchHitPlace(hit(c.native, c.page), &pages_), (SearchHitPlace{c.label, c.symbol}));
    }
}

TEST_F(SettingsHitPlaces, AHitOpensItsPageElseItsSectionElseItsRule) {
    using Kind = SearchHitTarget::Kind;
    EXPECT_EQ(searchHitTarget(hit(std::nullopt, "charges"), &pages_), (SearchHitTarget{Kind::page, "charges"}));
    EXPECT_EQ(searchHitTarget(hit("display", "garage"), &pages_), (SearchHitTarget{Kind::anchor, "display"}));
    EXPECT_EQ(searchHitTarget(hit(std::nullopt, "garage"), &pages_), SearchHitTarget{});
    SearchFeature rule = hit("rules");
    rule.rule = "lowBattery";
    EXPECT_EQ(searchHitTarget(rule, &pages_), (SearchHitTarget{Kind::anchor, "rule:lowBattery"}));
    EXPECT_EQ(searchHitTarget(hit(std::nullopt, "charges"), nullptr), SearchHitTarget{});
}

// What a member types for a section: every heading the page shows, and the
// words people tried. The first hit must lead to that section, or to the
// page it names, as the window would open it.
TEST(SettingsSearch, EveryHeadingAndTheWordsPeopleTypeFindTheirOwnSection) {
    struct Case {
        QString query;
        std::string section;  // the hit's settings section
        std::string page;     // and the page it opens; empty: none
    };
    std::vector<Case> cases;
    for (const SettingsSectionFrame& frame : settingsSectionFrames())
        if (frame.heading != SettingsHeading::none) cases.push_back({QString::fromUtf8(frame.title), frame.key, ""});
    const std::vector<Case> more = {
        {QStringLiteral("Pair Apple Watch"), "watch", "watchpairing"},  // the watch section's one row
        {QStringLiteral("Where push goes"), "pushdevices", ""},         // the block inside delivery
        {QStringLiteral("email smtp"), "email", ""},
        {QStringLiteral("watch pairing"), "watch", ""},
        {QStringLiteral("desktop links"), "siri", ""},
        {QStringLiteral("links"), "siri", ""},
        {QStringLiteral("widgets"), "desktopwidgets", ""},  // the card inside the links and shortcuts
        {QStringLiteral("desktop widgets"), "desktopwidgets", ""},
        {QStringLiteral("add widget"), "desktopwidgets", ""},
        {QStringLiteral("sound volume"), "sound", ""},
        {QStringLiteral("anti-mold"), "antimold", ""},
        {QStringLiteral("antimold"), "antimold", ""},
        {QStringLiteral("email"), "email", ""},
        {QStringLiteral("sharing"), "tools", "access"},
        {QStringLiteral("storage"), "tools", "storage"},
        {QStringLiteral("tunnel"), "tools", "tunnel"},
        {QStringLiteral("access log"), "tools", "accesslog"},
    };
    cases.insert(cases.end(), more.begin(), more.end());
    const PageRegistry& pages = shell::pageRegistry();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        const auto hits = settingsSearchHits(searchCatalog(), c.query, true);
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().native.value_or(""), c.section) << hits.front().id;
        const SearchHitTarget target = searchHitTarget(hits.front(), &pages);
        if (c.page.empty())
            EXPECT_EQ(target.kind, SearchHitTarget::Kind::anchor);
        else
            EXPECT_EQ(target, (SearchHitTarget{SearchHitTarget::Kind::page, QString::fromStdString(c.page)}));
    }
    // "email" finds the account as well as the mail set-up.
    bool account = false;
    for (const auto& hit : settingsSearchHits(searchCatalog(), QStringLiteral("email"), true))
        account = account || hit.native == std::optional<std::string>("account");
    EXPECT_TRUE(account);
}

// The page's row labels are searched too: a row the catalogue does not
// name is a hit that opens the section holding it.
TEST(SettingsSearch, RowLabelsAreHitsThatOpenTheirSection) {
    const std::vector<SettingsRowLabel> rows = {
        {"ai", QStringLiteral("Questions per account / day")},
        {"ai", QStringLiteral("Demo visitors / day (shared)")},
        {"rates", QStringLiteral("At home")},
        {"display", QStringLiteral("Units")},
        {"email", QStringLiteral("   ")},
    };
    SearchFeature units;
    units.id = "units";
    units.title = "Units";
    struct Case {
        const char* query;
        std::vector<std::string> sections;
    };
    const Case cases[] = {
        {"questions per", {"ai"}},
        {"DAY", {"ai", "ai"}},  // both rows, in the page's order
        {"home at", {"rates"}},
        {"units", {}},  // the catalogue found it already
        {"  ", {}},
        {"per hour", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const auto hits = settingsRowHits(rows, QString::fromUtf8(c.query), {units});
        std::vector<std::string> sections;
        for (const auto& hit : hits) sections.push_back(hit.native.value_or(""));
        EXPECT_EQ(sections, c.sections);
    }
    const auto hit = settingsRowHits(rows, QStringLiteral("questions"), {}).at(0);
    EXPECT_EQ(hit.title, "Questions per account / day");
    EXPECT_EQ(searchHitTarget(hit, nullptr), (SearchHitTarget{SearchHitTarget::Kind::anchor, "ai"}));
}

TEST(SettingsSearch, NoMatchNamesTheTrimmedQuery) {
    EXPECT_EQ(noSettingMatchesText(QStringLiteral("  tyre  ")),
              QString::fromUtf8("No setting matches \u201ctyre\u201d."));
}

}  // namespace
}  // namespace qv::app::pages
