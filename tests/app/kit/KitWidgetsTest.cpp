#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QLabel>

#include "app/design/Appearance.h"
#include "app/design/SystemPrefs.h"
#include "app/kit/Badges.h"
#include "app/kit/Chips.h"
#include "app/kit/Gauges.h"
#include "app/kit/Placeholders.h"

namespace qv::design {
namespace {

TEST(KitWidgets, ChipRunsItsActionButLeavesTheStateToThePage) {
    int runs = 0;
    QVChip chip("Critical", false, std::nullopt, [&] { ++runs; });
    chip.click();
    chip.click();
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(chip.on());
    EXPECT_EQ(chip.sizeHint().height(), 29);
    const int plain = chip.sizeHint().width();
    chip.setTint(toneColor(QVTone::Critical));
    EXPECT_EQ(chip.sizeHint().width(), plain + 12);  // 7-point dot and 5 of spacing
}

TEST(KitWidgets, BadgeKeepsItsHeightAndGrowsByTheDot) {
    QVBadge badge("Online", QVTone::Good, false);
    const QSize plain = badge.sizeHint();
    EXPECT_EQ(plain.height(), 24);
    badge.setDot(true);
    EXPECT_EQ(badge.sizeHint().width(), plain.width() + 11);
}

TEST(KitWidgets, DialShowsNothingUntilItSweepsIn) {
    design::SystemPrefs::instance().setReduceMotionForTesting(true);
    DialGauge dial(100, toneColor(QVTone::Good));
    dial.setValue(50, 0, 100);
    EXPECT_DOUBLE_EQ(dial.shownFraction(), 0);
    dial.show();
    EXPECT_DOUBLE_EQ(dial.shownFraction(), 0.375);  // half of the 270° arc, at once under reduce motion
    dial.setValue(500, 0, 100);
    EXPECT_DOUBLE_EQ(dial.shownFraction(), 0.75);
    design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
}

// The ring keeps a picture of all but its charging orbit; a ring that went
// through earlier states must paint what a new ring in the last state paints.
TEST(KitWidgets, BatteryRingRepaintsEveryChangeOverItsKeptPicture) {
    design::SystemPrefs::instance().setReduceMotionForTesting(true);
    struct Step {
        const char* name;
        std::optional<double> value;
        bool charging;
        Appearance appearance;
    } steps[] = {
        {"a reading", 20, false, Appearance::Space},
        {"a new reading", 80, false, Appearance::Space},
        {"charging starts", 80, true, Appearance::Space},
        {"another appearance", 80, true, Appearance::Light},
        {"the reading is lost", std::nullopt, true, Appearance::Light},
        {"charging ends", std::nullopt, false, Appearance::Dark},
    };
    const auto picture = [](QVBatteryRing& ring) { return ring.grab().toImage(); };
    QVBatteryRing reused(120);
    reused.show();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const ScopedAppearance appearance(step.appearance);
        reused.setValue(step.value);
        reused.setCharging(step.charging);
        QVBatteryRing fresh(120);
        fresh.setValue(step.value);
        fresh.setCharging(step.charging);
        fresh.show();
        EXPECT_EQ(picture(reused), picture(fresh));
    }
    design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
}

// A loading placeholder that is hidden (the page has its data) costs no frames.
TEST(KitWidgets, SkeletonPulseBreathesOnlyWhileItsPlaceholderIsShown) {
    QWidget window;
    auto* placeholder = new QLabel(QStringLiteral("loading"), &window);
    const auto* pulse = new SkeletonPulse(placeholder);
    EXPECT_FALSE(pulse->running());  // not on screen yet
    window.show();
    window.activateWindow();  // the application counts as active once a window of it is
    for (int i = 0; i < 100 && QGuiApplication::applicationState() != Qt::ApplicationActive; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);
    EXPECT_TRUE(pulse->running());
    placeholder->hide();
    EXPECT_FALSE(pulse->running());
    EXPECT_FALSE(pulse->dim());
    placeholder->show();
    EXPECT_TRUE(pulse->running());
    window.hide();
    EXPECT_FALSE(pulse->running());
}

}  // namespace
}  // namespace qv::design
