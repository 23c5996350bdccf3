#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "app/design/Environment.h"
#include "app/design/Indicators.h"
#include "app/design/NavRow.h"
#include "app/design/Palette.h"
#include "app/design/PulseRing.h"
#include "app/design/SystemPrefs.h"
#include "app/design/ToggleStyle.h"
#include "app/design/ValueFlash.h"
#include "app/support/MotionAllowed.h"

namespace qv::design {
namespace {

// Each case starts with motion allowed and the scene active.
class AnimatedIndicators : public qv::test::MotionAllowedTest {
protected:
    static void click(QWidget& widget) {
        const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&widget, &press);
        QApplication::sendEvent(&widget, &release);
    }
};

TEST_F(AnimatedIndicators, ToggleFlipsOnClickOnlyWhenEnabled) {
    QuorvelToggle toggle("Sentry", false);
    EXPECT_EQ(toggle.sizeHint(), QSize(44, 44));
    toggle.resize(toggle.sizeHint());
    toggle.show();
    click(toggle);
    EXPECT_TRUE(toggle.isChecked());
    toggle.setEnabled(false);
    click(toggle);
    EXPECT_TRUE(toggle.isChecked());
}

TEST_F(AnimatedIndicators, ToggleSnapsUnderReduceMotionAndSlidesOtherwise) {
    QuorvelToggle toggle("Sentry");
    toggle.show();
    toggle.setChecked(true);
    EXPECT_LT(toggle.knobPosition(), 1.0);  // still sliding
    SystemPrefs::instance().setReduceMotionForTesting(true);
    toggle.setChecked(false);
    EXPECT_EQ(toggle.knobPosition(), 0.0);
}

TEST_F(AnimatedIndicators, ToggleSetWithItsSignalsBlockedStillMovesItsKnob) {
    QuorvelToggle toggle("Sentry");
    {
        const QSignalBlocker blocker(&toggle);
        toggle.setChecked(true);  // hidden: at once
    }
    EXPECT_EQ(toggle.knobPosition(), 1.0);
    toggle.show();
    SystemPrefs::instance().setReduceMotionForTesting(true);
    {
        const QSignalBlocker blocker(&toggle);
        toggle.setChecked(false);
    }
    EXPECT_EQ(toggle.knobPosition(), 0.0);
}

TEST_F(AnimatedIndicators, ToggleColoursInSpaceAndArt) {
    EXPECT_EQ(QuorvelToggleStyle::trackColor(true, Appearance::Space, Scheme::Dark), QColor("#edf4ff"));
    EXPECT_EQ(QuorvelToggleStyle::knobColor(true, Appearance::Space, Scheme::Dark), QColor("#080e1c"));
    EXPECT_EQ(QuorvelToggleStyle::trackColor(false, Appearance::Space, Scheme::Dark), QColor("#22344f"));
    EXPECT_EQ(QuorvelToggleStyle::knobColor(false, Appearance::Space, Scheme::Dark), QColor(Qt::white));
    EXPECT_EQ(QuorvelToggleStyle::trackColor(true, Appearance::Art, Scheme::Light), QColor("#141414"));
    EXPECT_EQ(QuorvelToggleStyle::knobColor(true, Appearance::Art, Scheme::Light), QColor(Qt::white));
}

TEST_F(AnimatedIndicators, AirflowRunsOnlyWhileLive) {
    QWidget page;
    auto* bars = new AirflowIndicator([] { return accent(); }, &page);
    EXPECT_FALSE(bars->running());
    page.show();
    EXPECT_TRUE(bars->running());

    setPageActive(&page, false);  // leaving the page stops the wave at once
    EXPECT_FALSE(bars->running());
    for (int i = 0; i < AirflowIndicator::kBars; ++i) EXPECT_DOUBLE_EQ(bars->level(i), motion::kAirflowRest);
    setPageActive(&page, true);
    EXPECT_TRUE(bars->running());

    SystemPrefs::instance().setReduceMotionForTesting(true);
    EXPECT_FALSE(bars->running());
    SystemPrefs::instance().setReduceMotionForTesting(false);
    Environment::setSceneActiveForTesting(false);
    EXPECT_FALSE(bars->running());
    Environment::setSceneActiveForTesting(true);
    page.hide();
    EXPECT_FALSE(bars->running());
}

TEST_F(AnimatedIndicators, PulseRingFollowsLiveAndRestartsOnANewDuration) {
    QWidget page;
    auto* dot = new QWidget(&page);
    dot->setGeometry(50, 50, 10, 10);
    auto* ring = new PulseRing(dot, 2.0);
    page.show();
    EXPECT_TRUE(ring->running());
    EXPECT_EQ(ring->starts(), 1);
    // The overlay is centred on the dot and large enough for the full ring.
    EXPECT_EQ(ring->geometry().center(), dot->geometry().center());
    EXPECT_GE(ring->width(), 24);

    ring->setPeriod(2.1);  // same quarter second: no restart
    EXPECT_EQ(ring->starts(), 1);
    ring->setPeriod(2.2);
    EXPECT_EQ(ring->starts(), 2);
    EXPECT_DOUBLE_EQ(ring->duration(), 2.25);

    SystemPrefs::instance().setReduceMotionForTesting(true);
    EXPECT_FALSE(ring->running());
    ring->setPeriod(3);  // not live: nothing starts
    EXPECT_EQ(ring->starts(), 2);
    SystemPrefs::instance().setReduceMotionForTesting(false);
    EXPECT_TRUE(ring->running());
}

TEST_F(AnimatedIndicators, ValueFlashFollowsThePageScope) {
    QWidget page;
    setFlashScope(&page, "car1");
    auto* value = new ValueFlash([] { return TextStyle{QFont()}; }, [] { return titleInk(); }, {0, 0.5}, false, &page);
    page.show();
    value->setValue("12");
    value->setValue("13");
    EXPECT_EQ(value->flashes(), 1);
    EXPECT_GT(value->progress(), 0.5);

    setFlashScope(&page, "car2");  // a new scope alone does not flash …
    EXPECT_EQ(value->flashes(), 1);
    value->setValue("50");  // … the next change in it does
    EXPECT_EQ(value->flashes(), 2);

    SystemPrefs::instance().setReduceMotionForTesting(true);
    value->setValue("51");
    EXPECT_EQ(value->flashes(), 2);
}

TEST_F(AnimatedIndicators, FlashLookByStrength) {
    const QColor resting("#101010"), accentColor("#2a78d6");
    const auto rest = ValueFlash::look(0, resting, accentColor, false);
    EXPECT_EQ(rest.text, resting);
    EXPECT_DOUBLE_EQ(rest.scale, 1.0);
    const auto full = ValueFlash::look(1, resting, accentColor, false);
    EXPECT_EQ(full.text, accentColor);
    EXPECT_DOUBLE_EQ(full.scale, 1.04);
    EXPECT_EQ(full.glow.alpha(), 0);
    const auto onAccent = ValueFlash::look(1, resting, accentColor, true);
    EXPECT_EQ(onAccent.text, resting);
    EXPECT_DOUBLE_EQ(onAccent.scale, 1.06);
    EXPECT_NEAR(onAccent.glow.alphaF(), 0.85, 0.01);
    EXPECT_DOUBLE_EQ(onAccent.glowRadius, 7);
}

TEST_F(AnimatedIndicators, NavRowBadge) {
    EXPECT_EQ(NavRow::badgeWidth(0, Appearance::Light), 0);
    EXPECT_EQ(NavRow::badgeWidth(-4, Appearance::Light), 0);
    EXPECT_DOUBLE_EQ(NavRow::badgeWidth(3, Appearance::Light), 18);
    EXPECT_GT(NavRow::badgeWidth(120, Appearance::Light), 18);

    const TextStyle art = NavRow::titleStyle(false, Appearance::Art).resolve(Appearance::Art);
    EXPECT_TRUE(art.upperCase);
    EXPECT_NEAR(art.letterSpacing, 11.5 * 0.07, 1e-9);
    EXPECT_EQ(art.font.stretch(), QFont::Condensed);
}

// The row keeps its measures between two asks: whatever changed since (its
// title, badge, state, the appearance), it is the size a new row in the
// same state has.
TEST_F(AnimatedIndicators, NavRowSizeFollowsWhatItShows) {
    NavRow row(QStringLiteral("Drives"), QIcon());
    const auto fresh = [](const QString& title, int badge, bool selected) {
        NavRow made(title, QIcon());
        made.setBadge(badge);
        made.setSelected(selected);
        return made.sizeHint();
    };
    EXPECT_EQ(row.sizeHint(), fresh(QStringLiteral("Drives"), 0, false));
    row.setText(QStringLiteral("Charging sessions"));
    EXPECT_EQ(row.sizeHint(), fresh(QStringLiteral("Charging sessions"), 0, false));
    row.setBadge(120);
    EXPECT_EQ(row.sizeHint(), fresh(QStringLiteral("Charging sessions"), 120, false));
    row.setSelected(true);
    EXPECT_EQ(row.sizeHint(), fresh(QStringLiteral("Charging sessions"), 120, true));
    for (const Appearance appearance : {Appearance::Art, Appearance::Space}) {
        ScopedAppearance scoped(appearance);
        EXPECT_EQ(row.sizeHint(), fresh(QStringLiteral("Charging sessions"), 120, true)) << appearanceName(appearance);
    }
}

}  // namespace
}  // namespace qv::design
