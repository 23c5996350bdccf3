#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "MapTestSupport.h"
#include "app/mapview/HistoryMapCanvas.h"
#include "app/mapview/MapView.h"
#include "app/mapview/RouteInk.h"
#include "core/geo/SteadyFit.h"

using namespace qv::design;

namespace {

SharedHistoryRoute sharedRoute(std::int64_t id) {
    std::vector<qv::HistoryCoordinate> segment;
    for (int i = 0; i < 50; ++i)
        segment.push_back({48.13 + 0.0005 * i + 0.01 * double(id), 11.56 + 0.0007 * i, double(i), 150.0 + i, {}});
    return std::make_shared<const qv::HistoryRoute>(qv::HistoryRoute{id, {segment}});
}

const MapLineGroup* groupOf(const MapView& map, std::int64_t id) {
    const QString prefix = QStringLiteral("r%1s").arg(id);
    for (const MapLineGroup& group : map.overlays().lineGroups)
        if (!group.lines->empty() && group.lines->front().id.startsWith(prefix)) return &group;
    return nullptr;
}

}  // namespace

// Years of routes reach the map as shared lines: a route's lines are made
// once and handed over as they are while the route stays, and only the very
// route they were made from keeps them.
TEST(HistoryMapCanvas, EachRoutesLinesAreMadeOnceAndSharedWithTheMap) {
    HistoryMapCanvas canvas;
    const auto first = sharedRoute(1);
    const auto second = sharedRoute(2);
    canvas.setRoutes({first});
    const MapLineGroup* before = groupOf(*canvas.mapView(), 1);
    ASSERT_NE(before, nullptr);
    const auto firstLines = before->lines;

    canvas.setRoutes({first, second});  // a page more arrived
    ASSERT_EQ(canvas.mapView()->overlays().lineGroups.size(), 2u);
    EXPECT_EQ(groupOf(*canvas.mapView(), 1)->lines, firstLines) << "the kept route was coloured again";
    ASSERT_NE(groupOf(*canvas.mapView(), 2), nullptr);

    canvas.setRoutes({sharedRoute(1), second});  // the same id, another route
    EXPECT_NE(groupOf(*canvas.mapView(), 1)->lines, firstLines) << "lines of a route that was replaced stayed";

    canvas.focusDrive(2, false);  // the others fade, their lines still shared
    const MapLineGroup* faded = groupOf(*canvas.mapView(), 1);
    ASSERT_NE(faded, nullptr);
    EXPECT_LT(faded->opacity, 1.0);
    EXPECT_EQ(groupOf(*canvas.mapView(), 2), nullptr);  // the focused route is drawn on its own
}

// Routes coloured on the worker that fetched them reach the map as they are:
// the canvas colours a route itself only when its colours are no longer those
// in force.
TEST(HistoryMapCanvas, RoutesColouredOnAWorkerAreDrawnWithoutColouringAgain) {
    struct Case {
        const char* name;
        bool staleInk;
    };
    for (const Case& c : {Case{"colours in force", false}, Case{"colours of another appearance", true}}) {
        SCOPED_TRACE(c.name);
        HistoryMapCanvas canvas;
        RouteInk ink = RouteInk::current(qv::geo::RouteMetric::wh);
        if (c.staleInk) ink.bands[1] = QColor(1, 2, 3);
        const auto route = sharedRoute(7);
        const auto runs = std::make_shared<const HistoryRouteRuns>(buildHistoryRouteRuns(*route, ink));
        ASSERT_TRUE(runs->lines && !runs->lines->empty());
        canvas.setRoutes({route}, {runs});
        const MapLineGroup* group = groupOf(*canvas.mapView(), 7);
        ASSERT_NE(group, nullptr);
        if (!c.staleInk) {
            EXPECT_EQ(group->lines, runs->lines) << "the worker's lines were coloured again";
        } else {
            EXPECT_NE(group->lines, runs->lines) << "lines in colours no longer in force were drawn";
            EXPECT_EQ(*group->lines, historyRouteLines(*runs, RouteInk::current(qv::geo::RouteMetric::wh)));
        }
    }
}

