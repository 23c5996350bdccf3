// One form for dates and times across the pages: each place writes its date,
// time or weekday in the member's locale, as the shared formatters do, so a
// list row, the choices above it and the map's callout never mix "27 Dec"
// with "Dec 27" or 19:24 with 7:24 PM. Each case pins its locale itself.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include "app/admin/StorageRules.h"
#include "app/charts/TimeTicks.h"
#include "app/diagnosis/AlertDays.h"
#include "app/driving/HudReadings.h"
#include "app/driving/RealtimeTexts.h"
#include "app/kit/DateRangeModel.h"
#include "app/kit/SummaryRowsModel.h"
#include "app/mapview/HistoryCanvasRules.h"
#include "app/mapview/ReplayRules.h"
#include "app/model/DriveTexts.h"
#include "app/settings/AdminSettingsTexts.h"
#include "core/model/Admin.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"
#include "core/text/FormatContext.h"

namespace qv::app::test {
namespace {

constexpr double kMidnight = 1798329600000;             // Sun 2026-12-27 00:00 UTC
constexpr double kStart = kMidnight + 19 * 3'600'000;   // 19:00
constexpr double kArrival = kStart + 24 * 60'000;       // 19:24
constexpr double kLateNight = kMidnight - 30 * 60'000;  // Sat 26 Dec 23:30
constexpr double kMonday = kMidnight + 24 * 3'600'000;  // Mon 28 Dec 00:00
const std::string kN = "\u202F";                        // ICU's space before AM/PM

struct Forms {
    const char* locale;
    std::string monthDay, twoDigitTime, shortTime, monthDayTime, clock, choice, mediumDate, weekdayDay, monday, field;
};

const Forms kForms[] = {
    // 12 hours in the United States, 24 in Britain and Germany.
    {"en_US", "Dec 27", "07:24" + kN + "PM", "7:24" + kN + "PM", "Dec 27, 07:24" + kN + "PM", "7:24:05" + kN + "PM",
     "Dec 27, 7:24" + kN + "PM", "Dec 27, 2026", "Sun, Dec 27", "Monday", "Dec 27, 2026, 7:24" + kN + "PM"},
    {"en_GB", "27 Dec", "19:24", "19:24", "27 Dec, 19:24", "19:24:05", "27 Dec, 19:24", "27 Dec 2026", "Sun, 27 Dec",
     "Monday", "27 Dec 2026, 19:24"},
    {"de_DE", "27. Dez.", "19:24", "19:24", "27. Dez., 19:24", "19:24:05", "27. Dez., 19:24", "27. Dez. 2026",
     "So., 27. Dez.", "Montag", "27. Dez. 2026, 19:24"},
};

Drive drive(double from, double to) {
    Drive d;
    d.started_at = from;
    d.ended_at = to;
    return d;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class DateTimeForms : public ::testing::Test {
protected:
    void TearDown() override { setDefaultFormatContextForTesting({}); }
};

TEST_F(DateTimeForms, EveryPlaceWritesTheLocalesForm) {
    const QTimeZone utc(QByteArray("UTC"));
    const fields::UnitPreferences units;
    for (const Forms& f : kForms) {
        SCOPED_TRACE(f.locale);
        setDefaultFormatContextForTesting({f.locale, "UTC", kArrival + 60'000});
        const auto at = [](const std::string& text) { return QString::fromStdString(text); };

        // The drives and charges lists: the date column, and the row's arrival.
        EXPECT_EQ(design::dateCellLines(kArrival), std::make_pair(at(f.monthDay), at(f.twoDigitTime)));
        EXPECT_PRED2(contains, driveRowSub(drive(kStart, kArrival), units), "arrived " + f.twoDigitTime);
        EXPECT_PRED2(contains, tripRowSub({drive(kLateNight, kStart), drive(kStart, kArrival)}, units),
                     "arrived " + f.monthDayTime);
        // The drive choices above the list, and the map's callout of a drive.
        EXPECT_EQ(formatDateTime(kArrival), f.choice);
        EXPECT_EQ(design::focusSummaryText(drive(kArrival, kArrival), units, std::nullopt), f.monthDayTime);
        DrivePoint point;
        point.ts = kArrival + 5'000;
        EXPECT_EQ(design::replayTimeText(&point), at(f.clock));

        // People, Account (by the same formatter) and Storage write the medium date.
        AdminUser person;
        person.deletion_requested_at = kArrival;
        EXPECT_EQ(pages::settings::userDeletionNotice(person),
                  at("Permanent deletion requested " + f.mediumDate +
                     ". Complete account and personal-data erasure within 30 days."));
        EXPECT_EQ(pages::storage::storageDate(kArrival), at(f.mediumDate));

        // The diagnosis strip, a chart's hour ticks, the custom range's field.
        pages::AlertDay day;
        day.startMs = kMidnight;
        day.endMs = kMonday;
        EXPECT_EQ(pages::alertDaySummary(day, utc), f.weekdayDay);
        EXPECT_EQ(design::charts::timeTickLabel(kArrival / 1000, {design::charts::TimeStep::Unit::Hour, 1}, utc),
                  at(f.shortTime));
        EXPECT_EQ(design::dates::fieldText(QDateTime::fromMSecsSinceEpoch(qint64(kArrival), utc), true), at(f.field));

        // The driving view: its arrival clock and the weekday its quota returns.
        EXPECT_EQ(pages::hudClockText(kArrival), f.shortTime);
        RealtimeStatus spent;
        spent.remaining = 0;
        spent.resets_at = kMonday + 3'600'000;
        EXPECT_EQ(pages::realtimeQuotaText(spent), "More on " + f.monday);
    }
}

}  // namespace
}  // namespace qv::app::test
