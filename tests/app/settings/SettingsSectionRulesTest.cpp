// Which sections of the settings page show for a category, a search and a
// member, and the categories offered.

#include <gtest/gtest.h>

#include "app/settings/SettingsCategories.h"
#include "app/settings/SettingsGroups.h"

namespace qv::app::pages {
namespace {

std::vector<std::string> shownKeys(const SettingsView& view) {
    std::vector<std::string> out;
    for (const SettingsSectionFrame& frame : settingsSectionFrames())
        if (settingsSectionShown(frame, view)) out.push_back(frame.key);
    return out;
}

const std::vector<std::string> kClosing = {"reportbug", "intro", "webapp"};

std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(SettingsSectionRules, TwentySevenSectionsInEightGroupsInPageOrder) {
    const auto& frames = settingsSectionFrames();
    ASSERT_EQ(frames.size(), 27u);
    int previous = 0;
    for (const SettingsSectionFrame& frame : frames) {
        SCOPED_TRACE(frame.key);
        EXPECT_GE(int(frame.group), previous) << "groups run in page order";
        previous = int(frame.group);
        EXPECT_EQ(frame.administration, frame.group == SettingsGroup::admin);
    }
    EXPECT_EQ(previous, int(SettingsGroup::closing));
}

TEST(SettingsSectionRules, VisibilityFollowsCategorySearchAndMember) {
    SettingsView everyone;
    everyone.anyKeyUnpaired = true;
    SettingsView admin = everyone;
    admin.isAdmin = true;
    admin.usageLoaded = true;
    auto with = [](SettingsView view, auto change) {
        change(view);
        return view;
    };
    struct Case {
        const char* what;
        SettingsView view;
        std::vector<std::string> shown;
    };
    const std::vector<std::string> everything = {"settingsOverview",
                                                 "account",
                                                 "rules",
                                                 "liveactivities",
                                                 "delivery",
                                                 "sound",
                                                 "display",
                                                 "driving",
                                                 "antimold",
                                                 "rates",
                                                 "virtualkey",
                                                 "vehicles",
                                                 "tesla",
                                                 "watch",
                                                 "transfer",
                                                 "siri",
                                                 "admin",
                                                 "streaming",
                                                 "people",
                                                 "spend",
                                                 "ai",
                                                 "email",
                                                 "applepush",
                                                 "tools",
                                                 "reportbug",
                                                 "intro",
                                                 "webapp"};
    const Case cases[] = {
        {"an administrator sees all 27", admin, everything},
        {"a member sees no administration",
         everyone,
         {"settingsOverview", "account", "rules", "liveactivities", "delivery", "sound", "display", "driving",
          "antimold", "rates", "virtualkey", "vehicles", "tesla", "watch", "transfer", "siri", "reportbug", "intro",
          "webapp"}},
        {"a search shows only the overview", with(admin, [](auto& v) { v.query = "units"; }), {"settingsOverview"}},
        {"spaces are no search", with(everyone, [](auto& v) { v.query = " \t\n", v.category = "display"; }),
         plus({"settingsOverview", "display"}, kClosing)},
        {"account holds both account groups", with(everyone, [](auto& v) { v.category = "account"; }),
         plus({"settingsOverview", "account", "tesla", "watch", "transfer", "siri"}, kClosing)},
        {"notifications", with(everyone, [](auto& v) { v.category = "notifications"; }),
         plus({"settingsOverview", "rules", "liveactivities", "delivery", "sound"}, kClosing)},
        {"cars with a key to pair", with(everyone, [](auto& v) { v.category = "cars"; }),
         plus({"settingsOverview", "driving", "antimold", "rates", "virtualkey", "vehicles"}, kClosing)},
        {"cars with every key paired or unknown",
         with(everyone, [](auto& v) { v.category = "cars", v.anyKeyUnpaired = false; }),
         plus({"settingsOverview", "driving", "antimold", "rates", "vehicles"}, kClosing)},
        {"admin for a member leaves only the overview and the closing group",
         with(everyone, [](auto& v) { v.category = "admin"; }), plus({"settingsOverview"}, kClosing)},
        {"admin for an administrator without the usage report",
         with(admin, [](auto& v) { v.category = "admin", v.usageLoaded = false; }),
         plus({"settingsOverview", "admin", "streaming", "people", "ai", "email", "applepush", "tools"}, kClosing)},
        {"a share-link member has no import and export but keeps Siri",
         with(everyone, [](auto& v) { v.category = "account", v.isLinkMember = true; }),
         plus({"settingsOverview", "account", "tesla", "watch", "siri"}, kClosing)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shownKeys(c.view), c.shown);
    }
}

TEST(SettingsSectionRules, TheDisplayFooterSaysWhereUnitsLive) {
    EXPECT_TRUE(displayFooter(true).startsWith("Demo unit choices stay on this device. Metric is kilometres"));
    EXPECT_TRUE(displayFooter(false).startsWith("Per-account: the same choice applies on the web"));
    EXPECT_TRUE(displayFooter(false).endsWith(QString::fromUtf8("psi \u2014 or mix your own.")));
}

TEST(SettingsCategories, SixTilesAndTheAdministratorsOnlyForThem) {
    auto ids = [](bool isAdmin) {
        std::vector<std::string> out;
        for (const SettingsCategory& tile : settingsCategories(isAdmin)) out.push_back(tile.id);
        return out;
    };
    EXPECT_EQ(ids(true), (std::vector<std::string>{"all", "notifications", "display", "cars", "account", "admin"}));
    EXPECT_EQ(ids(false), (std::vector<std::string>{"all", "notifications", "display", "cars", "account"}));
    EXPECT_EQ(settingsCategories(false)[2].accessibleId(), "settings-category-display");
    EXPECT_STREQ(settingsCategories(false)[2].title, "Appearance");
}

}  // namespace
}  // namespace qv::app::pages
