#include <gtest/gtest.h>

#include "app/page/Page.h"
#include "app/shell/Router.h"

namespace qv::app::shell {
namespace {

// A page that keeps what it was handed.
class RecordingPage : public Page {
public:
    void accept(const PageRequest& request) override { taken.push_back(request); }
    std::vector<PageRequest> taken;
};

TEST(Router, StartsOnTheDashboard) {
    Router router;
    EXPECT_EQ(router.dest(), Dest::dashboard);
    EXPECT_EQ(router.moreDest(), MoreDest::settings);
    EXPECT_FALSE(router.showSearch());
    EXPECT_FALSE(router.requests().standing("data", PageRequestKind::query));
    EXPECT_FALSE(router.requests().standing("controls", PageRequestKind::command));
    EXPECT_FALSE(router.requests().standing("settings", PageRequestKind::settingsAnchor));
}

TEST(Router, GoRemembersMorePagesOnly) {
    Router router;
    int destChanges = 0;
    QObject::connect(&router, &Router::destChanged, [&] { ++destChanges; });
    router.go(Dest::diagnosis);
    EXPECT_EQ(router.moreDest(), MoreDest::diagnosis);
    router.go(Dest::map);
    EXPECT_EQ(router.dest(), Dest::map);
    EXPECT_EQ(router.moreDest(), MoreDest::diagnosis);
    router.go(Dest::map);  // already shown: nobody hears of it
    EXPECT_EQ(destChanges, 2);
    router.setDest(Dest::alerts);  // the standard sidebar's binding
    EXPECT_EQ(router.moreDest(), MoreDest::diagnosis);
}

TEST(Router, DestIdsAreExact) {
    for (Dest dest : kAllDests) EXPECT_EQ(destFromId(destId(dest)), dest);
    EXPECT_FALSE(destFromId("Alerts"));
    EXPECT_FALSE(destFromId(""));
    EXPECT_EQ(moreDestFromRawValue("automations"), MoreDest::automations);
    EXPECT_FALSE(moreDestFromRawValue("map"));
}

TEST(Router, DeepLinks) {
    struct Case {
        const char* url;
        bool handled;
        Dest dest;
    };
    const Case cases[] = {
        {"quorvel://go/alerts", true, Dest::alerts},
        {"other://go/charges", true, Dest::charges},  // the scheme is not looked at
        {"quorvel://go/Alerts", false, Dest::dashboard},
        {"quorvel://go", false, Dest::dashboard},
        {"quorvel://go/", false, Dest::dashboard},
        {"quorvel://Go/map", false, Dest::dashboard},
        {"quorvel://car/5YJ3E1EA7KF317000", false, Dest::dashboard},
        {"quorvel:go/map", false, Dest::dashboard},  // no host
        {"quorvel://field", false, Dest::dashboard},
    };
    for (const Case& c : cases) {
        Router router;
        EXPECT_EQ(router.handleURL(c.url), c.handled) << c.url;
        EXPECT_EQ(router.dest(), c.dest) << c.url;
    }
}

TEST(Router, SearchAndFieldLinks) {
    Router router;
    EXPECT_TRUE(router.handleURL("quorvel://search"));
    EXPECT_TRUE(router.showSearch());
    EXPECT_TRUE(router.handleURL("quorvel://search"));  // already open: still handled

    RecordingPage page;
    router.requests().attach("data", &page);
    EXPECT_TRUE(page.taken.empty());  // nothing handed yet

    // The data page takes the field as its search text; the same link again hands it again.
    const std::vector<PageRequest> once = {PageRequest::query("BatteryLevel")};
    EXPECT_TRUE(router.handleURL("quorvel://field/BatteryLevel"));
    EXPECT_EQ(router.dest(), Dest::data);
    EXPECT_EQ(router.moreDest(), MoreDest::data);
    EXPECT_EQ(page.taken, once);
    EXPECT_TRUE(router.handleURL("quorvel://field/BatteryLevel"));
    EXPECT_EQ(page.taken.size(), 2u);

    // A data page made later gets the field when it is made.
    RecordingPage later;
    router.requests().attach("data", &later);
    EXPECT_EQ(later.taken, once);
}

TEST(Router, HostAsWritten) {
    EXPECT_EQ(urlHostAsWritten("quorvel://Navigate?destination=x"), "Navigate");
    EXPECT_EQ(urlHostAsWritten("quorvel://user@car:80/VIN"), "car");
    EXPECT_EQ(urlHostAsWritten("quorvel:car/VIN"), "");
}

TEST(Router, PathComponents) {
    EXPECT_EQ(urlPathComponents(QUrl("quorvel://car/VIN")), QStringList({"/", "VIN"}));
    EXPECT_EQ(urlPathComponents(QUrl("quorvel://car/")), QStringList({"/"}));
    EXPECT_TRUE(urlPathComponents(QUrl("quorvel://car")).isEmpty());
    EXPECT_EQ(urlPathComponents(QUrl("quorvel://field/a%20b")), QStringList({"/", "a b"}));
}

}  // namespace
}  // namespace qv::app::shell
