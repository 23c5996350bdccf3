#pragma once
// The kit's small maps. `PlaceMap`: one place with its marker, the style
// switch and a link to the place in an outside map service. `RouteMap`: one
// drive's route in coloured runs with "Start" and "End" dots, an optional
// legend and the style switch. Both wait in a `MapSlot` until the page is
// still, and both follow the stored map style.

#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/mapview/MapOverlays.h"
#include "core/geo/Mercator.h"

class QVBoxLayout;

namespace qv::design {

class MapSlot;
class MapView;

// Builds the live map of a slot; tests and the gallery swap in their tiles.
using MapViewFactory = std::function<MapView*()>;
MapViewFactory defaultMapViewFactory();

class PlaceMap : public QWidget {
    Q_OBJECT
public:
    static constexpr double kSpan = 0.008;
    PlaceMap(const geo::Coordinate& place, const QString& title, int height, QWidget* parent = nullptr,
             MapViewFactory factory = defaultMapViewFactory());

    MapSlot* slot() const { return slot_; }
    MapView* mapView() const;
    // The place's page; nothing (and no link shown) for an invalid place.
    std::optional<QUrl> placeUrl() const;
    static MapMarker placeMarker(const geo::Coordinate& place, const QString& title, bool dark);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    geo::Coordinate place_;
    QString title_;
    MapSlot* slot_;
};

class RouteMap : public QWidget {
    Q_OBJECT
public:
    // `runs` are the coloured runs of the route; without them the route is
    // drawn as one accent line.
    RouteMap(std::vector<geo::Coordinate> route, std::vector<MapPolyline> runs, std::optional<geo::Coordinate> start,
             std::optional<geo::Coordinate> end, int height, bool ready, QWidget* parent = nullptr,
             MapViewFactory factory = defaultMapViewFactory());

    void setReady(bool ready);
    // Placed between the map and the style switch (the metric's colour legend).
    void setLegend(QWidget* legend);
    MapSlot* slot() const { return slot_; }
    MapView* mapView() const;
    // The overlays the live map shows, built from the inputs.
    static MapOverlays overlaysFor(const std::vector<geo::Coordinate>& route, const std::vector<MapPolyline>& runs,
                                   std::optional<geo::Coordinate> start, std::optional<geo::Coordinate> end, bool dark);

private:
    MapSlot* slot_;
    QVBoxLayout* layout_;
    QWidget* legend_ = nullptr;
};

}  // namespace qv::design
