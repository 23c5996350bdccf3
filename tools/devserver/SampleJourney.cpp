#include "SampleJourney.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv::devserver {
// A namespace of its own: the devserver compiles in batches, and its other
// files have places, routes and constants of their own.
namespace journey {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMetresPerMile = 1609.344;
constexpr double kMetresPerSecondPerMph = 0.44704;
constexpr double kEarthRadiusMetres = 6371000;

// The city speed: 50 km/h give or take a little, pulling away and stopping
// as a car does.
constexpr double kCruiseMph = 31.07;
constexpr double kSwingMph = 2.5;
constexpr double kSwingSeconds = 75;
constexpr double kPullAway = 1.0;  // m/s², both ways

// What it takes to move the car: rolling, air, speeding up; the heater and the
// rest of the car draw on top, and braking gives some back.
constexpr double kMassKg = 1850;
constexpr double kGravity = 9.81;
constexpr double kRolling = 0.011;
constexpr double kAirDensity = 1.2;
constexpr double kDragArea = 0.58;  // m²
constexpr double kDriveEfficiency = 0.88;
constexpr double kRegenShare = 0.7;
constexpr double kAuxiliaryWatts = 2200;

constexpr double kJoinedSeconds = 360;  // how far into its first leg the server finds the car
constexpr double kRestSeconds = 300;    // parked at each end
constexpr double kTrailStepSeconds = 20;
constexpr double kLowestPercent = 20;  // the car stays home rather than end a cycle below it

struct Place {
    double latitude;
    double longitude;
};

// Home at Pariser Platz, along Unter den Linden and Karl-Marx-Allee, over the
// Oberbaumbrücke and down through Kreuzberg to Tempelhofer Feld.
constexpr std::array<Place, 11> kRoute{{
    {52.5163, 13.3777},
    {52.5175, 13.3890},
    {52.5219, 13.4132},
    {52.5178, 13.4420},
    {52.5158, 13.4540},
    {52.5055, 13.4490},
    {52.5020, 13.4455},
    {52.4990, 13.4180},
    {52.4867, 13.4246},
    {52.4780, 13.4050},
    {52.4731, 13.4039},
}};
constexpr const char* kEnds[] = {"Home", "Tempelhofer Feld"};

double radians(double degrees) { return degrees * kPi / 180; }

double metresBetween(const Place& a, const Place& b) {
    const double x = radians(b.longitude - a.longitude) * std::cos(radians(a.latitude + b.latitude) / 2);
    const double y = radians(b.latitude - a.latitude);
    return kEarthRadiusMetres * std::hypot(x, y);
}

double bearing(const Place& a, const Place& b) {
    const double from = radians(a.latitude);
    const double to = radians(b.latitude);
    const double across = radians(b.longitude - a.longitude);
    const double degrees =
        std::atan2(std::sin(across) * std::cos(to),
                   std::cos(from) * std::sin(to) - std::sin(from) * std::cos(to) * std::cos(across)) *
        180 / kPi;
    return std::fmod(degrees + 360, 360);
}

// The drive's profile, one sample a second from standing to standing.
struct Profile {
    std::vector<double> speed;   // m/s at each second
    std::vector<double> metres;  // covered by each second
    std::vector<double> kwh;     // drawn by each second
    std::vector<double> kw;      // drawn during the second that starts there
    double seconds = 0;          // the leg's length
};

double wheelWatts(double speed, double acceleration) {
    return kMassKg * kGravity * kRolling * speed + 0.5 * kAirDensity * kDragArea * speed * speed * speed +
           kMassKg * acceleration * speed;
}

double packKw(double from, double to) {
    const double wheel = wheelWatts((from + to) / 2, to - from);
    const double drive = wheel > 0 ? wheel / kDriveEfficiency : wheel * kRegenShare;
    return (drive + kAuxiliaryWatts) / 1000;
}

double cruiseSpeed(double second) {
    return (kCruiseMph + kSwingMph * std::sin(2 * kPi * second / kSwingSeconds)) * kMetresPerSecondPerMph;
}

Profile buildProfile(double length) {
    Profile profile;
    double speed = 0;
    double covered = 0;
    double drawn = 0;
    profile.speed.push_back(0);
    profile.metres.push_back(0);
    profile.kwh.push_back(0);
    for (int second = 0; second < 100000; ++second) {
        const double left = length - covered;
        // Never faster than it can still stop from before the end.
        double next = std::min({cruiseSpeed(second), speed + kPullAway, std::sqrt(2 * kPullAway * left)});
        double step = (speed + next) / 2;
        const bool last = step >= left || left < 0.5;
        if (last) {
            step = left;
            next = 0;
        }
        const double kw = packKw(speed, next);
        profile.kw.push_back(kw);
        covered += step;
        drawn += kw / 3600;
        speed = next;
        profile.speed.push_back(speed);
        profile.metres.push_back(covered);
        profile.kwh.push_back(drawn);
        if (last) break;
    }
    profile.kw.push_back(0);
    profile.seconds = double(profile.speed.size() - 1);
    return profile;
}

struct Route {
    std::vector<double> along;  // metres to each place
    double length = 0;
    Profile profile;
};

const Route& route() {
    static const Route built = [] {
        Route r;
        r.along.push_back(0);
        for (std::size_t i = 1; i < kRoute.size(); ++i)
            r.along.push_back(r.along.back() + metresBetween(kRoute[i - 1], kRoute[i]));
        r.length = r.along.back();
        r.profile = buildProfile(r.length);
        return r;
    }();
    return built;
}

// A value of the profile between its whole seconds.
double between(const std::vector<double>& values, double second) {
    const double last = double(values.size() - 1);
    const double at = std::clamp(second, 0.0, last);
    const auto whole = std::size_t(std::floor(at));
    if (double(whole) >= last) return values.back();
    return values[whole] + (values[whole + 1] - values[whole]) * (at - double(whole));
}

struct Spot {
    Place place;
    double heading = 0;
};

// `metres` along leg `number` (the even legs go out, the odd ones come home).
Spot spotAlong(int number, double metres) {
    const Route& r = route();
    const double x = std::clamp(number % 2 == 0 ? metres : r.length - metres, 0.0, r.length);
    std::size_t segment = 1;
    while (segment + 1 < kRoute.size() && r.along[segment] < x) ++segment;
    const Place& a = kRoute[segment - 1];
    const Place& b = kRoute[segment];
    const double share = (x - r.along[segment - 1]) / std::max(r.along[segment] - r.along[segment - 1], 1.0);
    Spot spot;
    spot.place = {a.latitude + (b.latitude - a.latitude) * share, a.longitude + (b.longitude - a.longitude) * share};
    spot.heading = number % 2 == 0 ? bearing(a, b) : bearing(b, a);
    return spot;
}

double legKwh() { return route().profile.kwh.back(); }
double cycleSeconds() { return 2 * (route().profile.seconds + kRestSeconds); }
double percentOf(double kwh) { return kwh / kJourneyPackKwh * 100; }

// Where the journey stands `journey` seconds after its first leg started.
struct Position {
    int cycle = 0;
    int leg = 0;  // 0 out, 1 home
    bool driving = false;
    double intoLeg = 0;     // seconds into the leg (its end while parked after it)
    double legStarted = 0;  // journey seconds of the leg's start
};

Position positionAt(double journey) {
    const Profile& profile = route().profile;
    Position at;
    at.cycle = int(std::floor(journey / cycleSeconds()));
    double within = journey - at.cycle * cycleSeconds();
    const double leg = profile.seconds + kRestSeconds;
    at.leg = within >= leg ? 1 : 0;
    within -= at.leg * leg;
    at.legStarted = journey - within;
    at.driving = within < profile.seconds;
    at.intoLeg = std::min(within, profile.seconds);
    return at;
}

// What the journey drew up to `journey` seconds.
double drawnBy(const Position& at) {
    return (at.cycle * 2 + at.leg) * legKwh() + between(route().profile.kwh, at.intoLeg);
}

double coveredBy(const Position& at) {
    return (at.cycle * 2 + at.leg) * route().length + between(route().profile.metres, at.intoLeg);
}

JourneyLeg legAt(const Position& at, double percent) {
    const Route& r = route();
    const Profile& profile = r.profile;
    JourneyLeg leg;
    leg.number = at.cycle * 2 + at.leg;
    leg.startedSeconds = at.legStarted - kJoinedSeconds;
    const double metres = between(profile.metres, at.intoLeg);
    leg.miles = metres / kMetresPerMile;
    leg.milesToGo = (r.length - metres) / kMetresPerMile;
    leg.minutesToGo = leg.milesToGo / kCruiseMph * 60;
    leg.usedKwh = between(profile.kwh, at.intoLeg);
    leg.usedPercent = percentOf(leg.usedKwh);
    leg.percentToGo = std::clamp(percentOf(legKwh() - leg.usedKwh), 0.0, percent);
    const auto upTo = std::size_t(std::floor(at.intoLeg));
    for (std::size_t second = 0; second <= upTo && second < profile.kw.size(); ++second) {
        leg.topMph = std::max(leg.topMph, profile.speed[second] / kMetresPerSecondPerMph);
        leg.peakKw = std::max(leg.peakKw, profile.kw[second]);
        leg.peakRegenKw = std::max(leg.peakRegenKw, -profile.kw[second]);
    }
    const Place& end = at.leg == 0 ? kRoute.back() : kRoute.front();
    leg.destination = kEnds[at.leg == 0 ? 1 : 0];
    leg.destinationLatitude = end.latitude;
    leg.destinationLongitude = end.longitude;
    const auto pointAt = [&](double second) {
        const Spot spot = spotAlong(leg.number, between(profile.metres, second));
        const double from = std::max(second - kTrailStepSeconds, 0.0);
        const double to = std::max(second, from + kTrailStepSeconds);
        const double km = (between(profile.metres, to) - between(profile.metres, from)) / 1000;
        const double wh = (between(profile.kwh, to) - between(profile.kwh, from)) * 1000;
        return JourneyPoint{second, spot.place.latitude, spot.place.longitude, km > 0.001 ? wh / km : 0};
    };
    for (double second = 0; second < at.intoLeg; second += kTrailStepSeconds) leg.trail.push_back(pointAt(second));
    leg.trail.push_back(pointAt(at.intoLeg));
    return leg;
}

// The last cycle the battery allows; after it the car stays home.
int lastCycleAllowed(double startKwh) {
    return int(std::floor((kJourneyStartPercent + percentOf(startKwh) - kLowestPercent) / percentOf(2 * legKwh()))) - 1;
}

JourneyMoment momentAt(double seconds) {
    const Profile& profile = route().profile;
    const Position joined = positionAt(kJoinedSeconds);
    const double startKwh = drawnBy(joined);
    const double startMetres = coveredBy(joined);
    const int lastCycle = lastCycleAllowed(startKwh);
    double journey = std::max(seconds, 0.0) + kJoinedSeconds;
    const bool home = journey >= (lastCycle + 1) * cycleSeconds();
    if (home) journey = (lastCycle + 1) * cycleSeconds() - kRestSeconds / 2;
    const Position at = positionAt(journey);

    JourneyMoment moment;
    moment.driving = at.driving;
    const double kwh = drawnBy(at) - startKwh;
    moment.percent = kJourneyStartPercent - percentOf(kwh);
    moment.kwhLeft = kJourneyPackKwh * moment.percent / 100;
    moment.odometerMiles = kJourneyStartOdometer + (coveredBy(at) - startMetres) / kMetresPerMile;
    const Spot spot = spotAlong(at.cycle * 2 + at.leg, between(profile.metres, at.intoLeg));
    moment.latitude = spot.place.latitude;
    moment.longitude = spot.place.longitude;
    moment.heading = spot.heading;
    if (!at.driving) return moment;
    moment.mph = between(profile.speed, at.intoLeg) / kMetresPerSecondPerMph;
    moment.powerKw = profile.kw[std::min(std::size_t(std::floor(at.intoLeg)), profile.kw.size() - 1)];
    moment.leg = legAt(at, moment.percent);
    return moment;
}

std::vector<JourneyDrive> drivesBy(double seconds) {
    const Profile& profile = route().profile;
    const double startKwh = drawnBy(positionAt(kJoinedSeconds));
    const int lastCycle = lastCycleAllowed(startKwh);
    const double journey = std::max(seconds, 0.0) + kJoinedSeconds;
    const double legAndRest = profile.seconds + kRestSeconds;
    const auto percentAt = [&](const Position& at) { return kJourneyStartPercent - percentOf(drawnBy(at) - startKwh); };
    std::vector<JourneyDrive> drives;
    for (int number = 0; number / 2 <= lastCycle; ++number) {
        const double started = (number / 2) * cycleSeconds() + (number % 2) * legAndRest;
        if (started > journey) break;
        const double into = std::min(journey - started, profile.seconds);
        Position at = positionAt(started);
        at.intoLeg = into;  // up to its arrival, not parked after it
        const JourneyLeg leg = legAt(at, percentAt(at));
        JourneyDrive drive;
        drive.number = number;
        drive.startedSeconds = started - kJoinedSeconds;
        drive.endedSeconds = started + into - kJoinedSeconds;
        drive.underWay = into < profile.seconds;
        drive.miles = leg.miles;
        drive.startPercent = percentAt(positionAt(started));
        drive.endPercent = percentAt(at);
        drive.kwh = leg.usedKwh;
        drive.topMph = leg.topMph;
        drive.peakKw = leg.peakKw;
        drive.peakRegenKw = leg.peakRegenKw;
        const Place& from = number % 2 == 0 ? kRoute.front() : kRoute.back();
        drive.from = kEnds[number % 2 == 0 ? 0 : 1];
        drive.fromLatitude = from.latitude;
        drive.fromLongitude = from.longitude;
        const Spot end = spotAlong(number, between(profile.metres, into));
        drive.toLatitude = end.place.latitude;
        drive.toLongitude = end.place.longitude;
        if (!drive.underWay) drive.to = leg.destination;
        drives.push_back(std::move(drive));
    }
    std::reverse(drives.begin(), drives.end());
    return drives;
}

}  // namespace journey

JourneyMoment journeyAt(double seconds) { return journey::momentAt(seconds); }

std::vector<JourneyDrive> journeyDrives(double seconds) { return journey::drivesBy(seconds); }

}  // namespace qv::devserver
