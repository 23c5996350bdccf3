// The watch pairing code's countdown: grouping, the "m:ss" text, the bar and
// the spoken label, across a code's life.

#include <gtest/gtest.h>

#include "app/settings/WatchCodeClock.h"

namespace qv::app::pages {
namespace {

TEST(WatchCodeClockTest, CodesOfSixAreSplitThreeAndThree) {
    EXPECT_EQ(groupedCode(QStringLiteral("482913")), QStringLiteral("482 913"));
    EXPECT_EQ(groupedCode(QStringLiteral("48291")), QStringLiteral("48291"));
    EXPECT_EQ(groupedCode(QStringLiteral("4829130")), QStringLiteral("4829130"));
    EXPECT_EQ(groupedCode(QString()), QString());
    // Six characters as the member sees them, though more code units.
    const QString accented = QStringLiteral("e\u0301bcdef");
    EXPECT_EQ(groupedCode(accented), QStringLiteral("e\u0301bc def"));
    const QString astral = QStringLiteral("\U0001F600\U0001F600\U0001F600abc");
    EXPECT_EQ(groupedCode(astral), QStringLiteral("\U0001F600\U0001F600\U0001F600 abc"));
}

TEST(WatchCodeClockTest, CountdownText) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {300, "5:00"},  {299.6, "5:00"}, {299.4, "4:59"},
        {59.5, "1:00"}, {0.4, "0:00"},   {4500, "75:00"},  // minutes are not capped
        {-3, "0:00"},   {9.5, "0:10"},                     // halves away from zero
    };
    for (const auto& c : cases) EXPECT_EQ(formatCountdown(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
    // A lifetime beyond counting still gives a text, not an overflow.
    EXPECT_FALSE(formatCountdown(1e300).startsWith(QLatin1Char('-')));
}

TEST(WatchCodeClockTest, ACodesLifeFromNoneToExpired) {
    const WatchCodeHeld none;
    EXPECT_FALSE(none.hasLiveCode(0));
    EXPECT_FALSE(none.hasCountdown());

    const double t0 = 1000;
    const auto held = WatchCodeHeld::received(QStringLiteral("482913"), std::nullopt, t0);  // 300 s without expires_in
    struct Case {
        double after;
        bool live;
        double fraction;
        bool urgent;
        const char* text;
        const char* spoken;
    };
    const Case cases[] = {
        {0, true, 1.0, false, "Expires in 5:00", "Expires in 300 seconds"},
        {0.4, true, 299.6 / 300, false, "Expires in 5:00", "Expires in 299 seconds"},  // text rounds, label truncates
        {270, true, 0.1, false, "Expires in 0:30", "Expires in 30 seconds"},           // 30 s left: still the accent
        {270.5, true, 29.5 / 300, true, "Expires in 0:30", "Expires in 29 seconds"},
        {300, false, 0.0, true, "Expired \u2014 get a new one", "Expired"},
        {900, false, 0.0, true, "Expired \u2014 get a new one", "Expired"},
    };
    for (const auto& c : cases) {
        const double now = t0 + c.after;
        EXPECT_EQ(held.hasLiveCode(now), c.live) << c.after;
        EXPECT_DOUBLE_EQ(held.fraction(now), c.fraction) << c.after;
        EXPECT_EQ(held.urgent(now), c.urgent) << c.after;
        EXPECT_EQ(held.countdownText(now), QString::fromUtf8(c.text)) << c.after;
        EXPECT_EQ(held.spokenText(now), QString::fromUtf8(c.spoken)) << c.after;
    }
}

TEST(WatchCodeClockTest, TheServersLifetimeAndOneWithoutAShare) {
    const auto short_ = WatchCodeHeld::received(QStringLiteral("1"), 60, 0);
    EXPECT_EQ(short_.countdownText(0), QStringLiteral("Expires in 1:00"));
    // A lifetime of 0 gives no share to draw: the bar counts as full, the code as expired.
    const auto zero = WatchCodeHeld::received(QStringLiteral("1"), 0, 0);
    EXPECT_DOUBLE_EQ(zero.fraction(0), 1.0);
    EXPECT_FALSE(zero.hasLiveCode(0));
}

}  // namespace
}  // namespace qv::app::pages
