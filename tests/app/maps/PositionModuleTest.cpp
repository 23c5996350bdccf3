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
#include "app/support/EventLoop.h"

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

// While an ask waits the location card says so; whatever ends it, the card
// then shows a position, or says why there is none beside its button.
TEST(PositionModule, TheIntroCardWaitsForTheAnswerAndSaysWhyThereIsNoPosition) {
    const QString noAnswer =
        QStringLiteral("No location service answered. Try again, or continue without it \u2014 it is optional.");
    const QString noService = QStringLiteral("No location service is available on this computer.");
    struct Case {
        const char* what;
        Opening::Kind kind;
        std::optional<PositionError> error;  // the feed's answer; none: a position
        QString button;                      // empty: the note stands in its place
        QString note;                        // empty: none shown
    };
    const Case cases[] = {
        {"a position", Opening::Kind::feed, std::nullopt, QStringLiteral("Enabled"), {}},
        {"no answer in time", Opening::Kind::feed, PositionError::timeout, QStringLiteral("Enable"), noAnswer},
        {"the member refused",
         Opening::Kind::feed,
         PositionError::access,
         {},
         QStringLiteral("Not enabled. You can change access in system settings.")},
        {"the service went", Opening::Kind::feed, PositionError::closed, {}, noService},
        {"no service at all", Opening::Kind::noSource, std::nullopt, {}, noService},
        {"the module missing", Opening::Kind::missing, std::nullopt, {}, kMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Opening opening;
        opening.kind = c.kind;
        IntroPermissionSources sources;
        sources.location = makePlatformLocationSource(opening.open());
        IntroPermissions page(std::move(sources));
        IntroPermissionCard* card = page.locationCard();
        card->button()->click();
        if (opening.feed) {
            EXPECT_EQ(card->button()->text(), QString::fromUtf8("Waiting\u2026"));
            EXPECT_FALSE(card->button()->isEnabled());
            EXPECT_FALSE(card->showsNote());
            if (c.error)
                opening.feed->errorOccurred(*c.error);
            else
                opening.feed->positionUpdated({48.5, 2.25, {}, {}});
        }
        EXPECT_EQ(card->button()->isHidden() ? QString() : card->button()->text(), c.button);
        EXPECT_EQ(card->showsNote() ? card->noteText() : QString(), c.note);
    }
}

// The machine the tests run on has no location service: the real module's
// ask ends without a position, and the card says why.
TEST(PositionModule, WithoutALocationServiceTheIntroCardSaysWhy) {
    // Above the platform's shortest wait, which it refuses at once.
    constexpr int kShortAskMs = 1500;
    IntroPermissionSources sources;
    sources.location = makePlatformLocationSource(openPositionFeed, kShortAskMs);
    IntroPermissions page(std::move(sources));
    IntroPermissionCard* card = page.locationCard();
    card->button()->click();
    if (page.location().asking()) {
        EXPECT_EQ(card->button()->text(), QString::fromUtf8("Waiting\u2026"));
    }
    ASSERT_TRUE(qv::test::waitUntil([&] { return !page.location().asking(); }, 20000));
    if (page.location().status() == LocationStatus::authorizedAlways) GTEST_SKIP() << "this machine knows its place";
    EXPECT_TRUE(card->showsNote());
    EXPECT_FALSE(card->noteText().isEmpty());
    EXPECT_NE(card->button()->text(), QString::fromUtf8("Waiting\u2026"));
}

}  // namespace position_module_test
}  // namespace qv::app::pages
