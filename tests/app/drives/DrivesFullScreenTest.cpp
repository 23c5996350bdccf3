// The "Driving now" card of the drives page asks the window for the driving
// view by its page id, as the dashboard's live strip does.

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "app/drives/DrivesPage.h"
#include "app/mapview/LiveDriveCard.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/services/CarCommandService.h"
#include "app/support/EventLoop.h"
#include "core/json/Json.h"
#include "core/model/Record.h"
#include "support/TestHome.h"

namespace qv::app::pages {
namespace {

TEST(DrivesFullScreenTest, TheLiveCardOpensTheDrivingView) {
    test::TestHome home;
    AppModel model;
    PageRegistry registry;
    PageRequests requests{registry};
    CarCommandService commands(model);
    std::vector<QString> opened;
    PageContext context{model, requests, commands, {}, [&opened](const QString& id) { opened.push_back(id); }};
    DrivesPage page(context);
    page.resize(900, 700);
    model.setDriving(fromJson<DrivingInfo>(parseJson(R"({"driving":true,"speed":31,"soc":64})")));
    auto* card = page.findChild<design::LiveDriveCard*>();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->fullScreenButton(), nullptr);
    card->fullScreenButton()->click();
    EXPECT_EQ(opened, std::vector<QString>{QStringLiteral("drive")});
}

// The button moves between beside and below the tiles as the page narrows.
TEST(DrivesFullScreenTest, TheButtonFollowsTheWidthOnAShownPage) {
    test::TestHome home;
    AppModel model;
    PageRegistry registry;
    PageRequests requests{registry};
    CarCommandService commands(model);
    PageContext context{model, requests, commands};
    DrivesPage page(context);
    page.resize(1200, 700);
    page.show();
    model.setDriving(fromJson<DrivingInfo>(parseJson(R"({"driving":true,"speed":31,"soc":64})")));
    for (const int width : {1200, 500, 900, 360, 1200}) {
        page.resize(width, 700);
        qv::test::settle(30);
        model.setDriving(fromJson<DrivingInfo>(parseJson(R"({"driving":true,"speed":32,"soc":64,"usedKwh":2})")));
        qv::test::settle(30);
    }
    auto* card = page.findChild<design::LiveDriveCard*>();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->fullScreenButton()->isVisible());
}

}  // namespace
}  // namespace qv::app::pages
