// The dashboard's battery, health, charging, drive, security, status and
// tyre cards, each with a sample car, without readings and with extreme
// readings, narrow and wide.
#include <QVBoxLayout>
#include <utility>

#include "Gallery.h"
#include "app/dashboard/cards/CardMakers.h"
#include "app/dashboard/cards/DashCardHub.h"
#include "app/model/AppModel.h"
#include "core/model/OnDemandReader.h"

namespace {
using namespace qv::app;

constexpr const char* kSummaryMetric = R"({"settings": {"units_distance": "km", "units_temp": "C",
  "units_pressure": "bar"}, "vehicles": [{"vin": "5YJ3E7EB2NF000001", "name": "Nova", "state": "charging",
  "firmware": "2024.8.7 a1b2c3d4"}]})";
constexpr const char* kSummaryImperial = R"({"settings": {"units_distance": "mi", "units_temp": "F",
  "units_pressure": "psi"}, "vehicles": [{"vin": "5YJ3E7EB2NF000001", "name": "", "state": "online",
  "firmware": "2025.2.1"}]})";

// Charging on a fast charger, parked with the doors shut.
constexpr const char* kDcLatest = R"({"data": {
  "BatteryLevel": {"v": 62}, "Soc": {"v": 60.5}, "ChargeLimitSoc": {"v": 80},
  "DetailedChargeState": {"v": "Charging"}, "FastChargerPresent": {"v": true},
  "FastChargerType": {"v": "Supercharger V3"}, "DCChargingPower": {"v": 142.6}, "DCChargingEnergyIn": {"v": 21.4},
  "PackVoltage": {"v": 398.2}, "PackCurrent": {"v": 356.4}, "MinutesToFullCharge": {"v": 18},
  "ChargePortDoorOpen": {"v": true}, "ChargeRateMilePerHour": {"v": 610}, "ChargePowerCalc": {"v": 141.93},
  "RatedRange": {"v": 198.4}, "EstBatteryRange": {"v": 176.0}, "IdealBatteryRange": {"v": 214.6},
  "ModuleTempMax": {"v": 41.5}, "ModuleTempMin": {"v": 36}, "BrickVoltageMax": {"v": 3.912},
  "BrickVoltageMin": {"v": 3.874}, "Gear": {"v": "P"}, "GpsHeading": {"v": 48}, "VehicleSpeed": {"v": 0},
  "Location": {"v": {"latitude": 52.5163, "longitude": 13.3777}}, "Locked": {"v": true},
  "SentryMode": {"v": "Armed"}, "UserPresent": {"v": false},
  "DoorState": {"v": {"DriverFront": false, "PassengerFront": false, "DriverRear": false, "PassengerRear": false,
  "Frunk": false, "Trunk": false}}, "FdWindow": {"v": 0}, "FpWindow": {"v": 0}, "RdWindow": {"v": 0},
  "RpWindow": {"v": 0}, "ValetModeEnabled": {"v": false}, "Odometer": {"v": 38412.7},
  "TpmsPressureFl": {"v": 2.9}, "TpmsPressureFr": {"v": 2.875}, "TpmsPressureRl": {"v": 2.85},
  "TpmsPressureRr": {"v": 2.95}, "TpmsRcpFront": {"v": 2.9}, "TpmsRcpRear": {"v": 2.9}}})";

// Driving to a destination; AC values for the charging card's other side.
constexpr const char* kDrivingLatest = R"({"data": {
  "BatteryLevel": {"v": 71}, "Soc": {"v": 71}, "ChargeLimitSoc": {"v": 90}, "DetailedChargeState": {"v": "Charging"},
  "ChargerVoltage": {"v": 229}, "ChargerActualCurrent": {"v": 16}, "ChargerPhases": {"v": 3},
  "ChargeCurrentRequest": {"v": 16}, "ChargeCurrentRequestMax": {"v": 32}, "ACChargingPower": {"v": 10.9},
  "ACChargingEnergyIn": {"v": 8.2}, "ChargeAmps": {"v": 32}, "PackVoltage": {"v": 361.8}, "PackCurrent": {"v": -74.5},
  "BatteryHeaterOn": {"v": true}, "ClimateOn": {"v": true}, "SentryMode": {"v": "on"},
  "Gear": {"v": "D"}, "GpsHeading": {"v": 201}, "VehicleSpeed": {"v": 62}, "DrivePower": {"v": -12},
  "DestinationName": {"v": "Tempelhofer Feld <b>north gate</b>"}, "MinutesToArrival": {"v": 24},
  "MilesToArrival": {"v": 17.3}, "Location": {"v": {"latitude": 48.858370, "longitude": 2.294481}},
  "Locked": {"v": false}, "UserPresent": {"v": true},
  "DoorState": {"v": {"DriverFront": true, "PassengerRear": true, "Trunk": true}},
  "FdWindow": {"v": 0.5}, "RpWindow": {"v": 12}, "RemoteStartEnabled": {"v": true},
  "TpmsPressureFl": {"v": 2.5}, "TpmsPressureFr": {"v": 2.7}, "TpmsPressureRl": {"v": 3.25},
  "TpmsPressureRr": {"v": 2.75}, "TpmsSoftWarningFl": {"v": true}, "TpmsRcpRear": {"v": 2.9}}})";

