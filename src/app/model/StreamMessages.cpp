// The stream's messages mapped into live state.

#include <algorithm>
#include <cmath>

#include "app/model/AlertTitle.h"
#include "app/model/AppModel.h"
#include "app/model/AppModelRecords.h"
#include "app/model/CarCopies.h"
#include "app/model/ServerCalls.h"
#include "app/model/StreamTelemetry.h"
#include "app/model/StreamUpdate.h"
#include "core/model/Account.h"
#include "core/model/Car.h"
#include "core/model/Driving.h"
#include "core/model/Event.h"
#include "core/model/Latest.h"
#include "core/model/OnDemandReader.h"
#include "core/net/API.h"
#include "core/store/Store.h"

namespace qv::app {

namespace {

template <class T>
std::optional<T> readMessage(std::string_view body) {
    try {
        return decode<T>(body);
    } catch (...) {
        return std::nullopt;  // a message that does not read is ignored
    }
}

template <class T>
StreamUpdate readAs(std::string_view body) {
    if (auto msg = readMessage<T>(body)) return std::move(*msg);
    return std::monostate{};
}

template <class T>
StreamUpdate readCarNamed(std::string_view body) {
    if (auto msg = readMessage<VinMsg>(body)) return T{std::move(*msg)};
    return std::monostate{};
}

bool asleepOrOffline(const std::optional<std::string>& state) { return state == "asleep" || state == "offline"; }

const JSONValue* findSignal(const JSONValue::Object& values, const char* name) {
    const auto found = values.find(name);
    return found == values.end() ? nullptr : &found->second;
}

std::optional<std::string> ruleKeyOf(const std::optional<JSONValue>& data) {
    if (!data || !data->asObject()) return std::nullopt;
    const auto found = data->asObject()->find("rule");
    if (found == data->asObject()->end() || !found->second.asString()) return std::nullopt;
    return *found->second.asString();
}

}  // namespace

StreamUpdate readStreamUpdate(std::string_view eventName, std::string_view data) {
    if (eventName == "data") return readAs<DataMsg>(data);
    if (eventName == "state") return readAs<StateMsg>(data);
    if (eventName == "drive") return readCarNamed<DriveMsg>(data);
    if (eventName == "feed") return readAs<FeedMsg>(data);
    if (eventName == "api") return readAs<ApiMsg>(data);
    if (eventName == "vehicles") return VehiclesMsg{};
    if (eventName == "vehicle_data") return readCarNamed<VehicleDataMsg>(data);
    return std::monostate{};
}

void AppModel::handleStreamEvent(const std::string& eventName, std::string_view data) {
    std::vector<StreamUpdate> one;
    one.push_back(readStreamUpdate(eventName, data));
    applyStreamBatch(std::move(one));
}

void AppModel::applyStreamBatch(std::vector<StreamUpdate> batch) {
    // Each message lands on the state the one before it left; the pages hear
    // of a batch once, whatever its length.
    const SignalBatch announceOnce(*this);
    const FleetModel::Batch fleetOnce(fleet_);
    for (StreamUpdate& update : batch) std::visit([this](auto& msg) { applyStreamUpdate(msg); }, update);
}

void AppModel::applyStreamUpdate(std::monostate) {}

void AppModel::applyStreamUpdate(DataMsg& msg) {
    if (!msg.vin) return;
    const JSONValue::Object values = msg.data ? std::move(*msg.data) : JSONValue::Object{};
    applyFleetTelemetry(*msg.vin, msg.ts, values);
    applyStreamData(*msg.vin, msg.ts, values);
}

void AppModel::applyStreamUpdate(StateMsg& msg) {
    if (!msg.vin) return;
    const std::string& vin = *msg.vin;
    if (hasCar(vin)) {
        modifySummary([&](std::optional<Summary>& summary) {
            for (Vehicle& car : *summary->vehicles) {
                if (car.vin != vin) continue;
                car.state = msg.state;
                car.state_ts = msg.ts;
                if (asleepOrOffline(msg.state)) {
                    car.status = msg.state;
                    car.speed = 0;
                } else if (asleepOrOffline(car.status)) {
                    car.status = "parked";
                }
                break;
            }
        });
    }
    const auto car = selectedCar();
    if (car && car->vin == vin && records_->latest) {
        FieldEntry entry{msg.state ? std::optional(JSONValue::string(*msg.state)) : std::nullopt, msg.ts};
        records_->latest->state = entry;  // in place: the rest of the state stays where it is
        announce(&AppModel::latestChanged);
        // A held value is newer in its signals but not in its state.
        if (records_->heldLatest) records_->heldLatest->state = entry;
    }
}

void AppModel::applyStreamUpdate(DriveMsg& msg) {
    if (!msg.vin) return;
    const std::string& vin = *msg.vin;
    const auto car = selectedCar();
    if (car && car->vin == vin) {
        DrivingInfo ended = records_->driving.value_or(DrivingInfo{});
        ended.driving = false;
        ended.staleDriving = false;
        ended.speed = 0;
        ended.gear = "P";
        applyCarState(ended, vin);
    } else if (hasCar(vin)) {
        modifySummary([&](std::optional<Summary>& summary) {
            for (Vehicle& entry : *summary->vehicles) {
                if (entry.vin != vin) continue;
                entry.speed = 0;
                entry.gear = JSONValue::string("P");
                entry.status = asleepOrOffline(entry.state) ? *entry.state : std::string("parked");
                break;
            }
        });
    }
}

void AppModel::applyStreamUpdate(FeedMsg& msg) {
    const double ts = msg.ts.value_or(now() * 1000);
    const std::int64_t id = msg.id ? *msg.id : -static_cast<std::int64_t>(std::trunc(std::fmod(ts, 1e9)));
    AppEvent event;
    event.id = id;
    event.vin = msg.vin;
    event.kind = msg.kind;
    event.severity = msg.severity;
    event.name = msg.name;
    event.detail = msg.detail;
    event.data = msg.data;
    event.ts = ts;
    events_.insert(events_.begin(), event);
    trimEvents(events_);
    announce(&AppModel::eventsChanged);
    setAlertBadge(alertBadge_ + 1);
    noteNewestEventTs({event});
    if (!hooks_.postStreamedAlert) return;
    StreamedAlert alert;
    alert.sessionKey = Store::sessionKey();
    alert.eventId = msg.id;
    alert.ruleKey = ruleKeyOf(msg.data);
    alert.title = notify::alertTitle(msg.name, alert.ruleKey);
    alert.body = msg.detail.value_or("");
    alert.identifier = "event-" + std::to_string(id);
    alert.severity = msg.severity;
    alert.vin = msg.vin;
    if (msg.vin && records_->summary && records_->summary->vehicles) {
        for (const Vehicle& car : *records_->summary->vehicles)
            if (car.vin == *msg.vin) alert.carName = car.name.wrappedValue;
    }
    alert.ts = ts;
    alert.data = msg.data;
    handOverAlert(std::move(alert));
}

void AppModel::applyStreamUpdate(ApiMsg& msg) { setApiOK(msg.ok); }

void AppModel::applyStreamUpdate(VehiclesMsg&) {
    const int epoch = sessionEpoch_;
    summaryFetchRunner_.start([] { return fetchAndKeepSummary(API::main()); },
                              [this, epoch](Summary summary) {
                                  if (epoch == sessionEpoch_) setSummary(std::move(summary));
                              },
                              [](std::exception_ptr) {});
}

void AppModel::applyStreamUpdate(VehicleDataMsg& msg) {
    if (!msg.vin) return;
    const auto car = selectedCar();
    if (!car || car->vin != *msg.vin) return;
    const int epoch = sessionEpoch_;
    const std::string vin = *msg.vin;
    latestFetchRunner_.start([vin] { return server::fetchLatest(vin); },
                             [this, epoch, vin](Latest latest) {
                                 if (!isCurrentLoad(vin, epoch)) return;
                                 // Newer than anything held: a held value must not overwrite it.
                                 dropHeldLatest();
                                 setLatest(std::move(latest));
                             },
                             [](std::exception_ptr) {});
}

void AppModel::applyStreamData(const std::string& vin, std::optional<double> ts, const JSONValue::Object& values) {
    if (!isSelectedCar(vin)) return;
    const std::optional<Latest>& base = records_->heldLatest ? records_->heldLatest : records_->latest;
    if (!base) return;
    bool unchanged = base->data.has_value();
    if (unchanged) {
        for (const auto& [name, value] : values) {
            const auto entry = base->data->find(name);
            if (entry == base->data->end() || !entry->second.v || !(*entry->second.v == value)) {
                unchanged = false;
                break;
            }
        }
    }
    if (unchanged) {
        detectDriving(values);
        return;
    }
    // Merged where it lies: a message touches its own signals, not a copy of all of them.
    Latest& target = latestForLiveUpdate();
    if (target.data) {
        for (const auto& [name, value] : values) (*target.data)[name] = FieldEntry{value, ts};
    }
    detectDriving(values);
    applyDrivingTelemetry(values, ts);
}

void AppModel::applyFleetTelemetry(const std::string& vin, std::optional<double> ts, const JSONValue::Object& values) {
    if (!hasFleetSignals(values)) return;
    fleet_.applyTelemetry(vin, ts, values);

    if (!records_->summary || !records_->summary->vehicles) return;
    auto& cars = *records_->summary->vehicles;
    const auto car = std::find_if(cars.begin(), cars.end(), [&](const Vehicle& entry) { return entry.vin == vin; });
    if (car == cars.end()) return;
    std::optional<std::string> status = car->status;
    const JSONValue* gear = findSignal(values, "Gear");
    const JSONValue* charge = findSignal(values, "DetailedChargeState");
    const JSONValue* speed = findSignal(values, "VehicleSpeed");
    if (asleepOrOffline(car->state)) {
        status = car->state;
    } else if (charge && charge->asString() &&
               (*charge->asString() == "Charging" || *charge->asString() == "Starting")) {
        status = "charging";
    } else if (gear && gear->asString()) {
        status = *gear->asString() == "P" ? "parked" : "driving";
    } else if (speed && numberOrNumericText(*speed).value_or(0) > 1) {
        status = "driving";
    }
    if (status == car->status) return;
    const auto index = static_cast<std::size_t>(car - cars.begin());
    modifySummary([&](std::optional<Summary>& summary) { (*summary->vehicles)[index].status = status; });
}

void AppModel::detectDriving(const JSONValue::Object& values) {
    const JSONValue* gear = findSignal(values, "Gear");
    const JSONValue* speed = findSignal(values, "VehicleSpeed");
    bool drives = false;
    bool ended = false;
    if (gear && gear->asString()) {
        (*gear->asString() == "P" ? ended : drives) = true;
    } else if (speed && speed->asNumber() && *speed->asNumber() > 1) {
        drives = true;
    }
    const auto car = selectedCar();
    if (!car) return;
    const bool isDriving = records_->driving && records_->driving->driving.value_or(false);
    if (ended && isDriving) {
        DrivingInfo stopped = *records_->driving;
        stopped.driving = false;
        stopped.staleDriving = false;
        stopped.speed = 0;
        stopped.gear = "P";
        applyCarState(stopped, car->vin);
    } else if (drives && !isDriving && !drivingProbeTask_.isRunning()) {
        startOneShotProbe(car->vin);
    }
}

void AppModel::applyDrivingTelemetry(const JSONValue::Object& values, std::optional<double> ts) {
    if (const JSONValue* brake = findSignal(values, "BrakePedal"); brake && brake->asBool())
        drivingView_.noteBrake(*brake->asBool(), carDriving());
    if (!carDriving()) return;
    DrivingInfo info = *records_->driving;
    const std::optional<Latest>& base = records_->heldLatest ? records_->heldLatest : records_->latest;
    auto stored = [&](const char* name) -> std::optional<double> { return base ? base->number(name) : std::nullopt; };
    if (const JSONValue* speed = findSignal(values, "VehicleSpeed")) {
        if (speed->isNull())
            info.speed = 0;
        else if (auto value = numberOrNumericText(*speed))
            info.speed = value;
    }
    const bool hasPack = values.contains("PackCurrent") || values.contains("PackVoltage");
    if (const JSONValue* power = findSignal(values, "DrivePower")) {
        info.power = numberOrNumericText(*power);
        info.powerSource = hasPack ? "pack" : "car";
    } else if (hasPack) {
        const auto voltage = stored("PackVoltage");
        const auto current = stored("PackCurrent");
        if (voltage && current) {
            info.power = roundHalfAway(-*voltage * *current / 100) / 10;
            info.powerSource = "pack";
        }
    }
    if (const JSONValue* level = findSignal(values, "BatteryLevel")) {
        if (auto value = numberOrNumericText(*level)) info.soc = value;
    }
    if (const JSONValue* range = findSignal(values, "RatedRange")) {
        if (auto value = numberOrNumericText(*range)) info.range = value;
    }
    // The reading is the car's newest: the live card's age is the hero's.
    if (ts && *ts > info.lastReadAt.value_or(0)) info.lastReadAt = ts;
    if (values.contains("ModuleTempMax") || values.contains("ModuleTempMin"))
        info.packTemp = DrivingPackTemp{stored("ModuleTempMin"), stored("ModuleTempMax")};
    if (const JSONValue* heater = findSignal(values, "BatteryHeaterOn"); heater && heater->asBool())
        info.heaterOn = *heater->asBool();
    if (const JSONValue* climate = findSignal(values, "ClimateOn"); climate && climate->asBool())
        info.hvacOn = *climate->asBool();
    setDriving(std::move(info));
    drivingView_.noteFrame(ts.value_or(now() * 1000));
}

}  // namespace qv::app
