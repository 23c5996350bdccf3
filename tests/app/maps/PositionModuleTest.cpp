// The computer's position through the module opened on first use: the fleet
// map's locator and the intro's location card open it only when a position
// is asked for, take its fixes and refusals, and tell the member when it is
// missing.

#include <gtest/gtest.h>

#include "app/intro/IntroLocation.h"
#include "app/intro/IntroPermissionCard.h"
#include "app/intro/IntroPermissions.h"
#include "app/intro/IntroPill.h"
#include "app/maps/Locator.h"
#include "app/model/PositionBackend.h"

namespace qv::app::pages {
namespace position_module_test {

class FakeFeed : public PositionFeed {
public:
    std::vector<std::string>* log;
    explicit FakeFeed(std::vector<std::string>* l) : log(l) {}
    void startUpdates() override { log->push_back("start"); }
    void stopUpdates() override { log->push_back("stop"); }
    void requestUpdate(int timeoutMs) override { log->push_back("one in " + std::to_string(timeoutMs)); }
};

const QString kMissing = QStringLiteral("Your position can\u2019t be found here: its part of Quorvel is missing.");

// Opens a fake feed (kept in `feed`), or none: the platform without a source
// or the module missing.
struct Opening {
    enum class Kind { feed, noSource, missing } kind = Kind::feed;
    std::vector<std::string> log;
    FakeFeed* feed = nullptr;
    int opened = 0;
    std::function<PositionOpening()> open() {
        return [this] {
            ++opened;
            PositionOpening opening;
            if (kind == Kind::missing) opening.missing = kMissing;
            if (kind == Kind::feed) {
                auto made = std::make_unique<FakeFeed>(&log);
                feed = made.get();
                opening.feed = std::move(made);
            }
            return opening;
        };
    }
};

TEST(PositionModule, TheBuiltModuleOpens) {
    // The test machine may have no position source: then no feed, but nothing missing.
    const PositionOpening opening = openPositionFeed();
    EXPECT_TRUE(opening.missing.isEmpty()) << opening.missing.toStdString();
}

TEST(PositionModule, TheMapOpensTheFeedWhenItFirstAsksAndTakesItsFixesAndRefusal) {
    Opening opening;
    Locator locator(makePlatformLocatorSource(nullptr, opening.open()));
    EXPECT_TRUE(locator.absenceText().isEmpty());
    EXPECT_EQ(opening.opened, 0);  // the page is made; nothing is opened yet

    locator.start();
    EXPECT_EQ(opening.opened, 1);
    ASSERT_NE(opening.feed, nullptr);
    EXPECT_EQ(opening.log, std::vector<std::string>{"start"});
    opening.feed->positionUpdated({48.5, 2.25, 3.0, 90.0});
    ASSERT_TRUE(locator.coordinate());
    EXPECT_DOUBLE_EQ(locator.coordinate()->latitude, 48.5);
    EXPECT_EQ(locator.heading(), std::optional<double>(90.0));
    opening.feed->errorOccurred(PositionError::timeout);  // not a refusal
    EXPECT_FALSE(locator.denied());
    opening.feed->errorOccurred(PositionError::access);
    EXPECT_TRUE(locator.denied());
    EXPECT_EQ(opening.opened, 1);
}

TEST(PositionModule, TheMapSaysWhyItShowsNoPosition) {
    struct Case {
        Opening::Kind kind;
        QString text;
    };
    const Case cases[] = {
        {Opening::Kind::noSource,
         QStringLiteral("No position source is available on this computer \u2014 the map shows your cars only.")},
        {Opening::Kind::missing, kMissing + QStringLiteral(" The map shows your cars only.")},
    };
    for (const Case& c : cases) {
        Opening opening;
        opening.kind = c.kind;
        Locator locator(makePlatformLocatorSource(nullptr, opening.open()));
        locator.start();
        EXPECT_TRUE(locator.unavailable());
        EXPECT_EQ(locator.absenceText(), c.text);
        EXPECT_EQ(opening.opened, 1);  // tried once
    }
}

TEST(PositionModule, TheIntroCardAsksThroughTheFeedAndShowsAMissingModule) {
    Opening present;
    IntroLocationPermission permission(makePlatformLocationSource(present.open()));
    EXPECT_EQ(permission.status(), LocationStatus::notDetermined);
    EXPECT_EQ(present.opened, 0);
    permission.enable();
    ASSERT_NE(present.feed, nullptr);
    EXPECT_EQ(present.log, std::vector<std::string>{"one in 30000"});
    present.feed->errorOccurred(PositionError::access);
    EXPECT_EQ(permission.status(), LocationStatus::denied);
    EXPECT_TRUE(permission.problem().isEmpty());

    Opening missing;
    missing.kind = Opening::Kind::missing;
    IntroPermissionSources sources;
    sources.notificationWord = [] { return QStringLiteral("default"); };
    sources.registerPush = [] {};
    sources.location = makePlatformLocationSource(missing.open());
    IntroPermissions page(std::move(sources));
    EXPECT_FALSE(page.locationCard()->showsNote());
    page.locationCard()->button()->click();
    EXPECT_TRUE(page.locationCard()->showsNote());
    EXPECT_EQ(page.locationCard()->noteText(), kMissing);
}

}  // namespace position_module_test
}  // namespace qv::app::pages
