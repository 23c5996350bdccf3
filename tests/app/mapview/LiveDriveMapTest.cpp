// The live map's car dot pulses only while motion is live, and a pulse frame
// repaints the dot's square, not the map, and never covers a control on the map.

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEvent>
#include <QPalette>

#include "MapTestSupport.h"
#include "app/design/Environment.h"
#include "app/design/SystemPrefs.h"
#include "app/mapview/LiveDriveMap.h"
#include "app/mapview/MapView.h"

namespace qv::design {
namespace {

MapViewFactory plainCanvas() {
    return [] {
        auto* view = new MapView;
        view->setTileStore(nullptr);
        return view;
    };
}

LiveDriveMapData carAt(double lat, double lon) {
    LiveDriveMapData data;
    data.car = geo::Coordinate{lat, lon};
    data.heading = 40;
    return data;
}

// Collects the areas the map view is asked to paint.
class PaintLog : public QObject {
public:
    QList<QRect> areas;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) areas << static_cast<QPaintEvent*>(event)->rect();
        return false;
    }
};

class LiveDriveMapTest : public ::testing::Test {
protected:
    void TearDown() override {
        SystemPrefs::instance().setReduceMotionForTesting(std::nullopt);
        Environment::setSceneActiveForTesting(std::nullopt);
    }
};

TEST_F(LiveDriveMapTest, CarDotPulsesOnlyWhileMotionIsLive) {
    struct Case {
        const char* name;
        bool reduceMotion;
        bool sceneActive;
        bool shown;
        bool car;
        bool pulses;
    };
    const Case cases[] = {
        {"live", false, true, true, true, true},
        {"gentle motion asked for", true, true, true, true, false},
        {"window not active", false, false, true, true, false},
        {"map not on screen", false, true, false, true, false},
        {"no position yet: the placeholder shows", false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SystemPrefs::instance().setReduceMotionForTesting(c.reduceMotion);
        Environment::setSceneActiveForTesting(c.sceneActive);
        LiveDriveMap map(260, false, nullptr, plainCanvas());
        map.resize(400, 260);
        if (c.car) map.setData(carAt(52.52, 13.40));
        if (c.shown) map.show();
        EXPECT_EQ(map.pulsing(), c.pulses);
        if (!c.pulses) {
            EXPECT_EQ(map.carRing(), CarRing{}) << "at rest the ring is the faint halo";
        }
    }

    // The window loses focus mid-pulse: the ring comes back to rest at once.
    SystemPrefs::instance().setReduceMotionForTesting(false);
    Environment::setSceneActiveForTesting(true);
    LiveDriveMap map(260, false, nullptr, plainCanvas());
    map.resize(400, 260);
    map.setData(carAt(52.52, 13.40));
    map.show();
    ASSERT_TRUE(map.pulsing());
    Environment::setSceneActiveForTesting(false);
    EXPECT_FALSE(map.pulsing());
    EXPECT_EQ(map.carRing(), CarRing{});

    // Left open with the car standing still, the ring rests once the hold
    // ran out; the same reading again keeps it resting, a move wakes it.
    Environment::setSceneActiveForTesting(true);
    ASSERT_TRUE(map.pulsing());
    map.motion().endHoldForTesting();
    EXPECT_FALSE(map.pulsing());
    EXPECT_EQ(map.carRing(), CarRing{});
    map.setData(carAt(52.52, 13.40));
    EXPECT_FALSE(map.pulsing());
    map.setData(carAt(52.521, 13.401));
    EXPECT_TRUE(map.pulsing());
}

TEST_F(LiveDriveMapTest, PulseFramesRepaintOnlyTheDot) {
    SystemPrefs::instance().setReduceMotionForTesting(false);
    Environment::setSceneActiveForTesting(true);
    LiveDriveMap map(260, false, nullptr, plainCanvas());
    map.resize(400, 260);
    map.setData(carAt(52.52, 13.40));
    map.show();
    ASSERT_TRUE(map.pulsing());
    // Let the camera's first fit and the first full paint pass.
    ASSERT_TRUE(qv::test::waitFor([&] { return map.mapView()->isVisible(); }));
    qv::test::spin(1200);
    // A frame paints an opaque patch over the ring alone: neither the map
    // beneath it nor what lies behind the map is painted again.
    QWidget* patch = nullptr;
    ASSERT_TRUE(qv::test::waitFor([&] {
        patch = map.mapView()->findChild<QWidget*>(QStringLiteral("qv.map.animatedLayer"));
        return patch && patch->isVisible();
    }));
    PaintLog log, beneath;
    patch->installEventFilter(&log);
    map.mapView()->installEventFilter(&beneath);
    ASSERT_TRUE(qv::test::waitFor([&] { return log.areas.size() >= 3; }));
    const QRect dot = map.carRingArea();
    ASSERT_FALSE(dot.isEmpty());
    EXPECT_TRUE(patch->testAttribute(Qt::WA_OpaquePaintEvent));
    for (const QRect& area : log.areas)
        EXPECT_TRUE(dot.contains(area.translated(patch->pos()))) << "painted " << area.width() << "×" << area.height();
    for (const QRect& area : beneath.areas)
        EXPECT_TRUE(dot.contains(area)) << "the map painted " << area.width() << "×" << area.height();
    patch->removeEventFilter(&log);
    map.mapView()->removeEventFilter(&beneath);
}

// A control made on the map before the ring first pulsed (a callout, the
// map's own buttons) stays above the ring's patch: where the ring lies under
// it, the control's pixels show, not the map's.
TEST_F(LiveDriveMapTest, PulseFramesLeaveTheControlsOverTheRingOnTop) {
    SystemPrefs::instance().setReduceMotionForTesting(false);
    Environment::setSceneActiveForTesting(true);
    LiveDriveMap map(260, false, nullptr, plainCanvas());
    map.resize(400, 260);
    map.setData(carAt(52.52, 13.40));
    const QColor solid(Qt::magenta);
    auto* control = new QWidget(map.mapView());
    control->setAutoFillBackground(true);
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, solid);
    control->setPalette(palette);
    map.show();
    ASSERT_TRUE(qv::test::waitFor([&] { return map.mapView()->isVisible() && !map.carRingArea().isEmpty(); }));
    const QRect ring = map.carRingArea();
    control->setGeometry(ring.adjusted(2, 2, -2, -2));
    control->show();

    QWidget* patch = nullptr;
    ASSERT_TRUE(qv::test::waitFor([&] {
        patch = map.mapView()->findChild<QWidget*>(QStringLiteral("qv.map.animatedLayer"));
        return patch && patch->isVisible();
    }));
    ASSERT_TRUE(patch->geometry().intersects(control->geometry()));
    PaintLog frames;
    patch->installEventFilter(&frames);
    ASSERT_TRUE(qv::test::waitFor([&] { return frames.areas.size() >= 2; }));
    patch->removeEventFilter(&frames);

    const QImage shown = map.mapView()->grab(control->geometry()).toImage();
    int mapPixels = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixelColor(x, y) != solid) ++mapPixels;
    EXPECT_EQ(mapPixels, 0) << "of " << shown.width() * shown.height() << " pixels of the control";
}

