// The dashboard page in each state: loading, with each sample car, while
// driving, with an error and the administrators' banner, at 800 and 1400
// points wide.
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/dashboard/DashboardPage.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/services/CarCommandService.h"
#include "app/shell/Router.h"
#include "core/model/Driving.h"

namespace {
using namespace qv::app;

constexpr const char* kSummary = R"({
  "tesla": {"connected": true, "calls": {"today": 12, "month": 310, "total": 5120}},
  "settings": {"is_admin": true, "units_distance": "km", "units_temp": "C"},
  "vehicles": [
    {"vin": "5YJ3E7EB2NF000001", "name": "Nova", "state": "online", "key_paired": true, "streaming": true,
     "shared_users": 1},
    {"vin": "7SAYGDEE9PF000002", "name": "Comet", "state": "asleep", "key_paired": false,
     "antimold": {"running": true, "ends_at": 1797390720000}}
  ]
})";

constexpr const char* kNovaLatest = R"({"data": {
  "BatteryLevel": {"v": 78, "ts": 1797390000000}, "CarType": {"v": "model3"}, "Trim": {"v": "Long Range"},
  "Version": {"v": "2024.8.7 a1b2c3"}, "Odometer": {"v": 38421}, "DetailedChargeState": {"v": "Disconnected"},
  "InsideTemp": {"v": 21.5}, "OutsideTemp": {"v": 7}, "Locked": {"v": true}, "TpmsPressureFl": {"v": 2.9},
  "Location": {"v": {"latitude": 52.5163, "longitude": 13.3777}}, "PackVoltage": {"v": 392.4},
  "SoftwareUpdateVersion": {"v": "2024.14.3"}}})";

constexpr const char* kCometLatest = R"({"data": {
  "BatteryLevel": {"v": 54, "ts": 1797380000000}, "CarType": {"v": "modely"},
  "DetailedChargeState": {"v": "Charging"}, "ChargeAmps": {"v": 16}}})";

constexpr const char* kDriving = R"({"driving": true, "gear": "D", "speed": 38.5, "power": 24.6, "soc": 71,
  "range": 214, "destination": {"name": "Tempelhofer Feld", "minutes": 14, "distance": 4.8, "trafficDelay": 2,
  "arrivalPct": 68, "drainPct": 3}, "drive": {"distance": 9.7, "maxSpeed": 58},
  "peak": {"drainKw": 96.2, "regenKw": 41.7}, "usedKwh": 2.3, "whPerMile": 238})";

enum class Show { loading, nova, comet, driving, failing };

class DashboardSample : public QWidget {
public:
    explicit DashboardSample(Show show) {
        if (show != Show::loading) {
            model_.setSummary(qv::decode<qv::Summary>(kSummary));
            model_.setSelectedVIN(show == Show::comet ? "7SAYGDEE9PF000002" : "5YJ3E7EB2NF000001");
            model_.setLatest(qv::decode<qv::Latest>(show == Show::comet ? kCometLatest : kNovaLatest));
            if (show == Show::driving) model_.setDriving(qv::decode<qv::DrivingInfo>(kDriving));
            if (show == Show::failing) {
                model_.setLastError("The server stopped answering.");
                auto broken = *model_.summary();
                broken.tesla->connected = false;
                model_.setSummary(broken);
            }
        }
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new pages::DashboardPage(context_, this));
    }

private:
    AppModel model_;
    shell::Router router_;
    CarCommandService commands_{model_};
    PageContext context_{model_, router_.requests(), commands_};
};

GALLERY_PAGE(
    "dashboard-loading-800", [] { return new DashboardSample(Show::loading); }, QSize(800, 700));
GALLERY_PAGE(
    "dashboard-nova-800", [] { return new DashboardSample(Show::nova); }, QSize(800, 1100));
GALLERY_PAGE(
    "dashboard-nova-1400", [] { return new DashboardSample(Show::nova); }, QSize(1400, 1000));
GALLERY_PAGE(
    "dashboard-comet-800", [] { return new DashboardSample(Show::comet); }, QSize(800, 1000));
GALLERY_PAGE(
    "dashboard-comet-1400", [] { return new DashboardSample(Show::comet); }, QSize(1400, 900));
GALLERY_PAGE(
    "dashboard-driving-800", [] { return new DashboardSample(Show::driving); }, QSize(800, 1100));
GALLERY_PAGE(
    "dashboard-driving-1400", [] { return new DashboardSample(Show::driving); }, QSize(1400, 1000));
GALLERY_PAGE(
    "dashboard-failing-800", [] { return new DashboardSample(Show::failing); }, QSize(800, 1000));
GALLERY_PAGE(
    "dashboard-failing-1400", [] { return new DashboardSample(Show::failing); }, QSize(1400, 900));

}  // namespace
