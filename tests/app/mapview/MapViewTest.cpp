#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>

#include "MapTestSupport.h"
#include "app/mapview/MapPainter.h"
#include "app/mapview/MapView.h"
#include "app/mapview/TileStore.h"
#include "app/mapview/WheelLatch.h"
#include "core/geo/SteadyFit.h"
#include "support/TestHome.h"

using namespace qv::design;
namespace geo = qv::geo;

namespace {

void mouse(QWidget& w, QEvent::Type type, QPointF at, Qt::MouseButtons buttons = Qt::LeftButton) {
    QMouseEvent event(type, at, w.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

void click(QWidget& w, QPointF at) {
    mouse(w, QEvent::MouseButtonPress, at);
    mouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

struct Fixture {
    qv::test::TestHome home;
    MapView view;
    Fixture() {
        view.setTileStore(nullptr);
        view.resize(400, 300);
        view.show();
        view.setCamera({geo::mapPointFor({48.14, 11.57}), 20});
    }
};

}  // namespace

TEST(MapView, ClicksHitTheTopmostMarkerOrTheMap) {
    Fixture f;
    MapMarker below, above;
    below.id = "car";
    below.at = {48.14, 11.57};
    below.size = {30, 30};
    above.id = "start";
    above.at = {48.14, 11.57};
    above.size = {11, 11};
    MapMarker passive = above;
    passive.id = "label";
    passive.at = f.view.viewport().coordinateAt({50, 50});
    passive.interactive = false;
    f.view.setMarkers({below, above, passive});

    QStringList clicked;
    QObject::connect(&f.view, &MapView::markerClicked, [&](const QString& id) { clicked << id; });
    std::optional<geo::Coordinate> mapAt;
    QObject::connect(&f.view, &MapView::mapClicked, [&](const geo::Coordinate& at, const QPointF&) { mapAt = at; });

    click(f.view, {200, 150});  // both markers: the later one is on top
    click(f.view, {212, 150});  // only the larger one reaches here
    click(f.view, {50, 50});    // not interactive: a click on the map
    EXPECT_EQ(clicked, (QStringList{"start", "car"}));
    ASSERT_TRUE(mapAt);
    const geo::Coordinate expected = f.view.viewport().coordinateAt({50, 50});
    EXPECT_NEAR(mapAt->latitude, expected.latitude, 1e-9);
}

TEST(MapView, MemberGesturesAreToldApartFromProgrammaticMoves) {
    Fixture f;
    std::vector<bool> settled;
    QObject::connect(&f.view, &MapView::cameraSettled, [&](bool byMember) { settled.push_back(byMember); });
    EXPECT_FALSE(f.view.userMovedCamera());

    const geo::Coordinate before = f.view.viewport().coordinateAt({100, 100});
    mouse(f.view, QEvent::MouseButtonPress, {100, 100});
    mouse(f.view, QEvent::MouseMove, {130, 110});
    mouse(f.view, QEvent::MouseMove, {160, 120});
    mouse(f.view, QEvent::MouseButtonRelease, {160, 120}, Qt::NoButton);
    // What was under the pointer moved with it.
    const geo::ViewPoint now = f.view.viewport().toView(before);
    EXPECT_NEAR(now.x, 160, 1e-6);
    EXPECT_NEAR(now.y, 120, 1e-6);
    EXPECT_TRUE(f.view.userMovedCamera());
    EXPECT_EQ(settled, (std::vector<bool>{true}));

    // The wheel zooms about the pointer.
    const geo::Coordinate under = f.view.viewport().coordinateAt({300, 80});
    const double scale = f.view.camera().scale;
    QWheelEvent wheel({300, 80}, f.view.mapToGlobal(QPointF(300, 80)), {}, {0, 240}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&f.view, &wheel);
    EXPECT_NEAR(f.view.camera().scale, scale / 2, 1e-9);
    EXPECT_NEAR(f.view.viewport().toView(under).x, 300, 1e-6);
    ASSERT_TRUE(qv::test::waitFor([&] { return settled.size() == 2; }));
    EXPECT_TRUE(settled.back());

    f.view.setRegion({{48.14, 11.57}, {0.01, 0.01}});
    EXPECT_FALSE(f.view.userMovedCamera());
    EXPECT_FALSE(settled.back());
}

TEST(MapView, AutomaticCameraFollowsTheOverlaysUntilTheMemberMoves) {
    Fixture f;
    MapPolyline line;
    line.points = {{48.10, 11.50}, {48.20, 11.60}};
    f.view.setPolylines({line});
    f.view.setAutomaticCamera({20, 20, 20, 20}, 800);
    auto inside = [&](const geo::Coordinate& c) {
        const geo::ViewPoint p = f.view.viewport().toView(c);
        return p.x >= 19.9 && p.x <= 380.1 && p.y >= 19.9 && p.y <= 280.1;
    };
    EXPECT_TRUE(inside({48.10, 11.50}) && inside({48.20, 11.60}));

    line.points.push_back({48.40, 11.90});  // the trail grows
    f.view.setPolylines({line});
    EXPECT_TRUE(inside({48.40, 11.90}));

    QKeyEvent key(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(&f.view, &key);
    EXPECT_TRUE(f.view.userMovedCamera());
    const geo::Camera framed = f.view.camera();
    line.points.push_back({49.5, 13.0});
    f.view.setPolylines({line});
    EXPECT_EQ(f.view.camera(), framed);  // the member's framing stays
}

TEST(MapView, ResizingKeepsTheRegionInView) {
    Fixture f;
    f.view.setRegion({{48.14, 11.57}, {0.02, 0.02}});
    f.view.resize(200, 600);
    const geo::CoordinateRegion shown = f.view.visibleRegion();
    EXPECT_NEAR(shown.center.latitude, 48.14, 1e-9);
    EXPECT_GE(shown.span.longitudeDelta, 0.02 - 1e-9);
}

TEST(MapView, OverlayChangesRepaintOverTheCachedTileLayer) {
    qv::test::TestHome home;
    MapView view;
    auto tiles = std::make_shared<TileStore>(new DirectoryTileSource(qv::test::fixtureTiles()), QStringLiteral("t"));
    view.setTileStore(tiles);
    view.resize(300, 200);
    view.setRegion({{48.14, 11.57}, {0.02, 0.02}});
    view.grab();
    ASSERT_TRUE(qv::test::waitFor([&] {
        view.grab();
        return tiles->settled(neededTiles(view.viewport(), *tiles, view.devicePixelRatioF()));
    }));
    view.grab();
    const int renders = view.baseRenders();
    MapMarker marker;
    marker.at = {48.14, 11.57};
    marker.fill = Qt::red;
    view.setMarkers({marker});
    view.setPosition(PositionDot{{48.141, 11.571}, std::nullopt});
    view.grab();
    EXPECT_EQ(view.baseRenders(), renders);
    view.setCamera(geo::panned(view.camera(), 10, 0));
    view.grab();
    EXPECT_EQ(view.baseRenders(), renders + 1);
}

TEST(MapView, EqualLinesKeepTheirPathsAndOtherLinesAreProjectedAgain) {
    Fixture f;
    MapPolyline line;
    line.id = "route";
    line.points = {{48.139, 11.569}, {48.141, 11.571}, {48.142, 11.575}};
    line.casing = Qt::white;
    f.view.setPolylines({line});
    f.view.grab();
    EXPECT_EQ(f.view.linePathBuilds(), 1);
    MapOverlays same;  // what an owner rebuilding every overlay hands again
    same.polylines = {line};
    MapMarker car;
    car.at = {48.14, 11.57};
    same.markers = {car};
    f.view.setOverlays(same);
    f.view.grab();
    EXPECT_EQ(f.view.linePathBuilds(), 1);
    line.colors = {Qt::red};
    f.view.setPolylines({line});
    f.view.grab();
    EXPECT_EQ(f.view.linePathBuilds(), 2);
}

// A map shown with more positions than a frame can stroke starts drawing
// them on a worker when they arrive; the repaint it asks for shows them.
TEST(MapView, ManyRoutesShowOnceTheWorkerHasDrawnThem) {
    Fixture f;
    const QImage bare = f.view.grab().toImage();
    auto lines = std::make_shared<std::vector<MapPolyline>>();
    std::size_t positions = 0;
    for (int r = 0; positions <= RouteLayer::kWorkerPositions; ++r) {
        MapPolyline line;
        line.id = QString::number(r);
        for (int i = 0; i < 500; ++i) line.points.push_back({48.135 + 0.00002 * i, 11.565 + 0.0002 * r});
        positions += line.points.size();
        lines->push_back(std::move(line));
    }
    MapOverlays overlays;
    overlays.lineGroups = {{lines}};
    f.view.setOverlays(overlays);
    EXPECT_TRUE(f.view.drawingLines()) << "started before the first paint";
    ASSERT_TRUE(qv::test::waitFor([&] {
        f.view.grab();
        return !f.view.drawingLines();
    }));
    EXPECT_NE(f.view.grab().toImage(), bare);
    EXPECT_EQ(f.view.linePathBuilds(), 0) << "projected on the painting thread";
}

// A page scrolled with the wheel keeps scrolling when a map inside it slides
// under the pointer; the map zooms on a wheel that begins over it.
TEST(MapViewWheel, APageScrollCarriesOnOverAMap) {
    qv::test::TestHome home;
    QScrollArea area;
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* above = new QWidget;
    above->setFixedHeight(400);
    auto* map = new MapView;
    map->setFixedHeight(300);
    column->addWidget(above);
    column->addWidget(map);
    column->addStretch();
    page->setFixedHeight(1400);
    area.setWidget(page);
    area.resize(400, 500);
    area.show();
    map->setRegion({{48.14, 11.57}, {0.05, 0.05}});
    const double scale = map->camera().scale;

    quint64 time = 1'000'000;
    auto wheel = [&](QWidget* target, quint64 at) {
        QWheelEvent event({10, 10}, target->mapToGlobal(QPointF(10, 10)), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        event.setTimestamp(at);
        QApplication::sendEvent(target, &event);
    };
    struct Step {
        QWidget* target;
        quint64 after;  // ms after the step before
        bool zooms;
    };
    const Step steps[] = {
        {above, 0, false},  // the page scrolls
        {map, 50, false},   // the map has slid under the pointer: the page goes on
        {map, 50, false},   // and on, while the steps keep coming
        {map, 1000, true},  // a pause: a wheel over the map is the map's
        {map, 50, true},
    };
    int index = 0;
    for (const Step& step : steps) {
        time += step.after;
        const double before = map->camera().scale;
        wheel(step.target, time);
        EXPECT_EQ(map->camera().scale != before, step.zooms) << "step " << index;
        ++index;
    }
    EXPECT_NE(map->camera().scale, scale);
}

// A held fit keeps its camera for coordinates that still fit it; a move of
// any other kind (the member's, a focus's camera) ends the hold, a resize
// fits again where the set no longer fits or would look small, and `afresh`
// refits what still fits.
TEST(MapView, AHeldFitStaysUntilTheCoordinatesEscapeOrTheCameraIsMoved) {
    const geo::EdgeInsets padding{28, 28, 28, 28};
    const std::vector<geo::Coordinate> first{{48.13, 11.55}, {48.15, 11.60}};
    std::vector<geo::Coordinate> grown = first;
    grown.push_back({48.14, 11.575});
    const std::vector<geo::Coordinate> far{{48.13, 11.55}, {48.40, 11.90}};
    struct Case {
        const char* name;
        std::function<void(MapView&)> between;
        std::vector<geo::Coordinate> next;
        bool afresh;
        bool keeps;
    };
    const Case cases[] = {
        {"a page inside", [](MapView&) {}, grown, false, true},
        {"a page far out", [](MapView&) {}, far, false, false},
        {"afresh", [](MapView& view) { view.setCamera(geo::panned(view.camera(), 3, 0)); }, first, true, false},
        {"after another camera", [](MapView& view) { view.setCamera(geo::panned(view.camera(), 60, 0)); }, grown, false,
         false},
        {"after the member's pan",
         [](MapView& view) {
             mouse(view, QEvent::MouseButtonPress, {200, 150});
             mouse(view, QEvent::MouseMove, {170, 150});
             mouse(view, QEvent::MouseButtonRelease, {170, 150}, Qt::NoButton);
         },
         grown, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.view.holdCoordinates(first, padding, 800);
        const geo::Camera fitted = f.view.camera();
        c.between(f.view);
        const geo::Camera before = f.view.camera();
        f.view.holdCoordinates(c.next, padding, 800, 0, c.afresh);
        EXPECT_EQ(f.view.camera() == before, c.keeps);
        const geo::MapRect rect = geo::withMinimumSpan(*geo::boundingRect(c.next), 800);
        EXPECT_TRUE(geo::rectInView(rect, f.view.camera(), {400, 300}, padding));
        if (c.afresh) {
            EXPECT_EQ(f.view.camera(), fitted) << "not the set's own fit";
        }
    }

    // Resizes: a view that grows past a step fits the set closer, one that
    // shrinks so that the set escapes fits it farther out.
    for (const QSize size : {QSize(900, 700), QSize(160, 120)}) {
        SCOPED_TRACE(size.width());
        Fixture f;
        f.view.holdCoordinates(first, padding, 800);
        const double scale = f.view.camera().scale;
        f.view.resize(size);
        EXPECT_EQ(f.view.camera().scale<scale, size.width()> 400);
        const geo::MapRect rect = geo::withMinimumSpan(*geo::boundingRect(first), 800);
        EXPECT_TRUE(geo::rectInView(rect, f.view.camera(), {double(size.width()), double(size.height())}, padding));
        const geo::Camera resized = f.view.camera();
        f.view.holdCoordinates(grown, padding, 800);
        EXPECT_EQ(f.view.camera(), resized) << "the hold did not follow the resize";
    }
}

namespace map_view_frames {

// The regions the view's paint events were asked to cover.
class MapPaintRegions : public QObject {
public:
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }
};

}  // namespace map_view_frames

TEST(MapView, AnAnimationFrameRepaintsOnlyTheAnimatedAreasAndTheMarkersInThem) {
    Fixture f;
    int ringPaints = 0, stillPaints = 0;
    MapMarker pulsing;
    pulsing.id = QStringLiteral("pulsing");
    pulsing.at = {48.14, 11.57};
    pulsing.size = {34, 52};
    pulsing.anchor = {0.5, 15.0 / 52};
    pulsing.animatedArea = QRectF(-13, -15, 60, 60);  // reaches past its box
    pulsing.paint = [&](QPainter&, const QRectF&) { ++ringPaints; };
    MapMarker still;
    still.id = QStringLiteral("still");
    still.at = {48.1405, 11.5735};
    still.paint = [&](QPainter&, const QRectF&) { ++stillPaints; };
    f.view.setMarkers({pulsing, still});
    map_view_frames::MapPaintRegions seen;
    f.view.installEventFilter(&seen);
    ASSERT_TRUE(qv::test::waitFor([&] { return seen.paints > 0 && ringPaints > 0; }, 10000));
    EXPECT_GT(stillPaints, 0) << "a whole paint draws every marker";

    const QRectF box = markerRect(f.view.viewport(), pulsing);
    const QRect area = pulsing.animatedArea->translated(box.topLeft()).toAlignedRect().adjusted(-1, -1, 1, 1);
    ASSERT_FALSE(area.intersects(markerRect(f.view.viewport(), still).toAlignedRect().adjusted(-9, -9, 9, 9)));
    // A frame paints an opaque patch over the area, so that neither the map
    // nor what shows through its rounded box is painted beneath it.
    map_view_frames::MapPaintRegions patch;
    for (int frame = 0; frame < 3; ++frame) {
        seen.painted = patch.painted = {};
        seen.paints = patch.paints = ringPaints = stillPaints = 0;
        f.view.repaintAnimatedAreas();
        auto* layer = f.view.findChild<QWidget*>(QStringLiteral("qv.map.animatedLayer"));
        ASSERT_TRUE(layer) << frame;
        if (frame == 0) layer->installEventFilter(&patch);
        ASSERT_TRUE(qv::test::waitFor([&] { return patch.paints > 0; }, 10000)) << frame;
        EXPECT_TRUE(layer->testAttribute(Qt::WA_OpaquePaintEvent));
        EXPECT_EQ(patch.painted.translated(layer->pos()).boundingRect(), area) << frame;
        EXPECT_EQ(ringPaints, 1) << frame;
        EXPECT_EQ(stillPaints, 0) << "a marker outside the frame's area is not drawn";
        // Once the patch is shown; its first showing may expose the map.
        if (frame > 0) {
            EXPECT_EQ(seen.paints, 0) << "frame " << frame << " repainted the map beneath the patch";
        }
    }
}

// Over a rounded corner the page shows through the map: there a frame
// repaints the map's area, with the page beneath it, and no patch covers it.
TEST(MapView, AnAnimationFrameAtARoundedCornerRepaintsTheMapThere) {
    Fixture f;
    f.view.setCornerRadius(12);
    MapMarker pulsing;
    pulsing.id = QStringLiteral("pulsing");
    pulsing.at = f.view.viewport().coordinateAt({14, 14});
    pulsing.size = {20, 20};
    pulsing.animatedArea = QRectF(-10, -10, 40, 40);
    pulsing.paint = [](QPainter&, const QRectF&) {};
    f.view.setMarkers({pulsing});
    map_view_frames::MapPaintRegions seen;
    f.view.installEventFilter(&seen);
    ASSERT_TRUE(qv::test::waitFor([&] { return seen.paints > 0; }, 10000));
    seen.painted = {};
    seen.paints = 0;
    f.view.repaintAnimatedAreas();
    ASSERT_TRUE(qv::test::waitFor([&] { return seen.paints > 0; }, 10000));
    const QRectF box = markerRect(f.view.viewport(), pulsing);
    EXPECT_EQ(seen.painted.boundingRect(),
              (pulsing.animatedArea->translated(box.topLeft()).toAlignedRect().adjusted(-1, -1, 1, 1) & f.view.rect()));
    const auto* layer = f.view.findChild<QWidget*>(QStringLiteral("qv.map.animatedLayer"));
    EXPECT_TRUE(!layer || layer->isHidden());
}