// A frame of the pulse shows the ring's disc in the car's blue around the dot,
// from a picture made once per step: drawn again, the frame is the same.
TEST_F(LiveDriveMapTest, APulseFrameShowsTheHaloAroundTheDotAndRepeatsItself) {
    LiveDriveMap map(260, false, nullptr, plainCanvas());
    map.resize(400, 260);
    map.setData(carAt(52.52, 13.40));
    map.show();
    ASSERT_TRUE(qv::test::waitFor([&] { return map.mapView()->isVisible() && !map.carRingArea().isEmpty(); }));
    const QPoint centre = map.carRingArea().center();
    const QRect look(centre + QPoint(9, -1), QSize(2, 2));  // past the dot, inside the grown halo
    const auto pixel = [&] { return map.mapView()->grab(look).toImage().pixelColor(0, 0); };

    map.holdPulse(0);  // at rest the halo hides under the dot
    const QColor rest = pixel();
    map.holdPulse(0.25);
    const QColor frame = pixel();
    EXPECT_GT(frame.blue() - frame.red(), rest.blue() - rest.red() + 10)
        << "rest " << rest.name().toStdString() << ", frame " << frame.name().toStdString();
    map.holdPulse(0);
    map.holdPulse(0.25);
    EXPECT_EQ(pixel(), frame);
}

}  // namespace
}  // namespace qv::design
