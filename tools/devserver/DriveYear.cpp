// Years of sample drives for both sample cars, the same on every start for
// the same end: weekday commutes, errands, and weekend trips of two or three
// legs, some of them named.

#include <array>
#include <cmath>
#include <map>
#include <random>
#include <string>

#include "Days.h"
#include "DriveLog.h"
#include "RouteTracks.h"

namespace qv::devserver {
namespace {

constexpr double kMinuteMs = 60'000;
constexpr int kDays = 365;
// Today's drives end well before the one the sample car is on began.
constexpr double kLiveDriveClearanceMs = 30 * kMinuteMs;

struct Place {
    const char* name;
    const char* address;
    double lat;
    double lon;
};

struct Car {
    const char* vin;
    std::array<Place, 6> places;  // home, work, then errands and outings
    double pack;                  // kWh
};

const std::array<Car, 2> kCars{{
    {"5YJ3E7EB2NF000001",
     {{{"Home", "Pariser Platz 1, 10117 Berlin", 52.5163, 13.3777},
       {"Office", "Invalidenstraße 50, 10557 Berlin", 52.5251, 13.3694},
       {"Supermarket", "Friedrichstraße 90, 10117 Berlin", 52.5200, 13.3880},
       {"Gym", "Kastanienallee 12, 10435 Berlin", 52.5380, 13.4100},
       {"Wannsee", "Am Großen Wannsee 1, 14109 Berlin", 52.4210, 13.1790},
       {"Potsdam", "Am Neuen Markt 1, 14467 Potsdam", 52.3990, 13.0570}}},
     75},
    {"7SAYGDEE9PF000002",
     {{{"Home", "Rathausmarkt 1, 20095 Hamburg", 53.5503, 9.9920},
       {"Studio", "Speicherstadt 5, 20457 Hamburg", 53.5430, 9.9890},
       {"Bakery", "Schanzenstraße 20, 20357 Hamburg", 53.5630, 9.9630},
       {"Harbour", "St. Pauli Landungsbrücken, 20359 Hamburg", 53.5460, 9.9700},
       {"Lübeck", "Markt 1, 23552 Lübeck", 53.8660, 10.6860},
       {"Timmendorf", "Strandallee 1, 23669 Timmendorfer Strand", 53.9950, 10.7800}}},
     100},
}};

double kmBetween(const Place& a, const Place& b) {
    const double dLat = (b.lat - a.lat) * 111.2;
    const double dLon = (b.lon - a.lon) * 111.2 * std::cos(a.lat * M_PI / 180);
    return std::hypot(dLat, dLon) * 1.3;  // roads are longer than the straight line
}

// The battery of each car from drive to drive: what a drive leaves is what
// the next one starts with; a night at home tops up a low battery.
constexpr double kHomeChargeBelow = 55;  // %
constexpr double kHomeChargeTo = 80;     // %
constexpr double kNightDrain = 0.3;      // % of a parked night
// A drive that did not report its energy is read from its levels, which
// are whole percents: only a drop of a few tells the energy well enough.
constexpr double kLevelsTellEnergyFrom = 3;  // %

struct Generator {
    std::int64_t nextId = 100000;
    double nextTrip = 5000;
    std::vector<Json> rows;
    std::map<std::string, double> level;  // by VIN, %

    void startDay(const Car& car) {
        auto [at, fresh] = level.try_emplace(car.vin, kHomeChargeTo);
        if (fresh) return;
        at->second = at->second < kHomeChargeBelow ? kHomeChargeTo : at->second - kNightDrain;
    }

