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

}  // namespace
}  // namespace qv::app::pages
