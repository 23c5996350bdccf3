// The Controls page and the dashboard's climate card: a controllable car
// with tiles, cards and the full command list, a car that cannot be
// commanded, a search, and the climate card with heating and ventilation,
// narrow and wide.
#include <QVBoxLayout>

#include "Gallery.h"
#include "app/controls/ControlsPage.h"
#include "app/dashboard/cards/ClimateCard.h"
#include "app/model/AppModel.h"
#include "app/page/PageContext.h"
#include "app/services/CarCommandService.h"
#include "app/shell/Router.h"
#include "core/model/OnDemandReader.h"

namespace {
using namespace qv::app;

constexpr const char* kSummary = R"({
  "tesla": {"connected": true, "scopes": ["vehicle_cmds", "vehicle_charging_cmds"]},
  "settings": {"is_admin": false, "units_distance": "km", "units_temp": "C"},
  "vehicles": [
    {"vin": "5YJ3E7EB2NF000001", "name": "Nova", "state": "online", "can_control": true,
     "antimold": {"enabled": true, "running": false, "minutes": 15}}
  ]
})";

constexpr const char* kLatest = R"({"data": {
  "BatteryLevel": {"v": 78}, "InsideTemp": {"v": 21.5}, "OutsideTemp": {"v": 7}, "Locked": {"v": true},
  "ClimateOn": {"v": true}, "HvacLeftTemperatureRequest": {"v": 21}, "CabinTempEta": {"v": 9},
  "HvacFanStatus": {"v": 4}, "PreconditioningEnabled": {"v": true}, "RearDefrostEnabled": {"v": false},
  "DetailedChargeState": {"v": "Charging"}, "ACChargingPower": {"v": 11}, "ChargeAmps": {"v": 16},
  "ChargeCurrentRequest": {"v": 16}, "ChargerActualCurrent": {"v": 16}, "ChargeLimitSoc": {"v": 80},
  "SentryMode": {"v": true}, "DefrostMode": {"v": false}, "Odometer": {"v": 38421},
  "SeatHeaterLeft": {"v": 2}, "SeatHeaterRight": {"v": 0}, "SeatHeaterRearLeft": {"v": 1},
  "SeatHeaterRearCenter": {"v": 0}, "SeatHeaterRearRight": {"v": 3},
  "MediaNowPlayingTitle": {"v": "Blue in Green"}, "MediaNowPlayingArtist": {"v": "Miles Davis"},
  "MediaNowPlayingAlbum": {"v": "Kind of Blue"}, "MediaPlaybackStatus": {"v": "Playing"},
  "MediaElapsedMs": {"v": 61500}, "MediaDurationMs": {"v": 337000}, "MediaAudioVolume": {"v": 5.5},
  "Location": {"v": {"latitude": 52.5163, "longitude": 13.3777}},
  "SoftwareUpdateVersion": {"v": "2026.2.1"}, "SoftwareUpdateStatus": {"v": "available"}}})";

constexpr const char* kVentLatest = R"({"data": {
  "InsideTemp": {"v": 24}, "OutsideTemp": {"v": 31}, "ClimateOn": {"v": false},
  "HvacLeftTemperatureRequest": {"v": 20.5}, "SeatHeaterLeft": {"v": 0}, "SeatHeaterRight": {"v": 0},
  "SeatFanFrontLeft": {"v": 2}, "SeatFanFrontRight": {"v": 3}, "ClimateKeeperMode": {"v": "dog"},
  "CabinOverheatProtectionMode": {"v": "On"}}})";