// The card's map shows at once and its routes once a worker has projected
// and stroked them: the repaint it asks for shows them, and the painting
// thread never projects them itself.
TEST(HistoryMapCanvas, RoutesShowWhenTheWorkersLayerArrives) {
    HistoryMapCanvas canvas;
    canvas.mapView()->setTileStore(nullptr);
    canvas.resize(480, 320);
    canvas.show();
    MapView& map = *canvas.mapView();
    canvas.setRoutes({sharedRoute(1), sharedRoute(2)});
    EXPECT_TRUE(map.drawingLines()) << "not started when the routes arrived";
    ASSERT_TRUE(qv::test::waitFor([&] {
        map.grab();
        return !map.drawingLines();
    }));
    MapView bare;  // the same view without routes
    bare.setTileStore(nullptr);
    bare.resize(map.size());
    bare.setCamera(map.camera());
    EXPECT_NE(map.grab().toImage(), bare.grab().toImage());
    EXPECT_EQ(map.linePathBuilds(), 0);
}

namespace {

// A period's route as the history has them: out from home towards a place,
// winding a little, its consumption changing on the way. The places reach
// further out the older the route, quickly at first and then hardly at all,
// as a member's usual places are soon all in.
SharedHistoryRoute outing(std::int64_t id) {
    constexpr double kGoldenAngle = 2.39996;
    constexpr double kFarthestKm = 9;
    const double km = 1 + kFarthestKm * (1 - std::exp(-double(id) / 25));
    const double angle = double(id) * kGoldenAngle;
    const double toLat = km * std::sin(angle) / 111.2;
    const double toLon = km * std::cos(angle) / (111.2 * std::cos(52.52 * M_PI / 180));
    std::vector<qv::HistoryCoordinate> segment;
    constexpr int kPoints = 30;
    for (int i = 0; i < kPoints; ++i) {
        const double t = double(i) / (kPoints - 1);
        const double wiggle = 0.002 * std::sin(t * 9 + double(id));
        segment.push_back({52.5163 + toLat * t + wiggle,
                           13.3777 + toLon * t - wiggle,
                           double(i),
                           120.0 + 60 * std::sin(t * 5 + double(id)),
                           {}});
    }
    return std::make_shared<const qv::HistoryRoute>(qv::HistoryRoute{id, {segment}});
}

}  // namespace

// A period loads page by page and its drawn set doubles: pages whose routes
// still fit the card's view keep its camera, so each route is stroked about
// once. Refitting to every set that reached a little further stroked every
// route loaded so far again, nearly twice the final set. Once settled, the
// camera frames every route.
TEST(HistoryMapCanvas, APagedLoadStrokesEachRouteAboutOnceAndFramesThemAll) {
    HistoryMapCanvas canvas;
    canvas.mapView()->setTileStore(nullptr);
    canvas.resize(480, 330);
    canvas.show();
    MapView& map = *canvas.mapView();
    std::vector<SharedHistoryRoute> routes;
    int moves = 0;
    QObject::connect(&map, &MapView::cameraChanged, [&] { ++moves; });
    for (const std::size_t count : {20u, 40u, 80u, 160u, 320u}) {
        while (routes.size() < count) routes.push_back(outing(std::int64_t(routes.size())));
        canvas.setRoutes(routes);
        ASSERT_TRUE(qv::test::waitFor([&] {
            map.grab();
            return !map.drawingLines();
        }));
    }
    const long finalPieces = long(map.routeLayer().pieceCount());
    ASSERT_GT(finalPieces, 640);
    EXPECT_LE(double(map.routeLayer().piecesStroked()), 1.2 * double(finalPieces));
    EXPECT_LE(moves, 3) << "the card jumped with most pages";

    std::vector<qv::geo::Coordinate> all;
    for (const auto& route : routes)
        for (const auto& c : route->segments.front()) all.push_back({c.latitude, c.longitude});
    const qv::geo::MapRect rect = *qv::geo::boundingRect(all);
    EXPECT_TRUE(qv::geo::rectInView(rect, map.camera(), {480, 330}, {28, 28, 28, 28})) << "a route is cut off";
}
