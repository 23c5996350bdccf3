#pragma once
// The map of a car driving now: the trail coloured by consumption, the start,
// the destination and the car with its heading. It keeps the whole drive in
// view as the trail grows, can follow the car where the screen offers that,
// and leaves the camera alone once the member framed it by hand. Fed with
// plain data; it holds none of its own.

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "app/mapview/LiveDriveRules.h"
#include "app/mapview/PulseLoop.h"
#include "app/mapview/RouteMaps.h"

class QAbstractButton;
class QLabel;
class QStackedLayout;

namespace qv::design {

class MapView;
class MapStyleToggle;
class AmbientHold;
class RouteLegend;

struct LiveDriveMapData {
    std::vector<TrailPoint> trail;
    std::optional<geo::Coordinate> car;
    std::optional<geo::Coordinate> destination;
    std::optional<double> heading;
    bool km = false;  // the legend's distance unit
    bool operator==(const LiveDriveMapData&) const = default;
};

class LiveDriveMap : public QWidget {
    Q_OBJECT
public:
    LiveDriveMap(int height, bool offersFollow, QWidget* parent = nullptr,
                 MapViewFactory factory = defaultMapViewFactory());

    void setData(const LiveDriveMapData& data);
    MapView* mapView() const { return map_; }
    bool placeholderShown() const;
    bool following() const { return following_; }
    const FramingLatch& latch() const { return latch_; }
    // The follow control's text; empty while it is hidden.
    QString followText() const;
    void pressFollow();
    RouteLegend* legend() const { return legend_; }
    // The car dot's ring pulses while motion is live, for a hold after the
    // car last moved or the map came on screen, and rests otherwise.
    bool pulsing() const { return pulse_.running(); }
    const PulseLoop& pulse() const { return pulse_; }
    AmbientHold& motion() { return *motion_; }
    CarRing carRing() const { return *ring_; }
    // What each pulse frame repaints; empty without a car.
    QRect carRingArea() const;
    // Stops the pulse at `progress` (the gallery's pictures of a pulse in flight).
    void holdPulse(double progress);

    // `ring`: the car's ring as it stands now (the rest frame when none).
    static MapOverlays overlaysFor(const LiveDriveMapData& data, bool dark,
                                   std::shared_ptr<const CarRing> ring = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    void syncFollow();
    void placeLegend();
    void setPulsing(bool live);
    LiveFrameInput frameInput() const;

    LiveDriveMapData data_;
    bool shownOnce_ = false;
    bool shownDark_ = false;
    bool offersFollow_;
    bool following_ = false;
    FramingLatch latch_;
    QStackedLayout* stack_;
    QWidget* placeholder_;
    MapView* map_;
    QAbstractButton* follow_;
    QWidget* styleToggle_;
    RouteLegend* legend_;
    // Read by the ring's painter at paint time, so a frame repaints without
    // rebuilding the overlays.
    std::shared_ptr<CarRing> ring_ = std::make_shared<CarRing>();
    AmbientHold* motion_;
    PulseLoop pulse_;
};

}  // namespace qv::design
