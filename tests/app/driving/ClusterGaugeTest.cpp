// The cluster gauge's motion: a new value moves on its spring unless motion
// is reduced (a closed gate only holds the frames back), and frames tick only
// while a spring still moves by half a device pixel; its still face, copied
// from pictures, reads as the face drawn afresh.

#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/design/Appearance.h"
#include "app/design/Environment.h"
#include "app/design/SystemPrefs.h"
#include "app/driving/ClusterGauge.h"
#include "app/support/EventLoop.h"
#include "support/ImageDifference.h"

namespace qv::app::pages {
namespace {

constexpr int kGaugeTestSide = 300;
constexpr double kFrameSeconds = 1.0 / 60;

// One frame of `gauge` at its rest, as a widget paints it, with its still
// face copied or drawn afresh.
QImage gaugeFrame(ClusterGauge& gauge, int side, qreal ratio, QPointF shift, bool afresh) {
    QImage image(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(shift);
    gauge.setDrawsStillAfreshForTesting(afresh);
    gauge.paintFrame(painter, QRectF(0, 0, side - 2, side - 2), 10);
    return image;
}

// Counts a widget's paint events.
class GaugePaintCounter : public QObject {
public:
    explicit GaugePaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

class ClusterGaugeTest : public ::testing::Test {
protected:
    void TearDown() override {
        design::SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
        design::Environment::setSceneActiveForTesting(std::nullopt);
    }
};

TEST_F(ClusterGaugeTest, ANewValueMovesOnItsSpringUnlessMotionIsReduced) {
    for (const bool reduce : {false, true}) {
        design::SystemPrefs::instance().setReduceMotionForTesting(reduce);
        ClusterGauge gauge;  // never shown: its gate is closed
        QImage image(kGaugeTestSide, kGaugeTestSide, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        const QRectF area(0, 0, kGaugeTestSide, kGaugeTestSide);
        GaugeInput input;
        input.speedMph = 60;
        gauge.setInput(input);
        gauge.paintFrame(painter, area, 10);
        input.speedMph = 100;
        gauge.setInput(input);
        gauge.paintFrame(painter, area, 10.1);
        const double needle = gauge.tracks().speed.position(10.3);
        if (reduce) {
            EXPECT_EQ(needle, 100);
        } else {
            EXPECT_GT(needle, 60);
            EXPECT_LT(needle, 100);
        }
    }
}

TEST_F(ClusterGaugeTest, FramesTickOnlyWhileASpringMoves) {
    design::SystemPrefs::instance().setReduceMotionForTesting(false);
    design::Environment::setSceneActiveForTesting(true);
    ClusterGauge gauge;
    gauge.resize(kGaugeTestSide, kGaugeTestSide);
    gauge.show();
    GaugeInput input;
    input.speedMph = 30;
    gauge.setInput(input);
    gauge.grab();
    EXPECT_FALSE(gauge.ticking());  // the first value lands at once
    input.speedMph = 70;
    gauge.setInput(input);
    gauge.grab();
    EXPECT_TRUE(gauge.ticking());
    EXPECT_TRUE(qv::test::waitUntil([&] { return !gauge.ticking(); }, 10000));
    EXPECT_NEAR(gauge.tracks().speed.position(1e9), 70, 1e-9);
}

// The needle's glow is its stroke blurred: it fades smoothly away from the
// needle and reaches well past the 7-wide stroke it is made of.
TEST_F(ClusterGaugeTest, TheNeedlesGlowFadesAwayFromTheNeedle) {
    design::SystemPrefs::instance().setReduceMotionForTesting(true);
    design::ScopedAppearance light(design::Appearance::Light);  // no face behind the needle
    ClusterGauge gauge;
    GaugeInput input;
    input.speedMph = 65;  // half the 130 mph scale: the needle stands straight up
    gauge.setInput(input);
    QImage image(kGaugeTestSide, kGaugeTestSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        gauge.paintFrame(painter, QRectF(0, 0, kGaugeTestSide, kGaugeTestSide), 10);
    }
    // Across the needle, 90 px above the centre: clear of the dial's other marks.
    const int centre = kGaugeTestSide / 2;
    const auto alphaAt = [&](int offset) { return qAlpha(image.pixel(centre + offset, centre - 90)); };
    std::vector<int> alphas;
    for (int offset = 4; offset <= 12; ++offset) alphas.push_back(alphaAt(offset));
    for (std::size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i], alphas[i - 1]) << "at " << 4 + i;
    EXPECT_GT(alphaAt(8), 0) << "the glow reaches past its 7-wide stroke";
    EXPECT_GT(alphaAt(5), alphaAt(7)) << "and fades on its way";
    // The pixel at +k spans k … k + 1 from the needle's axis, as the one at −(k + 1) does.
    for (int offset = 4; offset <= 9; ++offset) EXPECT_NEAR(alphaAt(-offset - 1), alphaAt(offset), 3) << offset;
}

// The needle, the lit arcs and the figures go over and under the copied
// layers as they go over and under the face drawn afresh: every look, sizes
// and pixel ratios, a painter placed between device pixels, both dials.
TEST_F(ClusterGaugeTest, ACopiedFaceMatchesTheFaceDrawnAfresh) {
    design::SystemPrefs::instance().setReduceMotionForTesting(true);  // values land at once
    struct Case {
        int side;
        QPointF shift;
        GaugeInput input;
    };
    GaugeInput drawing;
    drawing.speedMph = 65;  // the needle upright, across the power arc and over the gear box
    drawing.powerKw = 23;
    drawing.soc = 71;
    drawing.rangeText = "212 km";
    GaugeInput regenerating;
    regenerating.speedMph = 12;
    regenerating.powerKw = -31;
    regenerating.soc = 12;
    regenerating.km = true;
    regenerating.gear = "R";
    GaugeInput beyond;  // the needle at the scale's end, the charge arc full
    beyond.speedMph = 150;
    beyond.powerKw = 90;
    beyond.soc = 100;
    const Case cases[] = {{120, {}, regenerating}, {333, {0.3, 0.6}, drawing}, {420, {}, beyond}, {420, {}, drawing}};
    for (const design::Appearance look : design::kAllAppearances) {
        const design::ScopedAppearance appearance(look);
        for (const qreal ratio : {1.0, 1.25, 2.0})
            for (const Case& c : cases) {
                ClusterGauge gauge;
                gauge.setInput(c.input);
                // The font engine's first drawing of a large text size comes out
                // a few levels off its later ones: compare with a later one.
                gaugeFrame(gauge, c.side, ratio, c.shift, true);
                const QImage drawn = gaugeFrame(gauge, c.side, ratio, c.shift, true);
                const QImage copied = gaugeFrame(gauge, c.side, ratio, c.shift, false);
                // Blending in another order rounds a level or two differently.
                EXPECT_LE(qv::test::largestChannelDifference(copied, drawn), 2)
                    << "look " << int(look) << " ratio " << ratio << " side " << c.side;
                // The still face is drawn once, then only copied.
                EXPECT_EQ(qv::test::largestChannelDifference(gaugeFrame(gauge, c.side, ratio, c.shift, false), copied),
                          0);
                EXPECT_EQ(gauge.stillDrawings(), 1);
            }
    }
}

// The still face is drawn again for a new size, pixel ratio, look or dial,
// and for nothing else.
TEST_F(ClusterGaugeTest, TheStillFaceIsDrawnOncePerSizeRatioAndLook) {
    design::SystemPrefs::instance().setReduceMotionForTesting(true);
    const design::ScopedAppearance dark(design::Appearance::Dark);
    ClusterGauge gauge;
    GaugeInput input;
    input.speedMph = 40;
    gauge.setInput(input);
    gaugeFrame(gauge, 300, 1, {}, false);
    input.speedMph = 41;
    input.soc = 50;
    gauge.setInput(input);
    gaugeFrame(gauge, 300, 1, {}, false);
    EXPECT_EQ(gauge.stillDrawings(), 1) << "new figures copy the same face";
    gaugeFrame(gauge, 301, 1, {}, false);
    EXPECT_EQ(gauge.stillDrawings(), 2);
    gaugeFrame(gauge, 301, 2, {}, false);
    EXPECT_EQ(gauge.stillDrawings(), 3);
    {
        const design::ScopedAppearance space(design::Appearance::Space);
        gaugeFrame(gauge, 301, 2, {}, false);
        EXPECT_EQ(gauge.stillDrawings(), 4);
    }
    input.km = true;
    gauge.setInput(input);
    gaugeFrame(gauge, 301, 2, {}, false);
    EXPECT_EQ(gauge.stillDrawings(), 5);
}

// Frames end once what is left of every motion stays within half a device
// pixel of where it ends, never before; the last frame shows the figures the
// gauge rests on. The clock is the test's: one step is one frame.
TEST_F(ClusterGaugeTest, FramesEndOnceTheMotionIsWithinHalfADevicePixel) {
    design::SystemPrefs::instance().setReduceMotionForTesting(false);
    design::Environment::setSceneActiveForTesting(true);
    constexpr int kSide = 420;
    double clock = 10;
    ClusterGauge gauge;
    gauge.setClockForTesting([&] { return clock; });
    gauge.resize(kSide, kSide);
    gauge.show();
    GaugeInput input;
    input.speedMph = 30;
    input.powerKw = 10;
    input.soc = 70;
    gauge.setInput(input);
    gauge.grab();
    input.speedMph = 70;
    input.powerKw = 40;
    input.soc = 71;
    gauge.setInput(input);
    gauge.grab();
    ASSERT_TRUE(gauge.ticking());
    const double start = clock;

    // Where each track's drawing reaches farthest out, in device pixels per unit.
    const double r = kSide / 2.0 - 4;
    const double radian = M_PI / 180 * gauge.devicePixelRatioF();
    const double pixels[] = {r * 240 / 130 * radian, (0.7 * r + 5) * 90 / input.powerScale * radian, (r + 1) * radian};
    const auto largestGap = [&](double at) {
        const SpringTrack* tracks[] = {&gauge.tracks().speed, &gauge.tracks().power, &gauge.tracks().charge};
        double gap = 0;
        for (int i = 0; i < 3; ++i)
            gap = std::max(gap, std::fabs(tracks[i]->position(at) - tracks[i]->target) * pixels[i]);
        return gap;
    };
    int frames = 0;
    while (gauge.ticking() && frames < 1000) {
        clock += kFrameSeconds;
        gauge.grab();
        ++frames;
    }
    EXPECT_FALSE(gauge.ticking());
    int needed = 0;  // frames until every gap is under half a pixel (these steps never pass their ends)
    while (largestGap(start + needed * kFrameSeconds) >= 0.5) ++needed;
    EXPECT_EQ(frames, needed);

    design::SystemPrefs::instance().setReduceMotionForTesting(true);
    ClusterGauge landed;
    landed.resize(kSide, kSide);
    landed.setInput(input);
    EXPECT_TRUE(gauge.grab().toImage() == landed.grab().toImage()) << "the last frame shows the gauge at rest";
}

// A reading that changes nothing the gauge shows neither repaints it nor
// starts its frames.
TEST_F(ClusterGaugeTest, TheSameReadingAgainRepaintsNothing) {
    design::SystemPrefs::instance().setReduceMotionForTesting(false);
    design::Environment::setSceneActiveForTesting(true);
    ClusterGauge gauge;
    gauge.resize(kGaugeTestSide, kGaugeTestSide);
    gauge.show();
    GaugeInput input;
    input.speedMph = 30;
    input.soc = 70;
    gauge.setInput(input);
    GaugePaintCounter counter(&gauge);
    ASSERT_TRUE(qv::test::waitUntil([&] { return counter.paints > 0 && !gauge.ticking(); }, 10000));
    counter.paints = 0;
    gauge.setInput(input);
    qv::test::settle();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_FALSE(gauge.ticking());
}

}  // namespace
}  // namespace qv::app::pages
