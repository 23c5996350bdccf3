#pragma once
// A recorded route as a sheet shows it: the map with the path coloured by
// consumption and its legend, the start and end marks, and the link to
// directions to the end. Until the drawing arrives the map waits; a finished
// drawing without a path or ends shows the empty text instead of a map.
//
//   ╭──────────── map ────────────╮
//   │  ● Start ══╗                │   ■ Regen ■ Under 150 ■ 150–220 ■ Over 220
//   │            ╚═══ ● End       │   [ map | satellite ]
//   ╰─────────────────────────────╯   [ ➤ Navigate to the end ]

#include <QWidget>
#include <optional>

#include "app/kit/RouteDrawingModel.h"
#include "app/mapview/MapOverlays.h"
#include "app/mapview/RouteMaps.h"

class QHBoxLayout;
class QVBoxLayout;

namespace qv::design {

class StyledLabel;

class RouteDrawingView : public QWidget {
    Q_OBJECT
public:
    RouteDrawingView(std::optional<geo::Coordinate> start, std::optional<geo::Coordinate> end, const QString& emptyText,
                     int height, QWidget* parent = nullptr, MapViewFactory factory = defaultMapViewFactory());

    // The load finished with this drawing.
    void setDrawing(const RouteDrawing& drawing);
    // The load failed: the map of the ends where there are some, no empty
    // text (the caller says what failed).
    void setFailed();
    // Waits for a drawing again (a retry).
    void setLoading();
    // Leads the row of the link to the end (created when the route has none).
    void addAction(QWidget* action);
    bool loaded() const { return loaded_; }
    bool mapShown() const { return map_ != nullptr; }
    bool legendShown() const { return legend_ != nullptr; }
    // The empty text while it shows, else "".
    QString statusText() const;

    // The runs as map lines, each segment coloured by its later point.
    static std::vector<MapPolyline> runLines(const std::vector<RouteRun>& runs, bool dark);

private:
    void showMap(const RouteDrawing& drawing, bool ready);

    std::optional<geo::Coordinate> start_;
    std::optional<geo::Coordinate> end_;
    int height_;
    MapViewFactory factory_;
    QVBoxLayout* column_;
    QHBoxLayout* links_;
    RouteMap* map_ = nullptr;
    QWidget* legend_ = nullptr;
    StyledLabel* empty_;
    bool loaded_ = false;
};

}  // namespace qv::design
