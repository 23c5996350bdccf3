// Which sections of the settings page show for a category, a search and a
// member, and the categories offered.

#include <gtest/gtest.h>

#include "app/page/PageIds.h"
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

// The section texts say what this desktop does: no phone's features, and
// "click", not "tap". The Apple Push section alone is about the phone and Mac
// apps (its key serves them) and names them.
TEST(SettingsSectionRules, SectionTextsAreWordsForThisDesktop) {
    const char* phoneWords[] = {"iPhone", "iOS", "Dynamic Island", "Lock Screen", "tap ", "Tap "};
    for (const SettingsSectionFrame& frame : settingsSectionFrames()) {
        if (std::string_view(frame.key) == anchor::applePush) continue;
        for (const char* text : {frame.title, frame.note, frame.footer})
            for (const char* word : phoneWords)
                EXPECT_EQ(std::string_view(text).find(word), std::string_view::npos) << frame.key << ": " << text;
    }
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

TEST(SettingsSectionRules, TheAdministratorsSectionsCarryTheirNotesAndFooters) {
    struct Case {
        const char* key;
        SettingsHeading heading;
        const char* title;
        const char* note;
        const char* footerStart;
        const char* footerEnd;
    };
    const Case cases[] = {
        {"admin", SettingsHeading::header, "Reading data (admin)", "API polling",
         "How often the app asks Tesla for a car's status over the REST API.", "that rate stops the moment it parks."},
        {"streaming", SettingsHeading::header, "Live streaming (admin)", "Fleet Telemetry",
         "Tesla bills every streamed signal.", "(a few times a day, capped at 30); nothing is lost."},
        {"people", SettingsHeading::header, "People (admin)", "accounts and who can see which car",
         "With sign-ups off, only people added here can sign in.", "needs at least 8 characters."},
        {"email", SettingsHeading::header, "Email (admin)", "welcome, resets, alerts and digests",
         "Implicit TLS is port 465; turn it off for STARTTLS on 587.",
         "\u201cBug reports to\u201d gets what people send from Report a bug."},
        {"applepush", SettingsHeading::header, "Apple Push (admin)", "instant alerts to the iPhone and Mac apps",
         "From developer.apple.com \u2192 Keys: create a key with Apple Push Notifications service (APNs) enabled",
         "hears alerts through the live stream and its background alert check."},
        {"tools", SettingsHeading::label, "Admin tools", "", "Storage holds the history floors and retention;",
         "Each is admin-only on the server too."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const SettingsSectionFrame* frame = findSettingsSectionFrame(QString::fromLatin1(c.key));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->heading, c.heading);
        EXPECT_STREQ(frame->title, c.title);
        EXPECT_STREQ(frame->note, c.note);
        const QString footer = QString::fromUtf8(frame->footer);
        EXPECT_TRUE(footer.startsWith(QString::fromUtf8(c.footerStart))) << footer.toStdString();
        EXPECT_TRUE(footer.endsWith(QString::fromUtf8(c.footerEnd))) << footer.toStdString();
    }
    EXPECT_EQ(peopleTitle(3), QString::fromUtf8("People (admin) \u00b7 3"));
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