// Parked and asleep: a few readings only.
constexpr const char* kAsleepLatest = R"({"data": {
  "BatteryLevel": {"v": 54}, "DetailedChargeState": {"v": "Disconnected"}, "Locked": {"v": true},
  "Odometer": {"v": 21877.2}, "PackCurrent": {"v": 0.4}, "PackVoltage": {"v": 352.1}, "ChargeAmps": {"v": 16},
  "TpmsPressureFl": {"v": 2.9}}})";

// Readings at and past their limits.
constexpr const char* kExtremeLatest = R"({"data": {
  "BatteryLevel": {"v": 100}, "Soc": {"v": 99.99}, "ChargeLimitSoc": {"v": 100}, "DetailedChargeState": {"v": "Starting"},
  "ChargerVoltage": {"v": 40}, "ChargeCurrentRequestMax": {"v": 4}, "ChargeCurrentRequest": {"v": 48},
  "MinutesToFullCharge": {"v": 5000}, "RatedRange": {"v": 1e9}, "IdealBatteryRange": {"v": -3},
  "ModuleTempMax": {"v": 1e12}, "BrickVoltageMax": {"v": 1e300}, "BrickVoltageMin": {"v": -1e300},
  "PowerDraw": {"v": 0.01}, "VehicleSpeed": {"v": 400}, "Gear": {"v": "R"}, "GpsHeading": {"v": -1e20},
  "DrivePower": {"v": 9999.5}, "MinutesToArrival": {"v": 100000}, "MilesToArrival": {"v": 12345.6},
  "DestinationName": {"v": "A very long destination name that keeps going past the edge of any narrow card"},
  "Location": {"v": {"latitude": -89.99999, "longitude": 179.99999}}, "SentryMode": {"v": 3},
  "DoorState": {"v": "open"}, "FdWindow": {"v": "half"}, "Odometer": {"v": 1e15},
  "TpmsPressureFl": {"v": 0}, "TpmsPressureRr": {"v": 9.9}, "TpmsSoftWarnings": {"v": 3.9},
  "CarType": {"v": "Cybertruck"}, "TpmsRcpFront": {"v": 0}}})";

constexpr const char* kHealthReport = R"({"percent": 94.2, "measuredKwh": 73.5, "originalKwh": 78.0,
  "confidence": "good", "sampleCount": 14, "history": [{"t": 1781838000000, "kwh": 75.6},
  {"t": 1784430000000, "kwh": 75.25}, {"t": 1787022000000, "kwh": 74.9}, {"t": 1789614000000, "kwh": 74.55},
  {"t": 1792206000000, "kwh": 74.2}, {"t": 1794798000000, "kwh": 73.85}], "energy_left_kwh": 45.6,
  "est_range": 372, "efficiency": {"whPerMile": 246, "drives": 37}, "byCapacity": 94.2, "byRange": 95.1,
  "range_system": "WLTP", "nominal": {"label": "LR AWD 82 kWh", "wheel": 19}, "charger_efficiency": 0.912,
  "charger_efficiency_source": "measured", "charger_input_kwh": 48.2, "charger_battery_kwh": 44.0,
  "capacity_note": "Measured at 20 °C after a full charge."})";
constexpr const char* kHealthAmber = R"({"percent": 76.4, "measuredKwh": 57.3, "originalKwh": 75,
  "confidence": "low", "sampleCount": 1, "history": [{"t": 1794798000000, "kwh": 57.3}]})";
constexpr const char* kHealthUnreliable = R"({"percent": 104, "measuredKwh": 81, "originalKwh": 75,
  "confidence": "unreliable", "history": [{"t": 1, "kwh": 1}, {"t": 2, "kwh": 2}]})";

