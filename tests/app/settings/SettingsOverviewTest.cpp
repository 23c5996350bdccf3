// The category tiles fill their row: at any width the rightmost tile ends
// where the overview ends, with no empty column after the last tile.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/settings/SettingsCategoryTile.h"
#include "app/settings/SettingsOverview.h"
#include "support/TestHome.h"

namespace qv::app::pages {
namespace {

TEST(SettingsOverviewTest, TheTilesReachTheRowsEnd) {
    qv::test::TestHome home;
    // The overview's width in a window of 800, 1000 and 1600 points and
    // wider, and one that holds exactly one tile.
    for (const int width : {520, 740, 1330, 2400, 200}) {
        for (const bool admin : {true, false}) {
            SCOPED_TRACE(testing::Message() << width << (admin ? " admin" : " member"));
            SettingsOverview overview(nullptr);
            overview.showCategories(admin, QStringLiteral("all"));
            overview.resize(width, 400);
            overview.show();
            QCoreApplication::processEvents();
            const auto tiles = overview.tiles();
            ASSERT_EQ(tiles.size(), admin ? 6u : 5u);
            int right = 0;
            for (SettingsCategoryTile* tile : tiles) {
                EXPECT_GE(tile->width(), SettingsCategoryTile::kMinimumWidth);
                right = std::max(right, tile->mapTo(&overview, QPoint(tile->width(), 0)).x());
            }
            EXPECT_EQ(right, overview.width());
        }
    }
}

}  // namespace
}  // namespace qv::app::pages
