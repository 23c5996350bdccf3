// The drives to choose a route from read in one order, newest first, even
// where a merged trip hands its legs oldest first, with a hairline across
// the list between each two rows.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/design/DetailPage.h"
#include "app/shared/DriveChoiceOrder.h"
#include "app/shared/DriveChoiceRow.h"
#include "app/shared/DriveChoicesList.h"

namespace qv::app {
namespace {

Drive drive(std::int64_t id, std::optional<double> startMinute) {
    Drive d;
    d.id = id;
    if (startMinute) d.started_at = 1'700'000'000'000.0 + *startMinute * 60'000;
    return d;
}

std::vector<std::int64_t> ids(const std::vector<Drive>& drives) {
    std::vector<std::int64_t> out;
    for (const Drive& d : drives) out.push_back(d.id);
    return out;
}

TEST(DriveChoiceOrderTest, NewestFirst) {
    struct Case {
        const char* why;
        std::vector<Drive> given;
        std::vector<std::int64_t> shown;
    };
    const Case cases[] = {
        // A single drive, then a trip's three legs in leg order, then an older drive.
        {"a merged trip between single drives",
         {drive(9, 300), drive(4, 100), drive(5, 150), drive(6, 200), drive(1, 10)},
         {9, 6, 5, 4, 1}},
        {"already newest first", {drive(3, 30), drive(2, 20), drive(1, 10)}, {3, 2, 1}},
        {"no start goes last, equal starts keep their order",
         {drive(7, std::nullopt), drive(1, 10), drive(2, 10), drive(8, std::nullopt)},
         {1, 2, 7, 8}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ids(driveChoiceOrder(c.given)), c.shown);
    }
}

TEST(DriveChoicesListTest, RowsNewestFirstWithAHairlineBetween) {
    std::vector<std::int64_t> chosen;
    DriveChoicesList list({drive(4, 100), drive(5, 150), drive(9, 300)}, fields::UnitPreferences{},
                          [&chosen](std::int64_t id) { chosen.push_back(id); });
    list.resize(400, 600);
    list.show();
    QCoreApplication::processEvents();
    const auto& rows = list.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->objectName(), QStringLiteral("period-drive-9"));
    EXPECT_EQ(rows[2]->objectName(), QStringLiteral("period-drive-4"));

    const auto rules = list.findChildren<design::QVRule*>();
    ASSERT_EQ(rules.size(), 2u);
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const int gapTop = rows[i]->geometry().bottom() + 1;
        const int gapBottom = rows[i + 1]->geometry().top();
        const bool ruled = std::any_of(rules.begin(), rules.end(), [&](design::QVRule* rule) {
            const QRect at = rule->geometry();
            return at.top() >= gapTop && at.bottom() < gapBottom && at.height() == 1 && at.width() == list.width();
        });
        EXPECT_TRUE(ruled) << "a hairline across the list between the rows";
    }

    rows[1]->click();
    EXPECT_EQ(chosen, std::vector<std::int64_t>{5});
}

}  // namespace
}  // namespace qv::app
