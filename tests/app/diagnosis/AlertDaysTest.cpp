// The alert strip's thirty local days, across a clock change.

#include <gtest/gtest.h>

#include <QDateTime>

#include "DiagnosisTestSupport.h"
#include "app/diagnosis/AlertDays.h"

namespace qv::app::pages {
namespace {

using design::QVTone;

const QTimeZone kBerlin("Europe/Berlin");

double localMs(int year, int month, int day, int hour, int minute = 0) {
    return double(QDateTime(QDate(year, month, day), QTime(hour, minute), kBerlin).toMSecsSinceEpoch());
}

AppEvent at(double ms, std::optional<std::string> name = std::nullopt) {
    AppEvent event;
    event.ts = ms;
    event.name = std::move(name);
    return event;
}

TEST(AlertDays, ThirtyCalendarDaysAcrossTheClockChange) {
    // The clocks went back on 26 October 2025: that day has 25 hours.
    const double now = localMs(2025, 11, 10, 15);
    const std::vector<AppEvent> events{
        at(localMs(2025, 10, 26, 0), "midnight"),                  // the very start of its day
        at(localMs(2025, 10, 26, 23, 30), "late"),                 // inside the long day, 24.5 h after its start
        at(localMs(2025, 10, 12, 0) - 60'000, "old"),              // a minute before the first day
        at(localMs(2025, 11, 10, 23, 59), "tonight"), AppEvent{},  // no time: 1970
    };
    const auto days = alertDays(events, now, kBerlin);
    ASSERT_EQ(days.size(), 30u);
    EXPECT_EQ(days.front().startMs, localMs(2025, 10, 12, 0));
    EXPECT_EQ(days.back().startMs, localMs(2025, 11, 10, 0));
    const auto& longDay = days[14];
    EXPECT_EQ(longDay.startMs, localMs(2025, 10, 26, 0));
    EXPECT_EQ(longDay.endMs - longDay.startMs, 25 * 3'600'000.0);
    ASSERT_EQ(longDay.items.size(), 2u);
    EXPECT_EQ(longDay.items[1].name, "late");
    EXPECT_EQ(days.back().items.size(), 1u);
    std::size_t shown = 0;
    for (const auto& day : days) shown += day.items.size();
    EXPECT_EQ(shown, 3u);
}

TEST(AlertDays, DotsLabelsAndSummaries) {
    const testing::EnglishTexts english;
    const std::pair<double, int> widths[] = {{0, 8}, {200, 4}, {300, 7}, {400, 8}};
    for (const auto& [width, dot] : widths) EXPECT_EQ(alertDotDiameter(width), dot) << width;

    EXPECT_EQ(alertDotTone("Critical"), (DotTone{QVTone::Critical, 1}));
    EXPECT_EQ(alertDotTone("serious"), (DotTone{QVTone::Critical, 0.75}));
    EXPECT_EQ(alertDotTone("info"), (DotTone{QVTone::Warning, 1}));
    EXPECT_EQ(alertDotTone(std::nullopt), (DotTone{QVTone::Warning, 1}));

    const auto days = alertDays({at(localMs(2025, 12, 15, 9), "Door open"), at(localMs(2025, 12, 15, 10)),
                                 at(localMs(2025, 12, 15, 11), "Tyre low")},
                                localMs(2025, 12, 20, 12), kBerlin);
    const auto& monday = days[24];
    EXPECT_EQ(alertDayLabel(monday, kBerlin), "M");
    EXPECT_EQ(alertDaySummary(monday, kBerlin), "Mon, Dec 15: Door open \u00b7 Tyre low");
    EXPECT_EQ(alertDaySummary(days[25], kBerlin), "Tue, Dec 16");
    EXPECT_EQ(alertDayLabel(days[25], kBerlin), "");
    EXPECT_EQ(alertDayLabel(days[10], kBerlin), "Dec");  // the 1st
}

}  // namespace
}  // namespace qv::app::pages
