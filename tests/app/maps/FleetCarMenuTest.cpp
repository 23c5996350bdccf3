// The fleet map's cars menu as a plain list: rows of 34 with 2 between them,
// a click taken only by the row it began and ended on, and a long list that
// scrolls to its last row and no further.

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QWheelEvent>

#include "app/maps/FleetCarMenu.h"

namespace qv::app::pages {
namespace {

std::vector<Vehicle> cars(int count) {
    std::vector<Vehicle> list;
    for (int i = 0; i < count; ++i) {
        Vehicle v;
        v.vin = "VIN" + std::to_string(i);
        v.name.wrappedValue = "Car " + std::to_string(i);
        list.push_back(v);
    }
    return list;
}

void click(QWidget& widget, QPointF press, QPointF release) {
    QMouseEvent down(QEvent::MouseButtonPress, press, widget.mapToGlobal(press), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, release, widget.mapToGlobal(release), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &up);
}

TEST(FleetCarMenu, RowsStandApartAndOnlyARowTakesItsClick) {
    std::vector<std::string> written;
    FleetCarMenu menu(cars(3), "", [&](const std::string& text) { written.push_back(text); });
    EXPECT_EQ(menu.height(), 4 * 36 + 12);
    EXPECT_EQ(menu.rowRect(0).height(), 34);
    EXPECT_EQ(menu.rowRect(1).top() - menu.rowRect(0).top(), 36);
    EXPECT_LE(menu.rowRect(3).bottom(), menu.height() - 6) << "the last row ends within the padding";
    const QPointF gap(menu.width() / 2.0, menu.rowRect(1).bottom() + 1);
    EXPECT_EQ(menu.rowAt(gap), -1);

    click(menu, gap, gap);
    EXPECT_TRUE(written.empty()) << "a click between rows is nobody's";
    const QPointF second = menu.rowRect(2).center();
    click(menu, menu.rowRect(1).center(), second);
    EXPECT_TRUE(written.empty()) << "a press on one row and a release on another";
    click(menu, second, second);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_FALSE(menu.rowChecked(2));
    EXPECT_EQ(menu.scrollRange(), 0);
}

TEST(FleetCarMenu, ALongListScrollsToItsLastRowAndNoFurther) {
    FleetCarMenu menu(cars(12), "", {});
    EXPECT_EQ(menu.height(), FleetCarMenu::kMaxHeight);
    ASSERT_GT(menu.scrollRange(), 0);
    for (int turn = 0; turn < 40; ++turn) {
        QWheelEvent wheel(QPointF(10, 10), menu.mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&menu, &wheel);
    }
    EXPECT_EQ(menu.scroll(), menu.scrollRange());
    EXPECT_EQ(menu.rowRect(12).bottom(), menu.height() - 6) << "the last row shows whole, above the padding";
}

}  // namespace
}  // namespace qv::app::pages
