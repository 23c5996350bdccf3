#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>

#include "KitTestEvents.h"
#include "app/kit/PeriodRange.h"
#include "app/kit/PeriodRangeBar.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "support/TestHome.h"

namespace qv::design {
namespace {

class PeriodRangeTest : public ::testing::Test {
protected:
    qv::test::TestHome home;
    SharedDefaults& defaults = Store::shared();
};

TEST_F(PeriodRangeTest, FirstCallForgetsBothPagesOnce) {
    prefs::set(prefs::chargesRangePreset, "7d");
    prefs::set(prefs::drivesRangePreset, "30d");
    EXPECT_EQ(loadRangePreset(prefs::chargesRangePreset), QStringLiteral("1d"));
    EXPECT_FALSE(prefs::has(prefs::drivesRangePreset));
    EXPECT_TRUE(prefs::get(prefs::rangePresetsMigrated));
    prefs::set(prefs::chargesRangePreset, "7d");
    EXPECT_EQ(loadRangePreset(prefs::chargesRangePreset), QStringLiteral("7d"));
}

TEST_F(PeriodRangeTest, StoredTextsReadBackAsPresetsCustomOrToday) {
    prefs::set(prefs::rangePresetsMigrated, true);
    struct Case {
        const char* why;
        Json stored;
        const char* expected;
    };
    const Case cases[] = {
        {"a preset id", Json("All"), "All"},       {"custom", Json("custom"), "custom"},
        {"ids are case-exact", Json("all"), "1d"}, {"an unknown id", Json("90d"), "1d"},
        {"the empty text", Json(""), "1d"},        {"not a text at all", Json(7), "1d"},
    };
    for (const auto& c : cases) {
        // A value of another type, as another version might have left, goes in raw.
        defaults.set(prefs::drivesRangePreset.name, c.stored);
        EXPECT_EQ(loadRangePreset(prefs::drivesRangePreset), QString::fromUtf8(c.expected)) << c.why;
    }
    prefs::remove(prefs::drivesRangePreset);
    EXPECT_EQ(loadRangePreset(prefs::drivesRangePreset), QStringLiteral("1d"));
}

TEST(PeriodRangeWindow, DaysBackOrFromTheStartOfToday) {
    const QTimeZone zone(3600);
    const double now = 1765834860123.5;
    struct Case {
        const char* id;
        double span;
    };
    const Case cases[] = {
        {"7d", 7 * 86'400'000.0},   {"30d", 2'592'000'000.0},    {"1y", 365 * 86'400'000.0},
        {"All", 315'360'000'000.0}, {"custom", 2'592'000'000.0}, {"nonsense", 2'592'000'000.0},
    };
    for (const auto& c : cases) {
        const RangeWindow window = rangePresetWindow(QString::fromUtf8(c.id), now, zone);
        EXPECT_EQ(window.to, now) << c.id;
        EXPECT_DOUBLE_EQ(window.to - window.from, c.span) << c.id;
    }
    // Shortly after local midnight "1d" is only minutes long.
    const double midnight = QDateTime(QDate(2025, 12, 16), QTime(0, 0), zone).toMSecsSinceEpoch();
    const RangeWindow early = rangePresetWindow(QStringLiteral("1d"), midnight + 5 * 60'000, zone);
    EXPECT_DOUBLE_EQ(early.from, midnight);
    const RangeWindow late = rangePresetWindow(QStringLiteral("1d"), midnight - 60'000, zone);
    EXPECT_DOUBLE_EQ(late.from, midnight - 86'400'000);
}

TEST(RangeBar, SelectsTheMatchingSegmentOrNone) {
    RangeBar bar(QStringLiteral("custom"));
    EXPECT_EQ(bar.optionCount(), 6);
    EXPECT_EQ(bar.selectedSegment(), 5);
    bar.setPreset(QStringLiteral("All"));
    EXPECT_EQ(bar.selectedSegment(), 4);
    bar.setPreset(QStringLiteral("90d"));
    EXPECT_EQ(bar.selectedSegment(), -1);

    bar.resize(bar.sizeHint());
    QStringList written;
    QObject::connect(&bar, &RangeBar::presetWritten, [&](const QString& preset) { written << preset; });
    test::click(&bar, bar.optionRects(bar.width())[1].center());
    EXPECT_EQ(written, QStringList{QStringLiteral("7d")});
}

}  // namespace
}  // namespace qv::design
