// Reading large answers: the records' reader (decode), simdjson straight into
// plain structs of the same fields (what a hand-written reader could reach),
// and the document reader (parse, then read the document) on the same bytes.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include "core/model/Account.h"
#include "core/model/Charge.h"
#include "core/model/Drive.h"
#include "core/model/DriveDetail.h"
#include "core/model/FieldHistory.h"

namespace qv {
namespace {

// ---- the answers -------------------------------------------------------------

std::string summaryJson(int cars) {
    Summary summary;
    summary.vehicles.emplace();
    for (int i = 0; i < cars; ++i) {
        Vehicle car;
        car.vin = "5YJ3E1EA" + std::to_string(100000 + i);
        car.name = {"Car " + std::to_string(i)};
        car.state = "online";
        car.state_ts = 1765800000000.0 + i;
        car.firmware = {"2025.44.1"};
        car.model = {"Model 3"};
        car.last_seen = 1765800000123.0 + i;
        car.can_control = true;
        car.can_manage = i % 2 == 0;
        car.key_paired = true;
        car.streaming = i % 3 == 0;
        car.shared_users = i % 4;
        car.battery = 40 + i % 60;
        car.location = VehicleLocation{52.5 + i * 1e-4, 13.4 - i * 1e-4, 1765800000000.0, 151.25};
        car.heading = i % 360;
        car.speed = i % 130 + 0.5;
        car.gear = JSONValue::string("D");
        car.status = "driving";
        car.antimold = AntiMoldSummary{false, false, false, std::nullopt, 30};
        summary.vehicles->push_back(std::move(car));
    }
    summary.api_ok = true;
    summary.build = "1.0.0";
    return encode(summary);
}

std::string fieldHistoryJson(int points) {
    HistoryResponse history;
    history.kind = "numeric";
    history.points.emplace();
    for (int i = 0; i < points; ++i) {
        const double value = 20 + (i % 1000) * 0.013;
        history.points->push_back(
            HistoryPoint{1765800000000.0 + i * 1000.0, std::nullopt, value, value - 0.5, value + 0.5, std::nullopt});
    }
    return encode(history);
}

Drive sampleDrive(int i) {
    Drive drive;
    drive.id = 100000 + i;
    drive.vin = "5YJ3E7EB2NF000001";
    drive.started_at = 1765800000000.0 + i * 3600000.0;
    drive.ended_at = *drive.started_at + 1800000.0;
    drive.distance = 12.5 + i % 50;
    drive.max_speed = 71.2;
    drive.avg_temp = 14.5;
    drive.odo_start = 12000.25 + i * 20;
    drive.odo_end = *drive.odo_start + 12.5;
    drive.soc_start = 80;
    drive.soc_end = 71;
    drive.start_lat = 52.5201;
    drive.start_lon = 13.4049;
    drive.end_lat = 52.4012;
    drive.end_lon = 13.0591;
    drive.start_place = "Home";
    drive.end_place = "Work";
    drive.start_addr = "Unter den Linden 1, Berlin";
    drive.end_addr = "Am Neuen Palais 10, Potsdam";
    drive.max_power = 180.5;
    drive.max_regen = -60.25;
    drive.avg_pack_temp = 28.5;
    drive.avg_outside = 14.5;
    drive.avg_inside = 21;
    drive.kwh = 3.25;
    return drive;
}

std::string drivesJson(int count) {
    DrivesResponse drives;
    drives.drives.emplace();
    for (int i = 0; i < count; ++i) drives.drives->push_back(sampleDrive(i));
    drives.nextOffset = count;
    return encode(drives);
}

std::string driveDetailJson(int points) {
    DriveDetail detail;
    detail.drive = sampleDrive(1);
    detail.points.emplace();
    for (int i = 0; i < points; ++i) {
        DrivePoint point;
        point.ts = 1765800000000.0 + i * 500.0;
        point.Location = Coord{52.5201 - i * 1e-5, 13.4049 - i * 1e-5, point.ts, std::nullopt, std::nullopt};
        point.VehicleSpeed = 30 + i % 90;
        point.BatteryLevel = 80 - i * 1e-4;
        point.DrivePower = -20.5 + i % 200;
        point.RatedRange = 250.75;
        point.OutsideTemp = 14.5;
        point.EnergyRemaining = 60.125;
        point.ModuleTempMax = 30.5;
        point.ModuleTempMin = 27.5;
        point.InsideTemp = 21.25;
        point.UsedKwh = i * 1e-3;
        detail.points->push_back(std::move(point));
    }
    detail.energy0 = 61.5;
    return encode(detail);
}

std::string chargesJson(int count) {
    ChargesResponse charges;
    charges.sessions.emplace();
    for (int i = 0; i < count; ++i) {
        ChargeSession session;
        session.id = "c" + std::to_string(100000 + i);
        session.vin = "5YJ3E7EB2NF000001";
        session.started_at = 1765800000000.0 + i * 86400000.0;
        session.ended_at = *session.started_at + 5400000.0;
        session.kwh = 42.5 + i % 20;
        session.cost = 12.75;
        session.currency = "EUR";
        session.soc_start = 20;
        session.soc_end = 80;
        session.location = "52.5201,13.4049";
        session.place = "Home";
        session.site_type = i % 5 == 0 ? "supercharger" : "home";
        session.avg_pack_temp = 31.5;
        session.avg_outside = 12.25;
        session.avg_inside = 18;
        charges.sessions->push_back(std::move(session));
    }
    charges.nextOffset = count;
    return encode(charges);
}

// ---- simdjson into plain structs --------------------------------------------

namespace plain {

using simdjson::ondemand::object;

std::optional<double> number(object& o, std::string_view key) {
    double value;
    if (o[key].get_double().get(value)) return std::nullopt;
    return value;
}
std::optional<std::int64_t> whole(object& o, std::string_view key) {
    std::int64_t value;
    if (o[key].get_int64().get(value)) return std::nullopt;
    return value;
}
std::optional<bool> flag(object& o, std::string_view key) {
    bool value;
    if (o[key].get_bool().get(value)) return std::nullopt;
    return value;
}
std::optional<std::string> text(object& o, std::string_view key) {
    std::string_view value;
    if (o[key].get_string().get(value)) return std::nullopt;
    return std::string(value);
}
template <class T, class Read>
std::vector<T> list(object& o, std::string_view key, Read read) {
    std::vector<T> out;
    simdjson::ondemand::array array;
    if (o[key].get_array().get(array)) return out;
    for (auto element : array) {
        object item;
        if (std::move(element).get_object().get(item)) throw std::runtime_error("not an object");
        out.push_back(read(item));
    }
    return out;
}
template <class T, class Read>
std::optional<T> nested(object& o, std::string_view key, Read read) {
    object item;
    if (o[key].get_object().get(item)) return std::nullopt;
    return read(item);
}

struct Location {
    std::optional<double> latitude, longitude, ts, whPerKm;
};
struct AntiMold {
    std::optional<bool> enabled, running, cleanup_pending;
    std::optional<double> ends_at, minutes;
};
struct Car {
    std::optional<std::string> vin, name, state, firmware, model, gear, status;
    std::optional<double> state_ts, last_seen, battery, heading, speed;
    std::optional<bool> can_control, can_manage, key_paired, streaming, streaming_set;
    std::optional<std::int64_t> shared_users, shared_links;
    std::optional<Location> location;
    std::optional<AntiMold> antimold;
};
struct CarList {
    std::vector<Car> vehicles;
    std::optional<bool> api_ok;
    std::optional<std::string> build;
};

Location location(object& o) {
    return {number(o, "latitude"), number(o, "longitude"), number(o, "ts"), number(o, "whPerKm")};
}
AntiMold antimold(object& o) {
    return {flag(o, "enabled"), flag(o, "running"), flag(o, "cleanup_pending"), number(o, "ends_at"),
            number(o, "minutes")};
}
Car car(object& o) {
    Car c;
    c.vin = text(o, "vin");
    c.name = text(o, "name");
    c.state = text(o, "state");
    c.state_ts = number(o, "state_ts");
    c.firmware = text(o, "firmware");
    c.model = text(o, "model");
    c.last_seen = number(o, "last_seen");
    c.can_control = flag(o, "can_control");
    c.can_manage = flag(o, "can_manage");
    c.key_paired = flag(o, "key_paired");
    c.streaming = flag(o, "streaming");
    c.streaming_set = flag(o, "streaming_set");
    c.shared_users = whole(o, "shared_users");
    c.shared_links = whole(o, "shared_links");
    c.battery = number(o, "battery");
    c.location = nested<Location>(o, "location", location);
    c.heading = number(o, "heading");
    c.speed = number(o, "speed");
    c.gear = text(o, "gear");
    c.status = text(o, "status");
    c.antimold = nested<AntiMold>(o, "antimold", antimold);
    return c;
}
CarList carList(object& o) { return {list<Car>(o, "vehicles", car), flag(o, "api_ok"), text(o, "build")}; }

struct Point {
    std::optional<double> t, ts, avg, min, max, v;
};
struct History {
    std::optional<std::string> kind;
    std::vector<Point> points;
};
Point point(object& o) {
    return {number(o, "t"), number(o, "ts"), number(o, "avg"), number(o, "min"), number(o, "max"), number(o, "v")};
}
History history(object& o) { return {text(o, "kind"), list<Point>(o, "points", point)}; }

struct Trip {
    std::optional<std::int64_t> id;
    std::optional<std::string> vin, start_place, end_place, start_addr, end_addr, trip_name;
    std::optional<double> started_at, ended_at, distance, max_speed, avg_temp, odo_start, odo_end, soc_start, soc_end,
        start_lat, start_lon, end_lat, end_lon, max_power, max_regen, avg_pack_temp, avg_outside, avg_inside, kwh,
        trip_id;
};
struct Trips {
    std::vector<Trip> drives;
    std::optional<std::int64_t> nextOffset;
};
Trip trip(object& o) {
    Trip d;
    d.id = whole(o, "id");
    d.vin = text(o, "vin");
    d.started_at = number(o, "started_at");
    d.ended_at = number(o, "ended_at");
    d.distance = number(o, "distance");
    d.max_speed = number(o, "max_speed");
    d.avg_temp = number(o, "avg_temp");
    d.odo_start = number(o, "odo_start");
    d.odo_end = number(o, "odo_end");
    d.soc_start = number(o, "soc_start");
    d.soc_end = number(o, "soc_end");
    d.start_lat = number(o, "start_lat");
    d.start_lon = number(o, "start_lon");
    d.end_lat = number(o, "end_lat");
    d.end_lon = number(o, "end_lon");
    d.start_place = text(o, "start_place");
    d.end_place = text(o, "end_place");
    d.start_addr = text(o, "start_addr");
    d.end_addr = text(o, "end_addr");
    d.max_power = number(o, "max_power");
    d.max_regen = number(o, "max_regen");
    d.avg_pack_temp = number(o, "avg_pack_temp");
    d.avg_outside = number(o, "avg_outside");
    d.avg_inside = number(o, "avg_inside");
    d.kwh = number(o, "kwh");
    d.trip_id = number(o, "trip_id");
    d.trip_name = text(o, "trip_name");
    return d;
}
Trips trips(object& o) { return {list<Trip>(o, "drives", trip), whole(o, "nextOffset")}; }

struct Sample {
    std::optional<double> ts, VehicleSpeed, BatteryLevel, DrivePower, RatedRange, OutsideTemp, EnergyRemaining,
        ModuleTempMax, ModuleTempMin, InsideTemp, UsedKwh;
    std::optional<plain::Location> Location;
};
struct Route {
    std::optional<Trip> drive;
    std::vector<Sample> points;
    std::optional<double> energy0;
};
Sample sample(object& o) {
    Sample s;
    s.ts = number(o, "ts");
    s.Location = nested<plain::Location>(o, "Location", location);
    s.VehicleSpeed = number(o, "VehicleSpeed");
    s.BatteryLevel = number(o, "BatteryLevel");
    s.DrivePower = number(o, "DrivePower");
    s.RatedRange = number(o, "RatedRange");
    s.OutsideTemp = number(o, "OutsideTemp");
    s.EnergyRemaining = number(o, "EnergyRemaining");
    s.ModuleTempMax = number(o, "ModuleTempMax");
    s.ModuleTempMin = number(o, "ModuleTempMin");
    s.InsideTemp = number(o, "InsideTemp");
    s.UsedKwh = number(o, "UsedKwh");
    return s;
}
Route route(object& o) {
    return {nested<Trip>(o, "drive", trip), list<Sample>(o, "points", sample), number(o, "energy0")};
}

struct Charge {
    std::optional<std::string> id, vin, currency, currency_in, location, place, site_type;
    std::optional<double> started_at, ended_at, kwh, cost, cost_in, soc_start, soc_end, avg_pack_temp, avg_outside,
        avg_inside;
};
struct Charges {
    std::vector<Charge> sessions;
    std::optional<std::int64_t> nextOffset;
};
Charge charge(object& o) {
    Charge c;
    c.id = text(o, "id");
    c.vin = text(o, "vin");
    c.started_at = number(o, "started_at");
    c.ended_at = number(o, "ended_at");
    c.kwh = number(o, "kwh");
    c.cost = number(o, "cost");
    c.currency = text(o, "currency");
    c.cost_in = number(o, "cost_in");
    c.currency_in = text(o, "currency_in");
    c.soc_start = number(o, "soc_start");
    c.soc_end = number(o, "soc_end");
    c.location = text(o, "location");
    c.place = text(o, "place");
    c.site_type = text(o, "site_type");
    c.avg_pack_temp = number(o, "avg_pack_temp");
    c.avg_outside = number(o, "avg_outside");
    c.avg_inside = number(o, "avg_inside");
    return c;
}
Charges charges(object& o) { return {list<Charge>(o, "sessions", charge), whole(o, "nextOffset")}; }

// Parses `text` with one parser kept across runs, as the records' reader does.
template <class Read>
auto read(std::string_view text, Read reader) {
    thread_local simdjson::ondemand::parser parser;
    thread_local std::string padded;
    padded.assign(text);
    padded.append(simdjson::SIMDJSON_PADDING, ' ');
    simdjson::ondemand::document document;
    object root;
    if (parser.iterate(padded.data(), text.size(), padded.size()).get(document) || document.get_object().get(root))
        throw std::runtime_error("not an object");
    return reader(root);
}

}  // namespace plain

// ---- the runs -------------------------------------------------------------------

struct Answer {
    const char* name;
    std::string (*make)(int);
    int size;
};

template <class Read>
void run(benchmark::State& state, const std::string& text, Read read) {
    for (auto _ : state) benchmark::DoNotOptimize(read(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

template <class T, class Plain>
void registerAnswer(const char* name, std::string (*make)(int), int size, Plain plainReader) {
    // Built once, when the run starts: the texts are tens of megabytes.
    auto text = [make, size]() -> const std::string& {
        static const std::string made = make(size);
        return made;
    };
    benchmark::RegisterBenchmark((std::string(name) + "/record").c_str(), [text](benchmark::State& state) {
        run(state, text(), [](const std::string& t) { return decode<T>(t); });
    });
    benchmark::RegisterBenchmark(
        (std::string(name) + "/simdjson_plain").c_str(), [text, plainReader](benchmark::State& state) {
            run(state, text(), [&](const std::string& t) { return plain::read(t, plainReader); });
        });
    benchmark::RegisterBenchmark((std::string(name) + "/document").c_str(), [text](benchmark::State& state) {
        run(state, text(), [](const std::string& t) { return fromJson<T>(parseJson(t)); });
    });
}

const bool kRegistered = [] {
    registerAnswer<Summary>("Summary3000Cars", summaryJson, 3000, plain::carList);
    registerAnswer<HistoryResponse>("FieldHistory100000Points", fieldHistoryJson, 100000, plain::history);
    registerAnswer<DriveDetail>("Drive20000Points", driveDetailJson, 20000, plain::route);
    registerAnswer<DrivesResponse>("Drives5000", drivesJson, 5000, plain::trips);
    registerAnswer<ChargesResponse>("Charges5000", chargesJson, 5000, plain::charges);
    return true;
}();

}  // namespace
}  // namespace qv