constexpr const char* kSpark = R"({"BatteryLevel": [{"t": 1797306000000, "v": 78.0}, {"t": 1797309600000, "v": 79.3},
  {"t": 1797313200000, "v": 80.5}, {"t": 1797316800000}, {"t": 1797320400000, "v": 81.9},
  {"t": 1797324000000, "v": 76.0}, {"t": 1797327600000, "v": 70.6}, {"t": 1797331200000, "v": 66.9},
  {"t": 1797334800000, "v": 64.8}, {"t": 1797338400000, "v": 62.0}]})";

struct Sample {
    const char* latest = nullptr;
    const char* battery = nullptr;
    bool metric = true;
    bool spark = false;
    bool canCommand = true;
};

class CardSample : public QWidget {
public:
    CardSample(const char* id, const Sample& sample) {
        model_.setSummary(qv::decode<qv::Summary>(sample.metric ? kSummaryMetric : kSummaryImperial));
        model_.setSelectedVIN("5YJ3E7EB2NF000001");
        if (sample.latest) model_.setLatest(qv::decode<qv::Latest>(sample.latest));
        if (sample.battery) model_.setBattery(qv::decode<qv::BatteryHealth>(sample.battery));
        pages::DashCardHub::Hooks hooks;
        hooks.canSendCommands = [allowed = sample.canCommand] { return allowed; };
        hub_ = new pages::DashCardHub(model_, nullptr, std::move(hooks), this);
        if (sample.spark) {
            qv::SideData side;
            side.vin = "5YJ3E7EB2NF000001";
            side.spark = qv::decode<std::map<std::string, std::vector<qv::SparkPoint>>>(kSpark);
            hub_->setSide(side);
        }
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 16, 16, 16);
        if (QWidget* card = pages::makeDashCard(id, *hub_, this)) layout->addWidget(card);
        layout->addStretch(1);
    }

private:
    AppModel model_;
    pages::DashCardHub* hub_;
};

struct CardPage {
    const char* name;
    const char* id;
    Sample sample;
};

const CardPage kCardPages[] = {
    {"battery-dc", "battery", {kDcLatest, kHealthReport, true, true}},
    {"battery-driving", "battery", {kDrivingLatest, kHealthReport, false, false}},
    {"battery-empty", "battery", {nullptr, nullptr}},
    {"battery-extreme", "battery", {kExtremeLatest, kHealthAmber, true, false, false}},
    {"health-full", "health", {kDcLatest, kHealthReport}},
    {"health-amber", "health", {kDrivingLatest, kHealthAmber, false}},
    {"health-unreliable", "health", {kAsleepLatest, kHealthUnreliable}},
    {"health-empty", "health", {nullptr, nullptr}},
    {"charging-dc", "charging", {kDcLatest}},
    {"charging-ac", "charging", {kDrivingLatest, nullptr, false}},
    {"charging-unplugged", "charging", {kAsleepLatest}},
    {"charging-empty", "charging", {nullptr}},
    {"charging-extreme", "charging", {kExtremeLatest}},
    {"drive-parked", "drive", {kDcLatest}},
    {"drive-driving", "drive", {kDrivingLatest, nullptr, false}},
    {"drive-empty", "drive", {nullptr}},
    {"drive-extreme", "drive", {kExtremeLatest}},
    {"security-shut", "security", {kDcLatest}},
    {"security-open", "security", {kDrivingLatest}},
    {"security-extreme", "security", {kExtremeLatest}},
    {"status-data", "status", {kDcLatest}},
    {"status-imperial", "status", {kAsleepLatest, nullptr, false}},
    {"status-empty", "status", {nullptr}},
    {"tires-even", "tires", {kDcLatest}},
    {"tires-uneven", "tires", {kDrivingLatest, nullptr, false}},
    {"tires-one", "tires", {kAsleepLatest}},
    {"tires-extreme", "tires", {kExtremeLatest, nullptr, false}},
};

// Each sample narrow and wide; the height follows the card.
const bool kRegistered = [] {
    for (const CardPage& page : kCardPages)
        for (const auto& [suffix, width] : {std::pair{"-narrow", 380}, std::pair{"-wide", 720}})
            qv::gallery::pages().push_back(
                {QStringLiteral("dashcard-") + QString::fromUtf8(page.name) + QString::fromUtf8(suffix),
                 [page] { return new CardSample(page.id, page.sample); }, QSize(width, 0)});
    return true;
}();

}  // namespace
