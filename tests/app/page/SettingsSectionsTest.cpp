// The settings sections: each anchor registered once, listed in order with
// the administrators' sections only for them, found by anchor (a rule by its
// section); and the application's own lists agree with each other and with
// the search catalogue, so that no shipped anchor or page id leads nowhere.

#include <gtest/gtest.h>

#include "app/page/PageIds.h"
#include "app/page/PageRegistry.h"
#include "app/page/SearchCatalog.h"
#include "app/page/SettingsSections.h"
#include "app/shell/Dest.h"
#include "app/shell/PageList.h"
#include "app/shell/SearchHits.h"

namespace qv::app {
namespace {

TEST(SettingsSections, AnAnchorIsTakenOnce) {
    SettingsSections sections;
    EXPECT_TRUE(sections.add({.anchor = "display", .title = "First"}));
    EXPECT_FALSE(sections.add({.anchor = "display", .title = "Second"}));
    EXPECT_FALSE(sections.add({.anchor = "", .title = "Nameless"}));
    ASSERT_NE(sections.find("display"), nullptr);
    EXPECT_EQ(sections.find("display")->title, "First");
}

TEST(SettingsSections, ListedInOrderWithTheAdministratorsOnlyForThem) {
    SettingsSections sections;
    sections.add({.anchor = "tools", .title = "Tools", .adminOnly = true, .order = 30});
    sections.add({.anchor = "display", .title = "Display", .order = 20});
    sections.add({.anchor = "account", .title = "Account", .order = 10});
    auto anchors = [&](bool isAdmin) {
        std::vector<QString> out;
        for (const SettingsSection* section : sections.listed(isAdmin)) out.push_back(section->anchor);
        return out;
    };
    EXPECT_EQ(anchors(false), (std::vector<QString>{"account", "display"}));
    EXPECT_EQ(anchors(true), (std::vector<QString>{"account", "display", "tools"}));
}

TEST(SettingsSections, ARuleIsFoundAsTheRulesSection) {
    SettingsSections sections;
    sections.add({.anchor = "rules", .title = "Notifications"});
    struct Case {
        const char* anchor;
        bool found;
        const char* rule;
    };
    const Case cases[] = {
        {"rules", true, ""},   {"rule:lowBattery", true, "lowBattery"},
        {"rule:", false, ""},  {"Rules", false, ""},
        {"rulesx", false, ""}, {"", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sections.find(c.anchor) != nullptr, c.found) << c.anchor;
        EXPECT_EQ(anchorRule(c.anchor), QString::fromLatin1(c.rule)) << c.anchor;
    }
}

TEST(SettingsSections, EverySectionLeadsToAPageThatTakesItsAnchor) {
    const auto& pages = shell::pageRegistry();
    for (const SettingsSection* section : shell::settingsSections().listed(true)) {
        SCOPED_TRACE(section->anchor.toStdString());
        EXPECT_FALSE(section->title.isEmpty());
        EXPECT_TRUE(pages.accepts(section->page, PageRequestKind::settingsAnchor)) << section->page.toStdString();
    }
    // The climate card's gear and the controls' connect buttons land on these.
    for (const char* anchor : {anchor::antiMold, anchor::tesla, anchor::delivery, anchor::rules})
        EXPECT_NE(shell::settingsSections().find(anchor), nullptr) << anchor;
}

TEST(SettingsSections, EveryAnchorAndPageOfTheSearchCatalogueLeadsSomewhere) {
    const auto& catalog = searchCatalog();
    ASSERT_FALSE(catalog.empty());
    for (const SearchFeature& feature : catalog) {
        SCOPED_TRACE(feature.id);
        if (feature.page) {
            EXPECT_TRUE(shell::featurePage(feature) || feature.native) << *feature.page;
        }
        if (const auto anchor = featureSettingsAnchor(feature)) {
            EXPECT_NE(shell::settingsSections().find(*anchor), nullptr) << anchor->toStdString();
        }
    }
}

TEST(PageIds, EveryWindowPageIsRegisteredUnderItsConstant) {
    for (shell::Dest dest : shell::kAllDests) EXPECT_NE(shell::pageRegistry().find(shell::destId(dest)), nullptr);
    for (const char* id : {pageid::signIn, pageid::intro, pageid::notifications, pageid::driving})
        EXPECT_NE(shell::pageRegistry().find(id), nullptr) << id;
    EXPECT_EQ(pageid::pageLink(pageid::alerts), "quorvel://go/alerts");
}

}  // namespace
}  // namespace qv::app
