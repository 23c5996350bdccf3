#include <gtest/gtest.h>

#include "app/shell/TeslaSetupBannerModel.h"

namespace qv::app::shell {
namespace tesla_setup_banner_model_test {

TeslaSetupCar car(const char* vin, std::optional<std::string> name, std::optional<bool> paired) {
    return {vin, std::move(name), paired};
}

Summary withSetup(TeslaSetup setup) {
    Summary summary;
    summary.tesla_setup = std::move(setup);
    return summary;
}

}  // namespace tesla_setup_banner_model_test

using namespace tesla_setup_banner_model_test;

TEST(TeslaSetupBannerModel, HiddenWhenNothingIsMissing) {
    EXPECT_FALSE(bannerLook(std::nullopt));
    EXPECT_FALSE(bannerLook(Summary{}));
    TeslaSetup ready;
    ready.state = "ready";
    EXPECT_FALSE(bannerLook(withSetup(ready)));
}

TEST(TeslaSetupBannerModel, StateTable) {
    const std::string keyTail =
        " \u00b7 Open the link on a phone with the Tesla app, follow its instructions, then check the key here.";
    struct Case {
        const char* name;
        TeslaSetup setup;
        const char* headline;
        std::string detail;
        BannerActions actions;
        const char* connectTitle;
        bool connectEnabled;
    };
    auto setup = [](std::string state, bool canConnect, std::optional<std::int64_t> account,
                    std::vector<TeslaSetupCar> cars, std::optional<std::string> keyUrl = std::nullopt) {
        TeslaSetup made;
        made.state = std::move(state);
        made.can_connect = canConnect;
        made.account_id = account;
        made.cars = std::move(cars);
        made.key_url = std::move(keyUrl);
        return made;
    };
    const Case cases[] = {
        {"connect", setup("connect", true, std::nullopt, {}), "Connect your Tesla",
         "Sign in securely at Tesla to add your cars, drives and charging.", BannerActions::connect, "Connect Tesla",
         true},
        // Any state the banner does not know is the connect state.
        {"unknown state, may not connect", setup("pending", false, std::nullopt, {}), "Connect your Tesla",
         "Ask your administrator to finish Tesla sign-in setup.", BannerActions::connect, "Connect Tesla", false},
        {"may not connect but the account exists", setup("nothing", false, 4, {}), "Connect your Tesla",
         "Ask your administrator to finish Tesla sign-in setup.", BannerActions::connect, "Connect Tesla", true},
        {"reconnect", setup("reconnect", false, 12, {}), "Reconnect your Tesla account",
         "Sign in at Tesla again to restore this connection.", BannerActions::connect, "Reconnect Tesla", true},
        {"discover", setup("discover", true, 1, {}), "Your Tesla account is connected",
         "Waiting for your cars. If none appear, reconnect and check the vehicles you allow in Tesla.",
         BannerActions::manage, "", false},
        {"key, one unpaired", setup("key", true, 1, {car("A", "Nova", true), car("B", std::nullopt, false)}),
         "Add your Tesla virtual key", "Nova, B" + keyTail, BannerActions::key, "", false},
        {"key, none unpaired", setup("key", true, 1, {car("A", "Nova", true), car("C", "Comet", std::nullopt)}),
         "Check your Tesla virtual key", "Nova, Comet" + keyTail, BannerActions::key, "", false},
        {"key, no cars", setup("key", true, 1, {}), "Check your Tesla virtual key", keyTail, BannerActions::key, "",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto look = bannerLook(withSetup(c.setup));
        ASSERT_TRUE(look);
        EXPECT_EQ(look->headline, c.headline);
        EXPECT_EQ(look->detail, c.detail);
        EXPECT_EQ(look->actions, c.actions);
        EXPECT_EQ(look->connectTitle, c.connectTitle);
        EXPECT_EQ(look->connectEnabled, c.connectEnabled);
    }
}

TEST(TeslaSetupBannerModel, KeyLinkAndSignInPath) {
    TeslaSetup setup;
    setup.state = "key";
    const std::pair<std::optional<std::string>, bool> links[] = {
        {"https://tesla.com/_ak/cars.example.com", true},
        {std::nullopt, false},
        {"not a link", false},
        {"file:///tmp/x", false},
    };
    for (const auto& [link, offered] : links) {
        setup.key_url = link;
        EXPECT_EQ(bannerLook(withSetup(setup))->keyLink.has_value(), offered) << link.value_or("(none)");
    }
    EXPECT_FALSE(bannerSignInPath(setup));
    setup.account_id = 12;
    EXPECT_EQ(bannerSignInPath(setup), "/auth/tesla/start?account=12");

    EXPECT_TRUE(keyStillMissing(withSetup(setup)));
    setup.state = "ready";
    EXPECT_FALSE(keyStillMissing(withSetup(setup)));
    EXPECT_FALSE(keyStillMissing(std::nullopt));
}

}  // namespace qv::app::shell
