// A drive in the list to choose a route from: its three lines, a click that
// chooses it, and a height that grows as the sheet narrows.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include "app/shared/DriveChoiceRow.h"

namespace qv::app {
namespace {

TEST(DriveChoiceRow, ThreeLinesAndAClickThatChooses) {
    Drive drive;
    drive.id = 42;
    drive.start_place = "Home";
    drive.end_addr = "Bahnhofstraße 1, a rather long address that has to wrap somewhere";
    drive.started_at = 1'700'000'000'000.0;
    drive.ended_at = drive.started_at.value() + 22 * 60'000;
    drive.distance = 7.7;
    drive.soc_start = 80;
    drive.soc_end = 62;
    fields::UnitPreferences units;
    DriveChoiceRow row(drive, units);
    EXPECT_EQ(row.objectName(), QStringLiteral("period-drive-42"));
    EXPECT_TRUE(row.title().startsWith(QStringLiteral("Home \u2192 Bahnhofstra")));
    EXPECT_FALSE(row.date().isEmpty());
    EXPECT_TRUE(row.facts().contains(QStringLiteral("22 min")));
    EXPECT_TRUE(row.facts().contains(QStringLiteral("80% \u2192 62%")));
    EXPECT_GT(row.heightForWidth(260), row.heightForWidth(900)) << "the long title wraps in a narrow sheet";

    // Nothing known but the id: the names stand in and the date is a dash.
    Drive bare;
    bare.id = 7;
    const DriveChoiceRow plain(bare, units);
    EXPECT_EQ(plain.title(), QStringLiteral("Start \u2192 Finish"));

    row.resize(400, row.heightForWidth(400));
    int clicks = 0;
    QObject::connect(&row, &QAbstractButton::clicked, [&] { ++clicks; });
    const QPointF centre = row.rect().center();
    for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, centre, row.mapToGlobal(centre), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&row, &event);
    }
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace qv::app