std::vector<qv::CommandSpec> sampleCatalogue() {
    static const char* const kCatalogue =
        R"~({"commands":[{"name":"door_lock","label":"Lock","confirm":false,"scope":"vehicle_cmds","args":[]},{")~"
        R"~(name":"door_unlock","label":"Unlock","confirm":true,"scope":"vehicle_cmds","args":[]},{"name":"auto_)~"
        R"~(conditioning_start","label":"Start climate","confirm":false,"scope":"vehicle_cmds","args":[]},{"name)~"
        R"~(":"set_temps","label":"Set temperature","confirm":false,"scope":"vehicle_cmds","args":["driver_temp")~"
        R"~(,"passenger_temp"]},{"name":"set_charge_limit","label":"Set charge limit","confirm":false,"scope":"v)~"
        R"~(ehicle_charging_cmds","args":["percent"]},{"name":"charge_start","label":"Start charging","confirm":)~"
        R"~(false,"scope":"vehicle_charging_cmds"},{"name":"actuate_trunk","label":"Open trunk","confirm":true,")~"
        R"~(scope":"vehicle_cmds","args":["which_trunk"]},{"name":"honk_horn","label":"Honk","confirm":true,"sco)~"
        R"~(pe":"vehicle_cmds"},{"name":"share","label":"Send destination","scope":"vehicle_cmds","args":["value)~"
        R"~("]},{"name":"flash_lights","label":"Flash lights","confirm":false,"scope":"vehicle_cmds"},{"name":"c)~"
        R"~(harge_stop","label":"Stop charging","confirm":false,"scope":"vehicle_charging_cmds"},{"name":"auto_c)~"
        R"~(onditioning_stop","label":"Stop climate","confirm":false,"scope":"vehicle_cmds"},{"name":"set_precon)~"
        R"~(ditioning_max","label":"Max defrost","confirm":false,"scope":"vehicle_cmds","args":["on"]},{"name":")~"
        R"~(set_climate_keeper_mode","label":"Climate keeper","confirm":false,"scope":"vehicle_cmds","args":["cl)~"
        R"~(imate_keeper_mode"]},{"name":"set_cabin_overheat_protection","label":"Cabin overheat protection","co)~"
        R"~(nfirm":false,"scope":"vehicle_cmds","args":["on","fan_only"]},{"name":"set_cop_temp","label":"Overhe)~"
        R"~(at temperature","confirm":false,"scope":"vehicle_cmds","args":["cop_temp"]},{"name":"set_bioweapon_m)~"
        R"~(ode","label":"Bioweapon defense","confirm":false,"scope":"vehicle_cmds","args":["on"]},{"name":"remo)~"
        R"~(te_seat_heater_request","label":"Seat heater","confirm":false,"scope":"vehicle_cmds","args":["seat_p)~"
        R"~(osition","level"]},{"name":"remote_seat_cooler_request","label":"Seat ventilation","confirm":false,")~"
        R"~(scope":"vehicle_cmds","args":["seat_position","seat_cooler_level"]},{"name":"remote_auto_seat_climat)~"
        R"~(e_request","label":"Auto seat climate","confirm":false,"scope":"vehicle_cmds","args":["auto_seat_pos)~"
        R"~(ition","auto_climate_on"]},{"name":"remote_steering_wheel_heater_request","label":"Steering wheel he)~"
        R"~(ater","confirm":false,"scope":"vehicle_cmds","args":["on"]},{"name":"set_charging_amps","label":"Set)~"
        R"~( charging current","confirm":false,"scope":"vehicle_charging_cmds","args":["charging_amps"]},{"name")~"
        R"~(:"charge_port_door_open","label":"Open charge port","confirm":false,"scope":"vehicle_charging_cmds",)~"
        R"~("args":[]},{"name":"charge_port_door_close","label":"Close charge port","confirm":false,"scope":"veh)~"
        R"~(icle_charging_cmds","args":[]},{"name":"charge_max_range","label":"Charge to max range","confirm":fa)~"
        R"~(lse,"scope":"vehicle_charging_cmds","args":[]},{"name":"charge_standard","label":"Standard charge",")~"
        R"~(confirm":false,"scope":"vehicle_charging_cmds","args":[]},{"name":"set_scheduled_charging","label":")~"
        R"~(Scheduled charging","confirm":false,"scope":"vehicle_charging_cmds","args":["enable","time"]},{"name)~"
        R"~(":"window_control","label":"Windows","confirm":false,"scope":"vehicle_cmds","args":["command","lat",)~"
        R"~("lon"]},{"name":"sun_roof_control","label":"Sunroof","confirm":false,"scope":"vehicle_cmds","args":[)~"
        R"~("state"]},{"name":"trigger_homelink","label":"HomeLink","confirm":false,"scope":"vehicle_cmds","args)~"
        R"~(":["lat","lon"]},{"name":"set_sentry_mode","label":"Sentry mode","confirm":false,"scope":"vehicle_cm)~"
        R"~(ds","args":["on"]},{"name":"set_valet_mode","label":"Valet mode","confirm":true,"scope":"vehicle_cmd)~"
        R"~(s","args":["on","password"]},{"name":"guest_mode","label":"Guest mode","confirm":false,"scope":"vehi)~"
        R"~(cle_cmds","args":["enable"]},{"name":"speed_limit_set_limit","label":"Speed limit","confirm":false,")~"
        R"~(scope":"vehicle_cmds","args":["limit_mph"]},{"name":"speed_limit_activate","label":"Activate speed l)~"
        R"~(imit","confirm":false,"scope":"vehicle_cmds","args":["pin"]},{"name":"remote_start_drive","label":"R)~"
        R"~(emote start","confirm":false,"scope":"vehicle_cmds","args":[]},{"name":"media_toggle_playback","labe)~"
        R"~(l":"Play / pause","confirm":false,"scope":"vehicle_cmds","args":[]},{"name":"media_prev_track","labe)~"
        R"~(l":"Previous track","confirm":false,"scope":"vehicle_cmds","args":[]},{"name":"media_next_track","la)~"
        R"~(bel":"Next track","confirm":false,"scope":"vehicle_cmds","args":[]},{"name":"media_next_fav","label")~"
        R"~(:"Next favourite","confirm":false,"scope":"vehicle_cmds","args":[]},{"name":"media_prev_fav","label")~"
        R"~(:"Previous favourite","confirm":false,"scope":"vehicle_cmds","args":[]},{"name":"media_volume_down",)~"
        R"~("label":"Volume down","confirm":false,"scope":"vehicle_cmds","args":[]},{"name":"media_volume_up","l)~"
        R"~(abel":"Volume up","confirm":false,"scope":"vehicle_cmds","args":[]},{"name":"adjust_volume","label":)~"
        R"~("Volume","confirm":false,"scope":"vehicle_cmds","args":["volume"]},{"name":"navigation_request","lab)~"
        R"~(el":"Send destination","confirm":false,"scope":"vehicle_cmds","args":["value"]},{"name":"navigation_)~"
        R"~(gps_request","label":"Navigate to coordinates","confirm":false,"scope":"vehicle_cmds","args":["lat",)~"
        R"~("lon","order"]},{"name":"navigation_sc_request","label":"Navigate to Supercharger","confirm":false,")~"
        R"~(scope":"vehicle_cmds","args":["id","order"]},{"name":"set_vehicle_name","label":"Rename the car","co)~"
        R"~(nfirm":false,"scope":"vehicle_cmds","args":["vehicle_name"]},{"name":"schedule_software_update","lab)~"
        R"~(el":"Install update","confirm":false,"scope":"vehicle_cmds","args":["offset_sec"]},{"name":"cancel_s)~"
        R"~(oftware_update","label":"Cancel update","confirm":false,"scope":"vehicle_cmds","args":[]}]})~";
    return qv::decode<qv::CommandsResponse>(kCatalogue).commands.value_or(std::vector<qv::CommandSpec>{});
}

