// The drives page's list laid out in a window: a long list never asks for
// more height than its rows need at the window's width. A list whose least
// height is larger than that is squeezed by its scroll area until the rows
// overlap.

#include <gtest/gtest.h>

#include <QScrollArea>

#include "app/drives/DrivesPage.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/page/PageRegistry.h"
#include "app/page/PageRequests.h"
#include "app/services/CarCommandService.h"
#include "app/support/EventLoop.h"
#include "core/json/Json.h"
#include "core/model/Driving.h"
#include "core/model/Record.h"

namespace qv::app::test {
namespace {

std::vector<Drive> longNamedDrives(int count,
                                   const std::string& from = "Potsdamer Platz, a place with a very long name indeed",
                                   const std::string& to = "Wannsee Strandbad Nord, Parkplatz am Ufer") {
    std::vector<Drive> drives;
    for (int i = 0; i < count; ++i) {
        Drive d;
        d.id = i + 1;
        d.vin = "V";
        d.started_at = 1.7e12 - i * 3.6e6;
        d.ended_at = *d.started_at + 1.2e6;
        d.distance = 12;
        d.start_place = from;
        d.end_place = to;
        d.avg_pack_temp = 24;
        drives.push_back(d);
    }
    return drives;
}

// The page with what it needs around it.
struct PageAtWidth {
    explicit PageAtWidth(int width) { page.resize(width, 600); }
    AppModel model;
    PageRegistry registry;
    PageRequests requests{registry};
    CarCommandService commands{model};
    PageContext context{model, requests, commands};
    pages::DrivesPage page{context};

    // Shown and laid out: the scroll area's content.
    const QWidget* shownContent(std::vector<Drive> drives) {
        page.present(std::move(drives));
        page.show();
        qv::test::waitUntil([] { return false; }, 50);
        return page.findChild<QScrollArea*>()->widget();
    }
};

TEST(DrivesPageLayout, ALongListAsksNoMoreHeightThanItsRowsNeed) {
    struct Case {
        int width;
        int drives;
    };
    // 130 entries fill the first cap of 120 rows; at 800 the titles wrap.
    const Case cases[] = {{800, 130}, {800, 6}, {1000, 130}, {1600, 130}};
    for (const Case& c : cases) {
        PageAtWidth shown(c.width);
        const auto* content = shown.shownContent(longNamedDrives(c.drives));
        const int width = content->width();
        EXPECT_LE(content->minimumSizeHint().height(), content->heightForWidth(width))
            << c.width << " wide, " << c.drives << " drives";
    }
}

// Short titles under a longer line, and a drive in progress with its arrival
// line: neither may leave blank room under the page's last card.
TEST(DrivesPageLayout, ShortTitlesAndTheLiveCardAskNoMoreHeightThanShown) {
    for (const int width : {800, 1000, 1600}) {
        PageAtWidth shown(width);
        shown.model.setDriving(fromJson<DrivingInfo>(
            parseJson(R"({"driving":true,"speed":50,"soc":71,"destination":{"name":"Alexanderplatz","minutes":14,)"
                      R"("distance":6.8,"trafficDelay":3,"arrivalPct":68,"drainPct":3}})")));
        const auto* content = shown.shownContent(longNamedDrives(30, "Home", "Work"));
        EXPECT_LE(content->minimumSizeHint().height(), content->heightForWidth(content->width())) << width << " wide";
    }
}

}  // namespace
}  // namespace qv::app::test
