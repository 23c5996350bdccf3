// The kit's readouts repaint only for a figure that changed, and then only
// the part that shows it: a reading that brings the same figures again
// draws nothing and starts no motion.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "app/design/Palette.h"
#include "app/design/SystemPrefs.h"
#include "app/kit/ChargeLimitBar.h"
#include "app/kit/Gauges.h"
#include "app/kit/PowerReadouts.h"
#include "app/kit/PowerReadoutsModel.h"
#include "app/support/EventLoop.h"
#include "app/support/PaintLog.h"

namespace qv::design {
namespace {

constexpr int kBarWidth = 400;

class ReadoutRepaint : public ::testing::Test {
protected:
    void SetUp() override { SystemPrefs::instance().setReduceMotionForTesting(true); }
    void TearDown() override { SystemPrefs::instance().setReduceMotionForTesting(std::nullopt); }
};

// The x of a level on the bar's track.
int trackX(const ChargeLimitBar& bar, double percent) {
    return int(bar.barRect().left() + bar.barRect().width() * percent / 100);
}

TEST_F(ReadoutRepaint, TheLimitBarRepaintsOnlyThePartThatChanged) {
    for (const bool settable : {true, false}) {
        ChargeLimitBar bar;
        bar.setSettable(settable);
        bar.setLevel(50);
        bar.setLimit(80);
        bar.resize(kBarWidth, bar.sizeHint().height());
        bar.show();
        qv::test::PaintLog log(&bar);
        ASSERT_TRUE(log.waitForFirstFrame());

        bar.setLevel(50);
        bar.setLimit(80);
        bar.setCharging(false);
        bar.setSettable(settable);
        qv::test::settle();
        EXPECT_TRUE(log.paints.empty()) << "the same figures again, settable " << settable;

        bar.setLevel(55);  // the fill's end moves, its colour stays
        ASSERT_TRUE(qv::test::waitUntil([&] { return !log.paints.empty(); }));
        QRect painted = log.paintedOf(&bar);
        EXPECT_TRUE(painted.contains(trackX(bar, 52.5), int(bar.barRect().center().y())));
        EXPECT_GT(painted.left(), trackX(bar, 45)) << "settable " << settable;
        EXPECT_LT(painted.right(), trackX(bar, 60)) << "the limit's mark is not drawn again";
        log.paints.clear();

        bar.setLimit(90);
        ASSERT_TRUE(qv::test::waitUntil([&] { return !log.paints.empty(); }));
        painted = log.paintedOf(&bar);
        EXPECT_TRUE(painted.contains(trackX(bar, 80), int(bar.barRect().center().y())));
        EXPECT_TRUE(painted.contains(trackX(bar, 90), int(bar.barRect().center().y())));
        EXPECT_GT(painted.left(), trackX(bar, 60)) << "the fill's end is not drawn again";
        log.paints.clear();

        bar.setCharging(true);  // the whole fill takes the charging colour, nothing above it changes
        ASSERT_TRUE(qv::test::waitUntil([&] { return !log.paints.empty(); }));
        painted = log.paintedOf(&bar);
        EXPECT_LE(painted.left(), int(bar.barRect().left()));
        EXPECT_GT(painted.top(), int(bar.barRect().top())) << "settable " << settable;
    }
}

// Only a figure that changed draws anew; the same ones again start nothing.
TEST_F(ReadoutRepaint, TheDialAndTheRingRepaintOnlyForANewFigure) {
    DialGauge dial(116, accent());
    dial.setValue(54, 0, 120);
    dial.setUnit(QStringLiteral("mph"));
    dial.setLabel(QStringLiteral("speed"));
    QVBatteryRing ring(128);
    ring.setValue(71);
    for (QWidget* gauge : std::initializer_list<QWidget*>{&dial, &ring}) gauge->show();
    qv::test::PaintLog dialLog(&dial), ringLog(&ring);
    ASSERT_TRUE(dialLog.waitForFirstFrame());
    ASSERT_TRUE(ringLog.waitForFirstFrame());

    dial.setValue(54, 0, 120);
    dial.setUnit(QStringLiteral("mph"));
    dial.setLabel(QStringLiteral("speed"));
    dial.setTone(accent());
    dial.setCharging(false);
    ring.setValue(71);
    ring.setCharging(false);
    qv::test::settle();
    EXPECT_TRUE(dialLog.paints.empty());
    EXPECT_TRUE(ringLog.paints.empty());
    EXPECT_FALSE(dial.live());

    dial.setUnit(QStringLiteral("km/h"));  // the centre alone shows it
    ASSERT_TRUE(qv::test::waitUntil([&] { return !dialLog.paints.empty(); }));
    const QRect centre = dialLog.paintedOf(&dial);
    EXPECT_TRUE(centre.contains(dial.rect().center()));
    EXPECT_FALSE(centre.contains(dial.width() / 2, 2)) << "the arc's top is not drawn again";

    dial.setValue(60, 0, 120);
    ring.setValue(72);
    EXPECT_TRUE(qv::test::waitUntil([&] { return dialLog.paints.size() > 1 && !ringLog.paints.empty(); }));
}

// The power fill's gradient spans its length, so a frame repaints the fill
// and the centre mark, never the other side of the track.
TEST_F(ReadoutRepaint, AMovingPowerFillRepaintsOnlyTheFill) {
    for (const bool regenerating : {false, true}) {
        const double sign = regenerating ? -1 : 1;
        PowerBar bar;
        bar.setState(20 * sign, 60, false, std::nullopt, false);
        bar.resize(kBarWidth, bar.sizeHint().height());
        bar.show();
        auto* track = bar.findChild<QWidget*>(QStringLiteral("qv.powerTrack"));
        ASSERT_NE(track, nullptr);
        qv::test::PaintLog log(&bar);
        ASSERT_TRUE(log.waitForFirstFrame());

        SystemPrefs::instance().setReduceMotionForTesting(false);
        bar.setState(30 * sign, 60, false, std::nullopt, false);
        const int middle = track->x() + track->width() / 2;
        const int end = int(track->width() * powerFillFraction(30, 60));
        std::vector<QRect> frames;
        ASSERT_TRUE(qv::test::waitUntil([&] {
            frames.clear();
            for (const auto& paint : log.paints)
                if (paint.widget == track) frames.push_back(paint.rect);
            return std::any_of(frames.begin(), frames.end(), [&](const QRect& frame) {
                return regenerating ? frame.left() <= middle - end + 1 : frame.right() >= middle + end - 1;
            });
        })) << "the fill reaches its rest, regenerating "
            << regenerating;
        EXPECT_GE(frames.size(), 2u) << "the fill moves over several frames";
        constexpr int kMarkAndEdges = 4;
        for (const QRect& frame : frames) {
            if (regenerating)
                EXPECT_LE(frame.right(), middle + kMarkAndEdges) << "the drawing side is not repainted";
            else
                EXPECT_GE(frame.left(), middle - kMarkAndEdges) << "the regenerating side is not repainted";
        }
        SystemPrefs::instance().setReduceMotionForTesting(true);
    }
}

}  // namespace
}  // namespace qv::design
