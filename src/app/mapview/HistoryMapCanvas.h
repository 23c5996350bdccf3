#pragma once
// Every recorded route of a period on one map, coloured by a metric. A click
// on a route focuses its drive: the camera fits it between the overlays, the
// other routes fade, its ends get labelled dots and a card names the drive
// and steps to the newer or older one. Several routes under a click ask the
// owner to let the member choose.
//
//   ┌──────────────────────────────── [Fit routes][Map|Satellite] ┐
//   │        ~~~~ routes ~~~~        ● From · Home                 │
//   │ ╭ Home → Office (12 km)   × ╮                                │
//   │ │ Mar 4, 08:12 · 12 km · 22m│   focus card, or "Choose a drive"
//   │ │ ‹ 3 of 9 ›       Details  │                                │
//   │ ╰───────────────────────────╯                                │
//   │ Est. Wh/km ━━ ━━ ━━ ━━ ━━ ━━                                  │
//   └──────────────────────────────────────────────────────────────┘

#include <QRgb>
#include <QWidget>
#include <optional>
#include <unordered_map>
#include <vector>

#include "app/mapview/HistoryRouteRuns.h"
#include "app/mapview/MapOverlays.h"
#include "app/mapview/RouteInk.h"
#include "app/mapview/RouteMaps.h"
#include "core/fields/FieldUnits.h"
#include "core/geo/RouteMetric.h"
#include "core/model/Drive.h"
#include "core/model/HistoryRoutes.h"

namespace qv::design {

class MapView;
class QVBtn;
class RouteLegend;
class FocusCard;

class HistoryMapCanvas : public QWidget {
    Q_OBJECT
public:
    explicit HistoryMapCanvas(QWidget* parent = nullptr, MapViewFactory factory = defaultMapViewFactory());

    // `runs`, when given, are the routes' runs in the same order, made on a
    // worker; a route without them is cut here. Runs coloured on the worker in
    // the colours in force are drawn as they are; other routes' lines are made
    // here, once per metric and appearance. A change of nothing redraws nothing.
    // Routes are taken as shared: the same pointers are the same routes.
    void setRoutes(std::vector<SharedHistoryRoute> routes, std::vector<SharedRouteRuns> runs = {});
    void setDrives(std::vector<Drive> drives);
    // Drives and routes at once: one redraw.
    void setPeriod(std::vector<Drive> drives, std::vector<SharedHistoryRoute> routes,
                   std::vector<SharedRouteRuns> runs);
    void setMetric(geo::RouteMetric metric);
    void setUnits(const fields::UnitPreferences& units);
    void setPackKwh(std::optional<double> measured, std::optional<double> original);

    void focusDrive(std::optional<std::int64_t> driveId, bool animate = true);
    std::optional<std::int64_t> focusId() const { return focusId_; }
    void fitRoutes();
    // A click at a view point of the map, as the map reports it.
    void clickAt(const QPointF& point);

    MapView* mapView() const { return map_; }
    QWidget* focusCard() const;
    QString focusTitle() const;
    QString focusSummary() const;

signals:
    // Several drives lie under a click, or "Choose a drive" was pressed.
    void choicesRequested(const std::vector<qv::Drive>& drives);
    void detailsRequested(const qv::Drive& drive);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    void layoutOverlays();
    void fitFocused(int animationMs);
    // Frames every route by their extents on a zoom step. The camera follows
    // the set while the member has not moved it, held while the routes still
    // fit it unless `afresh`: a page of routes inside the view redraws only
    // its own routes.
    void fitAll(int animationMs, bool afresh = true);
    bool takeRoutes(std::vector<SharedHistoryRoute> routes, std::vector<SharedRouteRuns> runs);
    const Drive* focusedDrive() const;
    std::vector<std::int64_t> routeIds() const;
    const HistoryRouteRuns& runsAt(std::size_t index);
    using SharedLines = std::shared_ptr<const std::vector<MapPolyline>>;
    const SharedLines& plainLines(std::size_t index);

    std::vector<SharedHistoryRoute> routes_;
    std::vector<SharedRouteRuns> runs_;  // beside `routes_`, filled as needed
    // Each route's lines at full opacity, for the metric and the appearance's
    // colours they were made with (`linesInk_`), handed to the map as they are.
    std::unordered_map<std::int64_t, SharedLines> lines_;
    std::optional<RouteInk> linesInk_;
    std::vector<Drive> drives_;
    geo::RouteMetric metric_ = geo::RouteMetric::wh;
    fields::UnitPreferences units_;
    std::optional<double> measuredKwh_, originalKwh_;
    std::optional<std::int64_t> focusId_;

    MapView* map_;
    QWidget* top_;
    QWidget* bottom_;
    FocusCard* card_;
    QVBtn* choose_;
    RouteLegend* legend_;
};

}  // namespace qv::design
