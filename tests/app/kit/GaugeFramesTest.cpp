// The dial's and the ring's frames: their still track and figures, copied
// from pictures, read as the gauge drawn afresh; while the value arc moves,
// each frame repaints only the stretch of arc that moved, and a move under
// half a device pixel draws only its rest.

#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <vector>

#include "app/design/Appearance.h"
#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/kit/Gauges.h"
#include "app/kit/GaugesModel.h"
#include "app/support/EventLoop.h"
#include "support/ImageDifference.h"

namespace qv::design {
namespace {

// One frame of `gauge` as its widget paints it, on a transparent picture.
template <class Gauge>
QImage gaugeFrameOf(Gauge& gauge, qreal ratio, QPointF shift, bool afresh) {
    QImage image((QSizeF(gauge.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(shift);
    painter.setClipRect(QRectF(gauge.rect()));  // as the widget's own paint is
    gauge.setDrawsStillAfreshForTesting(afresh);
    gauge.paintFrame(painter);
    return image;
}

// Each paint of a gauge: its rectangle and the arc's share as it was drawn.
template <class Gauge>
class FrameLog : public QObject {
public:
    explicit FrameLog(Gauge* gauge) : gauge_(gauge) { gauge->installEventFilter(this); }
    struct Frame {
        QRegion rect;
        double fraction;
    };
    std::vector<Frame> frames;
    bool restDrawn(double rest) const {
        return std::any_of(frames.begin(), frames.end(),
                           [&](const Frame& f) { return std::abs(f.fraction - rest) < 1e-9; });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            frames.push_back({static_cast<QPaintEvent*>(event)->region(), gauge_->shownFraction()});
        return false;
    }

private:
    Gauge* gauge_;
};

// A point on the middle of a gauge's arc, at a screen-clockwise angle.
QPoint onArc(const QWidget& gauge, double diameter, double degrees) {
    const double radians = degrees * std::numbers::pi / 180;
    const QPointF centre = QRectF(gauge.rect()).center();
    return QPointF(centre.x() + diameter / 2 * std::cos(radians), centre.y() + diameter / 2 * std::sin(radians))
        .toPoint();
}

class GaugeFrames : public ::testing::Test {
protected:
    void TearDown() override { SystemPrefs::instance().setReduceMotionForTesting(std::nullopt); }
};

// Every look, sizes and pixel ratios, a painter placed between device
// pixels, resting and charging (the bolt moves the figures).
TEST_F(GaugeFrames, CopiedStillPartsMatchTheGaugeDrawnAfresh) {
    SystemPrefs::instance().setReduceMotionForTesting(true);  // the first sweep lands at once
    struct Case {
        qreal size;
        QPointF shift;
        double value;
        bool charging;
    };
    const Case cases[] = {{64, {}, 12, false}, {116, {0.3, 0.6}, 71, true}, {150, {}, 100, false}};
    for (const Appearance look : kAllAppearances) {
        const ScopedAppearance appearance(look);
        for (const qreal ratio : {1.0, 1.25, 2.0})
            for (const Case& c : cases) {
                DialGauge dial(c.size, accent());
                dial.setValue(c.value * 1.2, 0, 120);
                dial.setUnit(QStringLiteral("mph"));
                dial.setLabel(QStringLiteral("speed"));
                dial.setCharging(c.charging);
                QVBatteryRing ring(c.size);
                ring.setValue(c.value);
                ring.setCharging(c.charging);
                dial.show();
                ring.show();
                const auto compare = [&](auto& gauge, const char* name) {
                    // The font engine's first drawing of a text size comes out a few
                    // levels off its later ones: compare with a later one.
                    gaugeFrameOf(gauge, ratio, c.shift, true);
                    const QImage drawn = gaugeFrameOf(gauge, ratio, c.shift, true);
                    const QImage copied = gaugeFrameOf(gauge, ratio, c.shift, false);
                    // Blending in another order rounds a level or two differently.
                    EXPECT_LE(qv::test::largestChannelDifference(copied, drawn), 2)
                        << name << " look " << int(look) << " ratio " << ratio << " size " << c.size;
                    EXPECT_EQ(qv::test::largestChannelDifference(gaugeFrameOf(gauge, ratio, c.shift, false), copied),
                              0);
                    EXPECT_EQ(gauge.stillDrawings(), 1) << name << ": the still parts are drawn once, then copied";
                };
                compare(dial, "dial");
                compare(ring, "ring");
            }
    }
}

TEST_F(GaugeFrames, TheStillPartsAreDrawnAgainOnlyForANewSizeRatioLookOrFigure) {
    SystemPrefs::instance().setReduceMotionForTesting(true);
    const ScopedAppearance dark(Appearance::Dark);
    DialGauge dial(116, accent());
    dial.setValue(54, 0, 120);
    dial.show();
    gaugeFrameOf(dial, 1, {}, false);
    gaugeFrameOf(dial, 1, {}, false);
    EXPECT_EQ(dial.stillDrawings(), 1);
    gaugeFrameOf(dial, 2, {}, false);
    EXPECT_EQ(dial.stillDrawings(), 2) << "another pixel ratio";
    {
        const ScopedAppearance light(Appearance::Light);
        gaugeFrameOf(dial, 2, {}, false);
        EXPECT_EQ(dial.stillDrawings(), 3) << "another look";
    }
    gaugeFrameOf(dial, 2, {}, false);
    EXPECT_EQ(dial.stillDrawings(), 4) << "back to dark";
    dial.setValue(60, 0, 120);
    gaugeFrameOf(dial, 2, {}, false);
    EXPECT_EQ(dial.stillDrawings(), 5) << "another figure";
}

// While its arc moves, a frame repaints the stretch of arc that moved: the
// far parts of the track and the centre are not drawn again after the
// number's own repaint.
TEST_F(GaugeFrames, AMovingArcRepaintsOnlyTheStretchThatMoved) {
    SystemPrefs::instance().setReduceMotionForTesting(false);
    constexpr qreal kSize = 116;
    const double dialDiameter = gauges::dialDiameter(kSize);
    const double ringDiameter = 100 * kSize / 116;
    DialGauge dial(kSize, accent());
    dial.setValue(54, 0, 120);
    QVBatteryRing ring(kSize);
    ring.setValue(71);
    dial.show();
    ring.show();
    const double dialRest = 60.0 / 120 * 0.75, ringRest = 0.72;
    ASSERT_TRUE(qv::test::waitUntil([&] { return dial.shownFraction() == 54.0 / 120 * 0.75; }));
    ASSERT_TRUE(qv::test::waitUntil([&] { return ring.shownFraction() == 0.71; }));
    FrameLog dialLog(&dial);
    FrameLog ringLog(&ring);

    dial.setValue(60, 0, 120);  // the arc's end moves from 256.5° to 270° (the top)
    ring.setValue(72);          // from 165.6° to 169.2° (a little above the left)
    ASSERT_TRUE(qv::test::waitUntil([&] { return dialLog.restDrawn(dialRest) && ringLog.restDrawn(ringRest); }));

    const auto check = [](const auto& log, const QWidget& gauge, std::initializer_list<QPoint> still,
                          const char* name) {
        int arcFrames = 0;
        for (const auto& frame : log.frames) {
            EXPECT_NE(frame.rect, QRegion(gauge.rect())) << name << ": no frame repaints the whole gauge";
            for (const QPoint point : still)
                EXPECT_FALSE(frame.rect.contains(point)) << name << " point " << point.x() << "," << point.y();
            if (!frame.rect.contains(gauge.rect().center())) ++arcFrames;
        }
        EXPECT_GE(arcFrames, 2) << name << ": the arc moves over several frames";
    };
    // The dial: its left and right extremes and the gap at its bottom (the
    // centre's square reaches over the track's diagonals).
    check(dialLog, dial, {onArc(dial, dialDiameter, 180), onArc(dial, dialDiameter, 0), onArc(dial, dialDiameter, 90)},
          "dial");
    // The ring: its top (where the arc starts), its right and its bottom.
    check(ringLog, ring, {onArc(ring, ringDiameter, -90), onArc(ring, ringDiameter, 0), onArc(ring, ringDiameter, 90)},
          "ring");
}

// A new figure whose arc moves by less than half a device pixel draws the
// arc's rest and no frames on the way.
TEST_F(GaugeFrames, AMoveUnderHalfADevicePixelDrawsOnlyItsRest) {
    SystemPrefs::instance().setReduceMotionForTesting(false);
    DialGauge dial(116, accent());
    dial.setValue(54, 0, 120);
    QVBatteryRing ring(116);
    ring.setValue(71);
    dial.show();
    ring.show();
    ASSERT_TRUE(qv::test::waitUntil([&] { return dial.shownFraction() == 54.0 / 120 * 0.75; }));
    ASSERT_TRUE(qv::test::waitUntil([&] { return ring.shownFraction() == 0.71; }));
    FrameLog dialLog(&dial);
    FrameLog ringLog(&ring);

    dial.setValue(54.05, 0, 120);  // 0.02° of arc
    ring.setValue(71.01);
    const double dialRest = 54.05 / 120 * 0.75, ringRest = 0.7101;
    ASSERT_TRUE(qv::test::waitUntil([&] { return dialLog.restDrawn(dialRest) && ringLog.restDrawn(ringRest); }));
    // The number's repaint and the arc's rest, which the event loop may join.
    EXPECT_LE(dialLog.frames.size(), 2u);
    EXPECT_LE(ringLog.frames.size(), 2u);
}

}  // namespace
}  // namespace qv::design
