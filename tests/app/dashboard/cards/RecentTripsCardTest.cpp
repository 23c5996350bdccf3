// The recent trips card: a row opens its own drive's or trip's sheet over
// the dashboard, not the drives page; the header's link still leads there.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPointer>

#include "../../drives/DriveTestSupport.h"
#include "app/dashboard/cards/RecentTripsCard.h"
#include "app/drives/DriveSheets.h"
#include "app/drives/DrivesPage.h"
#include "app/model/AppModel.h"
#include "app/page/PageRegistry.h"
#include "app/support/EventLoop.h"
#include "support/TestHome.h"

namespace qv::app::pages {
namespace {

using qv::app::testing::leg;

TEST(RecentTripsCard, ARowOpensItsOwnSheet) {
    qv::test::TestHome home;
    PageRegistry registry;
    registerDrivesPage(registry);  // the area that owns the sheets
    AppModel model;
    SideData side;
    // Newest first, as the side data lists them: a lone drive, then a trip of two legs.
    side.drives = {leg(3, 120), leg(2, 40, 77.0), leg(1, 0, 77.0)};
    side.drives[0].start_place = "Home";
    std::vector<QString> pagesOpened;
    const DashCardContext context{model, side, false, {}, [&](const QString& page) { pagesOpened.push_back(page); }};

    QWidget window;
    window.resize(900, 800);
    auto* card = new RecentTripsCard(&window);
    card->refresh(context);
    window.show();
    const auto items = recentTripItems(side.drives);
    ASSERT_EQ(items.size(), 2u);
    ASSERT_EQ(card->rows().size(), 2u);

    struct Case {
        const char* what;
        std::size_t row;
        bool trip;
    };
    for (const Case c : {Case{"a lone drive", 0, false}, Case{"a trip", 1, true}}) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(std::holds_alternative<Trip>(items[c.row]), c.trip);
        auto* row = card->findChild<QAbstractButton*>(QStringLiteral("trips-row-%1").arg(c.row));
        ASSERT_NE(row, nullptr);
        row->click();
        QPointer<QWidget> shown;
        if (c.trip) {
            auto* sheet = window.findChild<TripSheet*>();
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->findChild<QAbstractButton*>(QStringLiteral("trip-rename")), nullptr)
                << "no editing from the dashboard";
            EXPECT_EQ(window.findChild<DriveSheet*>(), nullptr);
            shown = sheet;
        } else {
            auto* sheet = window.findChild<DriveSheet*>();
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(window.findChild<TripSheet*>(), nullptr);
            shown = sheet;
        }
        EXPECT_TRUE(shown->isVisible());
        // Gone before the next row opens its own.
        delete shown->parentWidget();
        ASSERT_TRUE(shown.isNull());
    }
    EXPECT_TRUE(pagesOpened.empty()) << "a row does not lead to the drives page";
}

}  // namespace
}  // namespace qv::app::pages
