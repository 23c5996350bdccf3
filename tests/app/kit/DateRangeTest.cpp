#include <gtest/gtest.h>

#include <QTimeZone>
#include <vector>

#include "KitTestEvents.h"
#include "app/kit/DateRangeModel.h"
#include "app/kit/DateRangePicker.h"
#include "core/text/FormatContext.h"
#include "core/text/TransferText.h"

namespace qv::design {
namespace {

QDateTime at(int y, int m, int d, int hour = 0, int minute = 0) {
    return QDateTime(QDate(y, m, d), QTime(hour, minute), QTimeZone::utc());
}

TEST(DateRangeSheet, SixWeeksFromTheMondayOnOrBeforeTheFirst) {
    struct Case {
        const char* why;
        int year, month;
        QDate first, last;
    };
    const Case cases[] = {
        {"the 1st is a Monday: no days of the month before", 2026, 6, QDate(2026, 6, 1), QDate(2026, 7, 12)},
        {"the 1st is a Sunday: six days of the month before", 2026, 3, QDate(2026, 2, 23), QDate(2026, 4, 5)},
        {"a leap February", 2028, 2, QDate(2028, 1, 31), QDate(2028, 3, 12)},
        {"across the turn of the year", 2027, 1, QDate(2026, 12, 28), QDate(2027, 2, 7)},
    };
    for (const auto& c : cases) {
        const auto days = dates::monthSheet(c.year, c.month);
        EXPECT_EQ(days.front(), c.first) << c.why;
        EXPECT_EQ(days.back(), c.last) << c.why;
        EXPECT_EQ(days.front().dayOfWeek(), Qt::Monday) << c.why;
    }
}

TEST(DateRangeSheet, KeysMoveTheHighlightedDay) {
    using dates::Move;
    struct Case {
        QDate from;
        Move move;
        QDate to;
    };
    const Case cases[] = {
        {QDate(2026, 3, 1), Move::PreviousDay, QDate(2026, 2, 28)},
        {QDate(2026, 12, 31), Move::NextDay, QDate(2027, 1, 1)},
        {QDate(2026, 3, 4), Move::PreviousWeek, QDate(2026, 2, 25)},
        {QDate(2026, 3, 30), Move::NextWeek, QDate(2026, 4, 6)},
        // The 31st a month back lands on the last day of a shorter month, not in the next one.
        {QDate(2026, 3, 31), Move::PreviousMonth, QDate(2026, 2, 28)},
        {QDate(2028, 1, 31), Move::NextMonth, QDate(2028, 2, 29)},
        {QDate(2026, 3, 15), Move::StartOfWeek, QDate(2026, 3, 9)},  // a Sunday: its week began on Monday the 9th
        {QDate(2026, 3, 9), Move::EndOfWeek, QDate(2026, 3, 15)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dates::moved(c.from, c.move), c.to) << c.from.toString(Qt::ISODate).toStdString();
}

TEST(DateRangeBounds, DaysArePickableWhenAnyMinuteOfThemFits) {
    const dates::Bounds bounds{at(2026, 3, 10, 18, 0), at(2026, 3, 20, 6, 30)};
    struct Case {
        QDate day;
        bool pickable;
    };
    const Case cases[] = {
        {QDate(2026, 3, 9), false}, {QDate(2026, 3, 10), true},  // the earliest's own day, though late in it
        {QDate(2026, 3, 20), true}, {QDate(2026, 3, 21), false}, {QDate(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dates::dayPickable(c.day, bounds), c.pickable) << c.day.toString().toStdString();
    EXPECT_TRUE(dates::dayPickable(QDate(1990, 1, 1), {QDateTime(), at(2026, 1, 1)})) << "an open start";
}

TEST(DateRangeBounds, EachEndKeepsFromNoLaterThanToNoLaterThanLatest) {
    const dates::Range range{at(2026, 3, 10, 8), at(2026, 3, 20, 12)};
    const QDateTime latest = at(2026, 3, 25, 9, 15);
    struct Case {
        const char* why;
        dates::Range got, expected;
    };
    const Case cases[] = {
        {"a start before the end moves", dates::withFrom(range, at(2026, 3, 1, 7)), {at(2026, 3, 1, 7), range.to}},
        {"a start after the end stops at the end", dates::withFrom(range, at(2026, 4, 1)), {range.to, range.to}},
        {"an end before the start stops at the start",
         dates::withTo(range, at(2026, 3, 2), latest),
         {range.from, range.from}},
        {"an end after the latest stops there", dates::withTo(range, at(2026, 5, 1), latest), {range.from, latest}},
        {"an open latest lets the end run on",
         dates::withTo(range, at(2030, 1, 1), QDateTime()),
         {range.from, at(2030, 1, 1)}},
        {"a range handed in backwards starts at its end",
         dates::normalised({range.to, range.from}, latest),
         {range.from, range.from}},
        {"a range past the latest is cut at it",
         dates::normalised({at(2026, 3, 24), at(2026, 4, 2)}, latest),
         {at(2026, 3, 24), latest}},
        {"a range wholly past the latest shrinks to it",
         dates::normalised({at(2026, 4, 1), at(2026, 4, 2)}, latest),
         {latest, latest}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got.from, c.expected.from) << c.why;
        EXPECT_EQ(c.got.to, c.expected.to) << c.why;
    }
}

TEST(DateRangeBounds, TimeStepsWrapInsideTheDayAndStayInBounds) {
    const dates::Bounds open;
    struct Case {
        const char* why;
        QDateTime got, expected;
    };
    const Case cases[] = {
        {"an hour past midnight wraps, the day stays", dates::withHourStep(at(2026, 3, 10, 23, 40), 1, open),
         at(2026, 3, 10, 0, 40)},
        {"minutes wrap without moving the hour", dates::withMinuteStep(at(2026, 3, 10, 9, 58), 5, open),
         at(2026, 3, 10, 9, 3)},
        {"backwards", dates::withMinuteStep(at(2026, 3, 10, 9, 2), -5, open), at(2026, 3, 10, 9, 57)},
        {"a step past the latest stops at it",
         dates::withHourStep(at(2026, 3, 10, 9, 0), 3, {QDateTime(), at(2026, 3, 10, 10, 30)}),
         at(2026, 3, 10, 10, 30)},
        {"a picked day keeps the time of day", dates::onDay(at(2026, 3, 10, 14, 5), QDate(2026, 2, 3), open),
         at(2026, 2, 3, 14, 5)},
        {"a picked day is held inside the bounds",
         dates::onDay(at(2026, 3, 10, 14, 5), QDate(2026, 3, 12), {QDateTime(), at(2026, 3, 12, 9, 0)}),
         at(2026, 3, 12, 9, 0)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.why;
}

// A field writes its day as the sentences beside it do (the export's range
// summary): the locale's medium date, and the time in the locale's clock.
TEST(DateRangeTexts, FieldsWriteTheLocalesMediumDate) {
    const struct {
        const char* locale;
        const char* day;
        const char* time;
    } cases[] = {{"en_US", "Mar 2, 2026", ", 7:05\u202FAM"},
                 {"en_GB", "2 Mar 2026", ", 07:05"},
                 {"de_DE", "2. M\u00e4rz 2026", ", 07:05"}};
    const QDateTime moment = at(2026, 3, 2, 7, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        setDefaultFormatContextForTesting({c.locale, QTimeZone::systemTimeZoneId().toStdString(), std::nullopt});
        const QString day = QString::fromUtf8(c.day);
        EXPECT_EQ(dates::fieldText(moment, false), day);
        EXPECT_EQ(dates::fieldText(moment, true), day + QString::fromUtf8(c.time));
        EXPECT_EQ(dates::fieldText(moment, false),
                  QString::fromStdString(formatMediumDate(double(moment.toMSecsSinceEpoch()))));
    }
    setDefaultFormatContextForTesting({});
    EXPECT_EQ(dates::fieldText(QDateTime(), true), QStringLiteral("\u2014"));
}

// The sheet's title and column heads speak the language its fields do.
TEST(DateRangeTexts, TitlesFollowTheLocale) {
    const struct {
        const char* locale;
        const char* title;
        const char* monday;
    } cases[] = {{"en_US", "September 2026", "Mo"},
                 {"en_GB", "September 2026", "Mo"},
                 {"de_DE", "September 2026", "Mo."},
                 {"fr_FR", "septembre 2026", "lu"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        setDefaultFormatContextForTesting({c.locale, "Pacific/Kiritimati", std::nullopt});  // far from UTC
        EXPECT_EQ(dates::monthTitle(QDate(2026, 9, 1)), QString::fromUtf8(c.title));
        EXPECT_EQ(dates::weekdayInitials().front(), QString::fromUtf8(c.monday));
    }
    setDefaultFormatContextForTesting({});
}

// ---- the widget: keys, mouse and the order of the ends ------------------------

class DateRangePickerTest : public ::testing::Test {
protected:
    DateRangePickerTest() {
        picker.setLatest(at(2026, 3, 25, 9, 15));
        picker.setRange(at(2026, 3, 10, 8, 0), at(2026, 3, 20, 12, 0));
        picker.resize(picker.sizeHint());
        picker.show();
        QObject::connect(&picker, &DateRangePicker::rangeWritten, [this](const QDateTime& from, const QDateTime& to) {
            written.push_back({from, to});
        });
    }
    QWidget* openSheet(DateField* field) {
        test::key(field, Qt::Key_Down);
        return field->sheet();
    }
    DateRangePicker picker;
    std::vector<dates::Range> written;
};

TEST_F(DateRangePickerTest, KeysWalkTheSheetAndReturnPicksTheDayKeepingTheTime) {
    QWidget* sheet = openSheet(picker.fromField());
    ASSERT_NE(sheet, nullptr);
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Up, Qt::Key_PageUp}) test::key(sheet, key);
    test::key(sheet, Qt::Key_Return);  // 10 Mar → 12 Mar → 5 Mar → 5 Feb
    EXPECT_EQ(picker.fromField()->sheet(), nullptr);
    EXPECT_EQ(picker.from(), at(2026, 2, 5, 8, 0));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].from, at(2026, 2, 5, 8, 0));
    EXPECT_EQ(written[0].to, picker.to());
}

TEST_F(DateRangePickerTest, DaysOutsideTheOtherEndCannotBePicked) {
    QWidget* sheet = openSheet(picker.toField());
    test::key(sheet, Qt::Key_PageUp);  // 20 Feb: before the start
    test::key(sheet, Qt::Key_Return);
    EXPECT_NE(picker.toField()->sheet(), nullptr) << "a refused day leaves the sheet open";
    for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_Down}) test::key(sheet, key);  // 27 Mar: after the latest
    test::key(sheet, Qt::Key_Space);
    EXPECT_TRUE(written.empty());
    test::key(sheet, Qt::Key_Escape);
    EXPECT_EQ(picker.toField()->sheet(), nullptr);
    EXPECT_EQ(picker.to(), at(2026, 3, 20, 12, 0));
}

TEST_F(DateRangePickerTest, TheStartsDayOnTheEndsDayIsHeldAtTheEndsTime) {
    picker.setRange(at(2026, 3, 10, 15, 0), at(2026, 3, 20, 12, 0));
    QWidget* sheet = openSheet(picker.fromField());
    for (int i = 0; i < 10; ++i) test::key(sheet, Qt::Key_Right);
    test::key(sheet, Qt::Key_Return);
    EXPECT_EQ(picker.from(), at(2026, 3, 20, 12, 0));
    EXPECT_LE(picker.from(), picker.to());
}

TEST_F(DateRangePickerTest, TabReachesTheHourAndMinuteWhichStepAtOnce) {
    picker.setRange(at(2026, 3, 10, 8, 0), at(2026, 3, 25, 7, 0));
    QWidget* sheet = openSheet(picker.toField());
    test::key(sheet, Qt::Key_Tab);
    test::key(sheet, Qt::Key_Up);
    EXPECT_EQ(picker.to(), at(2026, 3, 25, 8, 0));
    test::key(sheet, Qt::Key_Tab);
    for (int i = 0; i < 20; ++i) test::key(sheet, Qt::Key_Up);
    EXPECT_EQ(picker.to(), at(2026, 3, 25, 8, 20));
    test::key(sheet, Qt::Key_Backtab);
    for (int i = 0; i < 3; ++i) test::key(sheet, Qt::Key_Up);
    EXPECT_EQ(picker.to(), at(2026, 3, 25, 9, 15)) << "held at the latest";
    EXPECT_EQ(written.size(), 22u) << "the steps that changed nothing wrote nothing";
    EXPECT_NE(picker.toField()->sheet(), nullptr);
    test::key(sheet, Qt::Key_Return);
    EXPECT_EQ(picker.toField()->sheet(), nullptr);
}

TEST_F(DateRangePickerTest, WithoutTimeTabStaysOnTheDays) {
    picker.setShowsTime(false);
    QWidget* sheet = openSheet(picker.fromField());
    test::key(sheet, Qt::Key_Tab);
    test::key(sheet, Qt::Key_Right);
    test::key(sheet, Qt::Key_Return);
    EXPECT_EQ(picker.from(), at(2026, 3, 11, 8, 0));
}

TEST_F(DateRangePickerTest, ClickingADayPicksIt) {
    DateField* field = picker.fromField();
    test::click(field, field->rect().center());
    QWidget* sheet = field->sheet();
    ASSERT_NE(sheet, nullptr);
    // The sheet of March 2026 begins on Monday 23 Feb: the 3rd row's 3rd cell is Wednesday 11 Mar.
    const QPointF eleventh(10 + 2 * 34 + 17, 10 + 32 + 22 + 2 * 30 + 15);
    test::click(sheet, eleventh);
    EXPECT_EQ(picker.from(), at(2026, 3, 11, 8, 0));
    EXPECT_EQ(field->sheet(), nullptr);
}

TEST_F(DateRangePickerTest, OwnerSetRangesAreOrderedAndEmitNothing) {
    picker.setRange(at(2026, 3, 24), at(2026, 4, 30));
    EXPECT_EQ(picker.to(), at(2026, 3, 25, 9, 15));
    picker.setRange(at(2026, 3, 21), at(2026, 3, 12));
    EXPECT_EQ(picker.from(), at(2026, 3, 12));
    EXPECT_TRUE(written.empty());
}

}  // namespace
}  // namespace qv::design