    void add(const Car& car, const Place& from, const Place& to, double startMs, std::mt19937& random,
             std::optional<double> trip = std::nullopt, std::optional<std::string> tripName = std::nullopt) {
        std::uniform_real_distribution<double> unit(0, 1);
        const double miles = std::max(0.8, kmBetween(from, to) / 1.609344);
        const double mph = 18 + 40 * std::min(1.0, miles / 40) + 6 * unit(random);
        const double minutes = std::max(4.0, miles / mph * 60);
        const double whPerMile = 230 + 90 * unit(random);
        const double kwh = miles * whPerMile / 1000;
        double& battery = level[car.vin];
        const double socStart = std::round(battery);
        battery -= kwh / car.pack * 100;
        const double socEnd = std::round(battery);
        Json row{{"id", nextId++},
                 {"vin", car.vin},
                 {"started_at", std::round(startMs)},
                 {"ended_at", std::round(startMs + minutes * kMinuteMs)},
                 {"distance", std::round(miles * 10) / 10},
                 {"max_speed", std::round(mph * 1.4)},
                 {"soc_start", socStart},
                 {"soc_end", socEnd},
                 {"start_lat", from.lat},
                 {"start_lon", from.lon},
                 {"end_lat", to.lat},
                 {"end_lon", to.lon},
                 {"start_place", from.name},
                 {"end_place", to.name},
                 {"start_addr", from.address},
                 {"end_addr", to.address},
                 {"max_power", std::round(90 + 120 * unit(random))},
                 {"max_regen", -std::round(30 + 40 * unit(random))},
                 {"avg_pack_temp", std::round((18 + 14 * unit(random)) * 10) / 10},
                 {"avg_outside", std::round((2 + 20 * unit(random)) * 10) / 10},
                 {"avg_inside", 21.0}};
        // Every few longer drives the car did not report its energy: the levels stand in.
        if (unit(random) < 0.8 || socStart - socEnd < kLevelsTellEnergyFrom) row["kwh"] = std::round(kwh * 100) / 100;
        if (trip) row["trip_id"] = *trip;
        if (tripName) row["trip_name"] = *tripName;
        rows.push_back(std::move(row));
    }
};

}  // namespace

std::vector<Json> generateDriveYears(double yearEndingMs, int years) {
    Generator generator;
    const int days = kDays * std::max(1, years);
    const double firstDay = std::floor(yearEndingMs / kDayMs) - days;
    // Up to today, as far as the car had arrived before the drive it is on.
    for (int day = 0; day <= days; ++day) {
        const double midnight = (firstDay + day) * kDayMs;
        const bool weekend = int(firstDay + day + 4) % 7 >= 5;  // 1970-01-01 was a Thursday
        for (const Car& car : kCars) {
            generator.startDay(car);
            std::mt19937 random(std::uint32_t(day * 7 + (car.vin[0] == '5' ? 1 : 2)));
            std::uniform_real_distribution<double> unit(0, 1);
            const auto& p = car.places;
            const auto at = [&](double hours) { return midnight + (hours + unit(random) * 0.5) * 3600000; };
            if (!weekend) {
                generator.add(car, p[0], p[1], at(7.5), random);
                if (unit(random) < 0.3) generator.add(car, p[1], p[2], at(12.5), random);
                generator.add(car, p[1], p[0], at(17.2), random);
                if (unit(random) < 0.5) generator.add(car, p[0], p[3], at(19), random);
                if (unit(random) < 0.5) generator.add(car, p[3], p[0], at(20.5), random);
                continue;
            }
            if (unit(random) < 0.45) {
                // A weekend outing: out, a stop on the way, and back.
                const double trip = generator.nextTrip++;
                std::optional<std::string> name;
                if (unit(random) < 0.4) name = std::string("Weekend at ") + p[5].name;
                generator.add(car, p[0], p[4], at(9.5), random, trip, name);
                generator.add(car, p[4], p[5], at(11.5), random, trip, name);
                generator.add(car, p[5], p[0], at(16), random, trip, name);
            } else {
                generator.add(car, p[0], p[2], at(10), random);
                generator.add(car, p[2], p[0], at(11), random);
            }
        }
    }
    std::erase_if(generator.rows, [&](const Json& row) {
        return row["ended_at"].get<double>() > yearEndingMs - kLiveDriveClearanceMs;
    });
    // Newest first, as the server lists them.
    std::reverse(generator.rows.begin(), generator.rows.end());
    std::stable_sort(generator.rows.begin(), generator.rows.end(), [](const Json& a, const Json& b) {
        return a["started_at"].get<double>() > b["started_at"].get<double>();
    });
    return generator.rows;
}

Json generatedDriveDetail(const Json& drive) {
    Json answer{{"drive", drive}};
    answer["points"] = trackPoints(drive);
    answer["energy0"] = 60.0;
    return answer;
}

}  // namespace qv::devserver
