#pragma once
// Every located car of the account on one map: trails recorded while the
// page is visited, markers, a callout with directions, the car filter, "Fit
// all", and the member's own position.
//
//   [Map|Satellite] [All cars ⌄] [Fit all] [Locate me] [Hide me]   2 cars · trail…
//   ┌──────────────────────────────────────────────────────────────────────┐
//   │   ~~~ trail ~~~ (▲) Model Y 81%          • you                       │
//   └──────────────────────────────────────────────────────────────────────┘
//                     Est. Wh/km ━━ ━━ ━━ ━━ ━━ ━━

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/maps/FleetRules.h"
#include "app/mapview/MapOverlays.h"
#include "app/mapview/RouteRunsRules.h"

namespace qv::design {
class MapView;
class MotionGate;
class QVBtn;
class RouteLegend;
class StyledLabel;
}  // namespace qv::design

namespace qv::app {
class AppModel;
class KeepAliveTimer;
class RebuildWhenShown;
}  // namespace qv::app

namespace qv::app::pages {

class FleetCallout;
class Locator;
class LocatorSource;

class FleetMapView : public QWidget {
    Q_OBJECT
public:
    FleetMapView(AppModel& model, std::unique_ptr<LocatorSource> source, QWidget* parent = nullptr);
    ~FleetMapView() override;

    // A visit: empty trails, no callout, the camera fitted again, the own position asked for.
    void activate();
    void deactivate();

    std::vector<FleetMapCar> fleet() const;
    std::vector<FleetMapCar> shown() const;
    const FleetTrails& trails() const { return trails_; }
    design::MapView* mapView() const { return map_; }
    Locator& locator() const { return *locator_; }
    QString statusText() const;
    QString absenceText() const;
    QString filterTitle() const;
    FleetCallout* callout() const;

    void fitAll();
    void locateMe();
    void tapCar(const std::string& vin);
    void openCarsMenu();

    // Where moving cars' rings stand: 0 … 1 through a beat, or nothing while
    // they rest (no moving car, motion reduced, page or window inactive).
    std::optional<double> pulsePhase() const;
    // Pictures: the rings held still at one point of their beat.
    void holdPulse(double phase);

private:
    void updatePulse();
    // Repaints the rings and waits for their next visible step.
    void pulseStep();
    std::vector<design::MapMarker> carMarkers() const;
    void positionsChanged();
    void redraw();
    void showCallout(const std::vector<FleetMapCar>& cars);
    void placeCallout();
    void fitCamera();

    AppModel& model_;
    Locator* locator_;
    design::MapView* map_;
    design::RouteLegend* legend_;
    design::QVBtn* carsButton_;
    design::QVBtn* hideButton_;
    design::StyledLabel* status_;
    design::StyledLabel* absence_;
    FleetTrails trails_;
    std::map<std::string, geo::Coordinate> positions_;
    std::optional<std::string> calloutVin_;
    QPointer<FleetCallout> callout_;
    std::optional<geo::CoordinateRegion> seenRegion_;
    bool fitted_ = false;
    bool km_ = false;
    QElapsedTimer sinceMarkerTap_;
    design::MotionGate* motion_;
    // Redraws when the next shown speed outlives the stream's keep-alive.
    KeepAliveTimer* speedsGoStale_;
    // A reading that reaches the page out of sight is drawn once it is seen.
    RebuildWhenShown* readings_;
    // What the map was last given, in the terms it draws: an equal drawing
    // is not handed to it again, which would repaint the whole map.
    struct Drawn {
        struct Car {
            FleetMapCar car;  // without the times, which the marker does not show
            bool selected = false;
            std::optional<std::string> speed;
            bool pulsing = false;
            bool operator==(const Car&) const = default;
        };
        std::vector<Car> cars;
        std::vector<design::MapPolyline> polylines;
        std::optional<geo::Coordinate> position;
        std::optional<double> heading;
        bool operator==(const Drawn&) const = default;
    };
    std::optional<Drawn> drawn_;
    QTimer pulseFrames_;
    // Read by the markers' rings when they are painted; shared, since the
    // map may paint them after this view has gone.
    struct PulseBeat {
        QElapsedTimer clock;
        std::optional<double> held;
        double phase() const;
    };
    std::shared_ptr<PulseBeat> pulse_ = std::make_shared<PulseBeat>();
};

}  // namespace qv::app::pages
