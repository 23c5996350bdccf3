#pragma once
// The Map page: the fleet map, and over it, when a drive's sheet asks for
// it, the replay of that drive (a command request "replay-drive" with the
// drive's id).

#include <QStackedLayout>

#include "app/page/Page.h"

namespace qv::app {
class PageRegistry;
struct PageContext;
}  // namespace qv::app

namespace qv::app::pages {

class DriveMapView;
class FleetMapView;
class LocatorSource;

class MapPage : public Page {
    Q_OBJECT
public:
    MapPage(PageContext& context, std::unique_ptr<LocatorSource> source, QWidget* parent = nullptr);
    void accept(const PageRequest& request) override;

    FleetMapView* fleet() const { return fleet_; }
    DriveMapView* drive() const { return drive_; }
    bool showsDrive() const;
    void showFleet();

protected:
    bool event(QEvent* event) override;

private:
    void followActive();

    PageContext& context_;
    QStackedLayout* stack_;
    FleetMapView* fleet_;
    DriveMapView* drive_;
    bool active_ = false;
};

void registerMapPage(PageRegistry& registry);

}  // namespace qv::app::pages
