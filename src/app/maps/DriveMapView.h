#pragma once
// One recorded drive on a map with its replay: the route coloured by
// consumption with its "Start" and "End" dots and the moving car, the
// legend, and under them the readings and the transport. Opened from a
// drive's sheet by the drive's id; it fetches the drive itself.
//
//   ‹ Drives    12.4 km drive
//   ┌─────────────────────────────── [Map|Satellite] ┐
//   │   ● start ~~~~~ (car) ~~~~~~ ● end              │
//   └─────────────────────────────────────────────────┘
//            Est. Wh/km ━━ ━━ ━━ ━━ ━━ ━━
//   [ readings … ]  (▶) ━━━●──────  3:42:17 PM

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "app/mapview/MapOverlays.h"
#include "app/mapview/ReplayRules.h"
#include "app/model/Tasks.h"

namespace qv::design {
class MapView;
class QVBtn;
class RouteLegend;
class StyledLabel;
}  // namespace qv::design

namespace qv::app {
class AppModel;
}

namespace qv::app::pages {

class ReplayPanel;

class DriveMapView : public QWidget {
    Q_OBJECT
public:
    using Fetch = std::function<DriveDetail(std::int64_t id)>;
    DriveMapView(AppModel& model, std::function<void()> back, Fetch fetch, QWidget* parent = nullptr);

    // Shows the drive (a new id starts a new replay) and loads it.
    void open(std::int64_t driveId);
    void load();
    // Leaving the page: playback stops, the load is dropped.
    void leave();

    enum class State { loading, failed, noPath, ready };
    State state() const { return state_; }
    QString titleText() const;
    QString statusText() const;
    const design::ReplayCursor& cursor() const { return cursor_; }
    const design::ReplayRoute& route() const { return route_; }
    ReplayPanel* panel() const { return panel_; }
    design::MapView* mapView() const { return map_; }
    // Shows a fetched drive (the load's answer; the gallery hands one directly).
    void present(const DriveDetail& detail);
    void pressPlay();
    // One beat of the playback clock (the timer calls it; so may tests).
    void tick();

private:
    void setState(State state);
    void refresh();
    design::MapMarker carMarker() const;

    AppModel& model_;
    Fetch fetch_;
    std::int64_t driveId_ = 0;
    std::optional<DriveDetail> detail_;
    design::ReplayRoute route_;
    design::ReplayCursor cursor_;
    State state_ = State::loading;
    QTimer clock_;
    TaskRunner load_{this};

    design::StyledLabel* title_;
    design::StyledLabel* status_;
    design::QVBtn* retry_;
    QWidget* content_;
    design::MapView* map_;
    design::RouteLegend* legend_;
    ReplayPanel* panel_;
};

}  // namespace qv::app::pages
