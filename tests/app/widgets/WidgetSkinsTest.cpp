#include <gtest/gtest.h>

#include "app/design/WidgetSkins.h"
#include "app/services/widgets/CommandFeedback.h"
#include "core/net/APIError.h"
#include "support/TestHome.h"

namespace widget_skins_test {

using qv::design::Appearance;
using qv::design::Scheme;
using qv::design::WidgetSkin;

TEST(WidgetSkins, ThemeResolution) {
    struct Case {
        const char* option;
        Scheme system;
        Appearance app;
        const char* name;
        bool dark;
        bool forces;
    };
    const Case cases[] = {
        {"auto", Scheme::Dark, Appearance::Light, "auto", true, false},
        {"auto", Scheme::Light, Appearance::Dark, "auto", false, false},
        {"app", Scheme::Light, Appearance::Auto, "auto", false, false},
        {"app", Scheme::Light, Appearance::Space, "space", true, true},
        {"app", Scheme::Dark, Appearance::Art, "art", false, true},
        {"light", Scheme::Dark, Appearance::Space, "light", false, true},
        {"dark", Scheme::Light, Appearance::Space, "dark", true, true},
        {"space", Scheme::Light, Appearance::Light, "space", true, true},
        {"bogus", Scheme::Light, Appearance::Space, "auto", false, false},
    };
    for (const Case& c : cases) {
        const WidgetSkin skin = WidgetSkin::resolve(c.option, c.system, c.app);
        EXPECT_EQ(skin.name, c.name) << c.option;
        EXPECT_EQ(skin.dark, c.dark) << c.option;
        EXPECT_EQ(skin.forcesScheme, c.forces) << c.option;
    }
    // The light and dark skins are the two halves of the automatic one.
    WidgetSkin light = WidgetSkin::named("light");
    WidgetSkin automatic = WidgetSkin::automatic(Scheme::Light);
    automatic.name = light.name;
    automatic.forcesScheme = light.forcesScheme;
    EXPECT_EQ(automatic, light);
    EXPECT_EQ(WidgetSkin::named("anything").name, "light");
    EXPECT_EQ(WidgetSkin::named("space").paper, QColor("#101b2f"));
    EXPECT_NEAR(WidgetSkin::named("space").hairline.alphaF(), 0.16, 0.01);
    EXPECT_EQ(WidgetSkin::named("art").good, WidgetSkin::named("light").good);
}

TEST(WidgetSkins, ScaleClamp) {
    EXPECT_DOUBLE_EQ(qv::design::widgetScale(200, 138), 1);
    EXPECT_DOUBLE_EQ(qv::design::widgetScale(90, 138), 0.76);
    EXPECT_DOUBLE_EQ(qv::design::widgetScale(100, 138), 0.76);
    EXPECT_DOUBLE_EQ(qv::design::widgetScale(300, 350), 300.0 / 350);
}

// The command of a tile, as the widget program runs it.
TEST(WidgetCommand, FeedbackRecordsAndReloads) {
    using namespace qv::app::widgets;
    qv::test::TestHome home;
    double now = 1'797'595'200;
    std::vector<std::string> seen;  // what the store held at each step
    int reloads = 0;
    bool signedIn = false;
    bool refuse = false;
    CommandRun run{
        .signedIn = [&] { return signedIn; },
        .send =
            [&](const std::string&, const std::string&, const std::map<std::string, qv::JSONValue>& body) {
                seen.push_back(storedFeedback()->pending ? "pending" : "?");
                EXPECT_EQ(body.at("on"), qv::JSONValue::boolean(true));
                // A 2xx answer with "ok": false arrives here as the server's refusal.
                if (refuse) throw qv::APIError::http(200, "vehicle asleep");
            },
        .afterSuccess = [&](const std::string&) { throw std::runtime_error("latest failed"); },
        .reload = [&] { ++reloads; },
        .now = [&] { return now; },
    };
    const std::string vin = "5YJ3E1EA7KF000001";
    performCarCommand(vin, "set_sentry_mode", "on", run);
    EXPECT_EQ(storedFeedback()->message, "Sign in to Quorvel");
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(seen.empty());

    signedIn = true;
    performCarCommand("", "set_sentry_mode", "on", run);
    EXPECT_EQ(reloads, 1);

    performCarCommand(vin, "set_sentry_mode", "on", run);
    auto feedback = storedFeedback();
    EXPECT_EQ(seen, std::vector<std::string>{"pending"});
    EXPECT_TRUE(feedback->ok);
    EXPECT_EQ(feedback->expected, (std::map<std::string, bool>{{"sentry", true}}));
    EXPECT_EQ(feedbackText(*feedback), "Sentry on");
    EXPECT_EQ(reloads, 2);
    EXPECT_TRUE(currentFeedback(now + 59.9));
    EXPECT_FALSE(currentFeedback(now + 60));

    refuse = true;
    performCarCommand(vin, "set_sentry_mode", "on", run);
    feedback = storedFeedback();
    EXPECT_FALSE(feedback->ok);
    EXPECT_FALSE(feedback->expected);
    EXPECT_EQ(feedback->message, "Car asleep — try again");
    ControlState state;
    EXPECT_EQ(applyExpectedStates(state, vin, feedback, now), state);
}

}  // namespace widget_skins_test
