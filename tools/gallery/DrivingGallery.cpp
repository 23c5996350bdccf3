// The full-screen driving view in both faces: parked, driving, braking and
// driving to a destination, tall and wide, with the realtime quota shown.

#include <QDBusConnection>
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/driving/DrivingView.h"
#include "app/model/AppModel.h"
#include "app/services/KeepAwake.h"
#include "app/services/RealtimeSession.h"
#include "app/services/drivesound/DriveSound.h"
#include "core/model/Account.h"
#include "core/model/Driving.h"
#include "core/model/Latest.h"
#include "core/model/OnDemandReader.h"

namespace {
using namespace qv::app;

constexpr const char* kSummary = R"({
  "settings": {"units_distance": "km", "units_temp": "C"},
  "vehicles": [{"vin": "5YJ3E7EB2NF000001", "name": "Nova", "state": "online"}]
})";

constexpr const char* kParked = R"({"driving": false, "gear": "P", "soc": 78, "range": 241, "outside": 11.5})";

constexpr const char* kDriving = R"({"driving": true, "gear": "D", "speed": 54.2, "power": 23.4, "soc": 71,
  "range": 219, "whPerMile": 262, "usedKwh": 4.8, "consumption": {"used": 6.1}, "outside": 11.5,
  "peak": {"drainKw": 96.5, "regenKw": -41.2}, "packTemp": {"min": 27.5, "max": 33},
  "trail": [{"ts": 1, "latitude": 52.5163, "longitude": 13.3777, "whPerKm": 150},
            {"ts": 2, "latitude": 52.5190, "longitude": 13.3890, "whPerKm": 170},
            {"ts": 3, "latitude": 52.5205, "longitude": 13.4010, "whPerKm": 120}]})";

constexpr const char* kToDestination = R"({"driving": true, "gear": "D", "speed": 31, "power": -18.5, "soc": 64,
  "range": 198, "whPerMile": 241, "usedKwh": 6.2, "outside": 9,
  "destination": {"name": "Alexanderplatz", "minutes": 12, "distance": 4.1, "trafficDelay": 3, "arrivalPct": 61},
  "peak": {"drainKw": 84.5, "regenKw": -41.2}, "packTemp": {"min": 28, "max": 46.5}})";

constexpr const char* kSignals = R"({"data": {
  "PedalPosition": {"v": 38}, "ClimateOn": {"v": true}, "BatteryHeaterOn": {"v": false},
  "PackVoltage": {"v": 391.6}, "PackCurrent": {"v": -62.4}, "DiMotorCurrentF": {"v": 20},
  "DiMotorCurrentREL": {"v": 31}, "DiMotorCurrentRER": {"v": 30}, "BrickVoltageMax": {"v": 3.951},
  "BrickVoltageMin": {"v": 3.93}, "IsolationResistance": {"v": 2800},
  "Location": {"v": {"latitude": 52.5205, "longitude": 13.4010}}, "GpsHeading": {"v": 72}}})";

constexpr const char* kBraking = R"({"data": {"BrakePedal": {"v": true}, "PedalPosition": {"v": 0},
  "ClimateOn": {"v": true}, "BatteryHeaterOn": {"v": true},
  "Location": {"v": {"latitude": 52.5205, "longitude": 13.4010}}}})";

// The server answers the quota at once and nothing else.
class QuotaApi : public RealtimeApi {
public:
    void status(Answer answer) override {
        qv::RealtimeStatus status;
        status.remaining = 2;
        status.limit = 3;
        status.session_minutes = 15;
        answer(status, {});
    }
    void send(const std::string&, const std::string&, const std::optional<std::string>&, Answer) override {}
};

class StillClock : public RealtimeClock {
public:
    void arm(int, std::function<void()>) override {}
    void disarm() override {}
};

enum class Scene { parked, driving, braking, destination };

class DrivingSample : public QWidget {
public:
    explicit DrivingSample(Scene scene) {
        setProperty("qvGalleryWholeWindow", true);
        model_.setSummary(qv::decode<qv::Summary>(kSummary));
        const char* driving = scene == Scene::parked        ? kParked
                              : scene == Scene::destination ? kToDestination
                                                            : kDriving;
        model_.setDriving(qv::decode<qv::DrivingInfo>(driving));
        if (scene != Scene::parked)
            model_.setLatest(qv::decode<qv::Latest>(scene == Scene::braking ? kBraking : kSignals));
        realtime_ = new RealtimeSession(
            std::make_unique<QuotaApi>(), std::make_unique<StillClock>(),
            RealtimeWatch{[] { return true; }, [] { return std::optional<std::string>(); }, [] { return true; }}, this);
        view_ = new pages::DrivingView(
            model_, std::make_unique<sound::DriveSound>(std::make_unique<sound::NullSoundOutput>()),
            std::make_unique<KeepAwake>(QDBusConnection(QStringLiteral("qv.gallery.none"))), *realtime_, this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view_);
    }
    // The view gives back what it holds from the model on the way out.
    ~DrivingSample() override { delete view_; }

private:
    AppModel model_;
    RealtimeSession* realtime_ = nullptr;
    pages::DrivingView* view_ = nullptr;
};

GALLERY_PAGE(
    "driving-portrait-driving", [] { return new DrivingSample(Scene::driving); }, QSize(600, 1000));
GALLERY_PAGE(
    "driving-portrait-destination", [] { return new DrivingSample(Scene::destination); }, QSize(700, 1000));
GALLERY_PAGE(
    "driving-portrait-braking", [] { return new DrivingSample(Scene::braking); }, QSize(600, 800));
GALLERY_PAGE(
    "driving-portrait-parked", [] { return new DrivingSample(Scene::parked); }, QSize(600, 800));

// Every state at the window sizes that matter, wide and tall: driving-STATE-WxH.
const bool gridRegistered = [] {
    const std::pair<const char*, Scene> states[] = {{"parked", Scene::parked},
                                                    {"driving", Scene::driving},
                                                    {"braking", Scene::braking},
                                                    {"destination", Scene::destination}};
    const QSize sizes[] = {{800, 600}, {1000, 700}, {1600, 1000}, {700, 1000}};
    for (const auto& [name, scene] : states)
        for (const QSize size : sizes)
            qv::gallery::pages().push_back(
                {QStringLiteral("driving-%1-%2x%3").arg(QLatin1String(name)).arg(size.width()).arg(size.height()),
                 [scene = scene] { return new DrivingSample(scene); }, size});
    return true;
}();

}  // namespace
