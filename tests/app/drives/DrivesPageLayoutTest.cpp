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

namespace qv::app::test {
namespace {

std::vector<Drive> longNamedDrives(int count) {
    std::vector<Drive> drives;
    for (int i = 0; i < count; ++i) {
        Drive d;
        d.id = i + 1;
        d.vin = "V";
        d.started_at = 1.7e12 - i * 3.6e6;
        d.ended_at = *d.started_at + 1.2e6;
        d.distance = 12;
        d.start_place = "Potsdamer Platz, a place with a very long name indeed";
        d.end_place = "Wannsee Strandbad Nord, Parkplatz am Ufer";
        d.avg_pack_temp = 24;
        drives.push_back(d);
    }
    return drives;
}

TEST(DrivesPageLayout, ALongListAsksNoMoreHeightThanItsRowsNeed) {
    struct Case {
        int width;
        int drives;
    };
    // 130 entries fill the first cap of 120 rows; at 800 the titles wrap.
    const Case cases[] = {{800, 130}, {800, 6}, {1000, 130}, {1600, 130}};
    for (const Case& c : cases) {
        AppModel model;
        PageRegistry registry;
        PageRequests requests{registry};
        CarCommandService commands{model};
        PageContext context{model, requests, commands};
        pages::DrivesPage page(context);
        page.resize(c.width, 600);
        page.present(longNamedDrives(c.drives));
        page.show();
        qv::test::waitUntil([] { return false; }, 50);
        const auto* content = page.findChild<QScrollArea*>()->widget();
        const int width = content->width();
        EXPECT_LE(content->minimumSizeHint().height(), content->heightForWidth(width))
            << c.width << " wide, " << c.drives << " drives";
    }
}

}  // namespace
}  // namespace qv::app::test