enum class Show { controllable, blocked, search };

class ControlsSample : public QWidget {
public:
    explicit ControlsSample(Show show) {
        auto summary = qv::decode<qv::Summary>(kSummary);
        if (show == Show::blocked) summary.tesla->connected = false;
        model_.setSummary(summary);
        model_.setSelectedVIN("5YJ3E7EB2NF000001");
        model_.setLatest(qv::decode<qv::Latest>(kLatest));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* page = new pages::ControlsPage(context_, this);
        page->takeCatalogue(sampleCatalogue());
        if (show == Show::search) page->setQuery(QStringLiteral("charge"));
        layout->addWidget(page);
    }

private:
    AppModel model_;
    shell::Router router_;
    CarCommandService commands_{model_};
    PageContext context_{model_, router_.requests(), commands_};
};

class ClimateSample : public QWidget {
public:
    ClimateSample(bool vent, bool control) {
        model_.setSummary(qv::decode<qv::Summary>(kSummary));
        model_.setSelectedVIN("5YJ3E7EB2NF000001");
        model_.setLatest(qv::decode<qv::Latest>(vent ? kVentLatest : kLatest));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 24, 24, 24);
        pages::DashCardHost host{
            model_, [control] { return control; }, [](auto&&...) {}, [] { return 21.0; }, [](double) {}, {}};
        layout->addWidget(new pages::ClimateCard(host, this));
        layout->addStretch(1);
    }

private:
    AppModel model_;
};

GALLERY_PAGE(
    "controls-800", [] { return new ControlsSample(Show::controllable); }, QSize(800, 3000));
GALLERY_PAGE(
    "controls-1400", [] { return new ControlsSample(Show::controllable); }, QSize(1400, 2600));
GALLERY_PAGE(
    "controls-blocked-800", [] { return new ControlsSample(Show::blocked); }, QSize(800, 1600));
GALLERY_PAGE(
    "controls-search-1000", [] { return new ControlsSample(Show::search); }, QSize(1000, 1000));
GALLERY_PAGE(
    "climate-card-heat-600", [] { return new ClimateSample(false, true); }, QSize(600, 760));
GALLERY_PAGE(
    "climate-card-vent-1000", [] { return new ClimateSample(true, true); }, QSize(1000, 600));
GALLERY_PAGE(
    "climate-card-view-only-600", [] { return new ClimateSample(false, false); }, QSize(600, 400));

}  // namespace
