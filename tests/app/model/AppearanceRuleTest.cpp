// The member's appearance against the server's theme: a choice made here
// stands through refreshes, failed saves, the demo and a restart until the
// server shows it back; after that a theme chosen elsewhere is taken over.

#include <fstream>
#include <sstream>

#include "app/design/Appearance.h"
#include "app/model/ModelFixture.h"
#include "core/net/SessionCalls.h"
#include "core/store/PreferenceKeys.h"
#include "core/store/Preferences.h"

namespace qv::app::test {
namespace {

class AppearanceRuleTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        before_ = design::AppearancePreference::instance().text().toStdString();
    }
    void TearDown() override {
        design::AppearancePreference::instance().set(before_);  // the preference outlives this test
        ModelFixture::TearDown();
    }

    // The server's summary with another theme in its settings.
    void serverTheme(const std::string& theme, bool demo = false) {
        std::ifstream file(std::string(QUORVEL_FIXTURES) + "/server/summary.json");
        std::stringstream text;
        text << file.rdbuf();
        Json summary = Json::parse(text.str());
        summary["settings"]["theme"] = theme;
        if (demo) summary["settings"]["user"] = Json{{"email", "demo@quorvel.test"}, {"demo", true}};
        answer("/api/app/summary", summary.dump());
    }
    int themeSaves() const {
        int count = 0;
        for (const auto& entry : server_.requests())
            if (entry["method"] == "POST" && entry["path"] == "/api/app/settings") ++count;
        return count;
    }
    static design::Appearance shown() { return design::AppearancePreference::instance().value(); }
    bool saveSettled() {
        return qv::test::waitUntil([&] { return !model_->themeSaveRunning(); }, 5000);
    }

    std::string before_;
};

TEST_F(AppearanceRuleTest, TheChoiceStandsThroughRefreshesUntilTheServerShowsItBack) {
    signIn();
    serverTheme("dark");
    refreshAndWait();
    ASSERT_EQ(shown(), design::Appearance::Dark);  // nothing chosen here yet: the server's theme

    model_->applyAppearance("art");
    ASSERT_TRUE(saveSettled());
    EXPECT_EQ(themeSaves(), 1);
    // The local server keeps no settings, as a server that lost the save would:
    // the refresh still says "dark" and the choice stays; the save goes again.
    refreshAndWait();
    EXPECT_EQ(shown(), design::Appearance::Art);
    ASSERT_TRUE(saveSettled());
    EXPECT_EQ(themeSaves(), 2);

    serverTheme("art");  // the server now has it
    refreshAndWait();
    EXPECT_EQ(shown(), design::Appearance::Art);
    EXPECT_FALSE(prefs::get(prefs::appearanceAwaitingServer));

    serverTheme("light");  // chosen on another device afterwards
    refreshAndWait();
    EXPECT_EQ(shown(), design::Appearance::Light);
    EXPECT_EQ(themeSaves(), 2);
}

TEST_F(AppearanceRuleTest, AFailedSaveOrTheDemoKeepsTheChoice) {
    struct Case {
        const char* name;
        bool demo;
    };
    for (const Case& c : {Case{"failed save", false}, Case{"demo", true}}) {
        SCOPED_TRACE(c.name);
        server_.clearFaults();
        design::AppearancePreference::instance().set("space");
        prefs::remove(prefs::appearanceAwaitingServer);
        if (c.demo) {
            ASSERT_TRUE(startDemoSession(API::main(), *Url::parse(server_.url())));
        } else {
            signIn();
            answer("/api/app/settings", R"({"error":"internal"})", 500);
        }
        serverTheme("dark", c.demo);
        refreshAndWait();
        ASSERT_EQ(model_->isDemo(), c.demo);
        model_->applyAppearance("light");
        ASSERT_TRUE(saveSettled());
        refreshAndWait();
        refreshAndWait();
        EXPECT_EQ(shown(), design::Appearance::Light);
        if (c.demo) {  // the demo is read-only on the server
            EXPECT_EQ(themeSaves(), 0);
        }
        server_.clearRequests();
    }
}

TEST_F(AppearanceRuleTest, TheChoiceOutlivesARestartAndASignIn) {
    signIn();
    serverTheme("dark");
    refreshAndWait();
    answer("/api/app/settings", R"({"error":"internal"})", 500);
    model_->applyAppearance("art");
    ASSERT_TRUE(saveSettled());

    // The application closes before the server has the choice; the next one
    // signs in again and loads the server's older theme.
    model_ = std::make_unique<AppModel>();
    signIn();
    refreshAndWait();
    EXPECT_EQ(shown(), design::Appearance::Art);
}

TEST_F(AppearanceRuleTest, AnUnknownServerThemeChangesNothing) {
    signIn();
    design::AppearancePreference::instance().set("dark");
    serverTheme("sepia");
    refreshAndWait();
    EXPECT_EQ(shown(), design::Appearance::Dark);
}

}  // namespace
}  // namespace qv::app::test
