#include "SampleJourney.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace qv::devserver {
// A namespace of its own: the devserver compiles in batches, and its other
// files have places, routes and constants of their own.
namespace journey {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMetresPerMile = 1609.344;
constexpr double kMetresPerSecondPerMph = 0.44704;
constexpr double kEarthRadiusMetres = 6371000;

// The city speed: 50 km/h give or take a little, 60 along Karl-Marx-Allee,
// pulling away and stopping as a car does. Traffic slows each stretch of
// each leg by its own share and holds the car at some lights, from a seed
// of the leg's number, so that no two drives of the route are alike and the
// fastest moment of a drive comes where the road allows it.
constexpr double kMetresPerSecondPerKmh = 1 / 3.6;
constexpr double kCityKmh = 50;
constexpr double kAvenueKmh = 60;
constexpr double kSwingShare = 0.04;
constexpr double kSwingSeconds = 75;
constexpr double kPullAway = 1.0;  // m/s²
constexpr double kBraking = 0.7;   // m/s², slowing down ahead of time
constexpr double kSlowestTraffic = 0.88;
constexpr double kRedLightShare = 0.35;
constexpr double kShortestRedSeconds = 8;
constexpr double kRedSecondsSpread = 22;
// The first stretches of a leg run without a red light, so that a drive sets
// out as a drive; the avenue always begins at one.
constexpr std::size_t kFirstLightAfter = 2;
constexpr std::uint64_t kTrafficSeed = 0x5eed'0f'7aff1cULL;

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
    std::vector<double> kwh;     // drawn by each second; braking slows its rise, never turns it back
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

// A share in [0, 1) that stays the same for the same leg and question.
double traffic(int leg, std::uint64_t question) {
    std::uint64_t x = kTrafficSeed + std::uint64_t(leg) * 0x9e3779b97f4a7c15ULL + question * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return double(x >> 11) / double(1ULL << 53);
}

// One stretch of a leg between two places of the route, in the leg's own
// direction: the speed it allows and the wait at a red light at its end.
struct Stretch {
    double endMetres = 0;
    double speed = 0;  // m/s before the swing
    double redSeconds = 0;
};

bool avenue(std::size_t segment) { return segment == 2 || segment == 3; }  // Alexanderplatz to Frankfurter Tor

struct RouteLine {
    std::vector<double> along;  // metres to each place
    double length = 0;
};

const RouteLine& routeLine() {
    static const RouteLine built = [] {
        RouteLine r;
        r.along.push_back(0);
        for (std::size_t i = 1; i < kRoute.size(); ++i)
            r.along.push_back(r.along.back() + metresBetween(kRoute[i - 1], kRoute[i]));
        r.length = r.along.back();
        return r;
    }();
    return built;
}

std::vector<Stretch> stretchesOf(int leg) {
    const RouteLine& r = routeLine();
    const std::size_t count = kRoute.size() - 1;
    std::vector<Stretch> stretches;
    for (std::size_t i = 0; i < count; ++i) {
        // The even legs go out, the odd ones come home along the same places.
        const std::size_t segment = leg % 2 == 0 ? i : count - 1 - i;
        Stretch stretch;
        stretch.endMetres = leg % 2 == 0 ? r.along[segment + 1] : r.length - r.along[segment];
        const double kmh = avenue(segment) ? kAvenueKmh : kCityKmh;
        stretch.speed = kmh * kMetresPerSecondPerKmh * (kSlowestTraffic + (1 - kSlowestTraffic) * traffic(leg, i));
        const bool last = i + 1 == count;
        const std::size_t following = leg % 2 == 0 ? segment + 1 : segment - 1;
        const bool beforeAvenue = !last && !avenue(segment) && avenue(following);
        if (beforeAvenue || (!last && i >= kFirstLightAfter && traffic(leg, 100 + i) < kRedLightShare))
            stretch.redSeconds = kShortestRedSeconds + kRedSecondsSpread * traffic(leg, 200 + i);
        stretches.push_back(stretch);
    }
    return stretches;
}

Profile buildProfile(int leg) {
    const double length = routeLine().length;
    const std::vector<Stretch> stretches = stretchesOf(leg);
    Profile profile;
    double speed = 0;
    double covered = 0;
    double drawn = 0;
    double shown = 0;
    double holding = 0;
    std::size_t stretch = 0;
    profile.speed.push_back(0);
    profile.metres.push_back(0);
    profile.kwh.push_back(0);
    for (int second = 0; second < 100000; ++second) {
        while (stretch + 1 < stretches.size() && stretches[stretch].redSeconds == 0 &&
               covered >= stretches[stretch].endMetres - 0.01)
            ++stretch;
        double next = 0;
        double step = 0;
        bool last = false;
        if (holding > 0) {
            holding -= 1;
        } else {
            const Stretch& here = stretches[stretch];
            const double swing = 1 - kSwingShare + kSwingShare * std::sin(2 * kPi * second / kSwingSeconds);
            next = std::min(here.speed * swing, speed + kPullAway);
            // Never faster than it can still slow down from before a slower
            // stretch, a red light or the end, counting what this second
            // covers: next² ≤ then² + 2·braking·(left − (speed + next) / 2).
            for (std::size_t ahead = stretch; ahead < stretches.size(); ++ahead) {
                const Stretch& s = stretches[ahead];
                const double left = s.endMetres - covered;
                const bool stops = s.redSeconds > 0 || ahead + 1 == stretches.size();
                const double then = stops ? 0 : stretches[ahead + 1].speed;  // the top of its swing
                const double room = then * then + 2 * kBraking * left - kBraking * speed;
                const double allowed = (-kBraking + std::sqrt(kBraking * kBraking + 4 * std::max(room, 0.0))) / 2;
                next = std::min(next, allowed);
                if (stops) break;
            }
            step = (speed + next) / 2;
            const Stretch& s = stretches[stretch];
            const double left = s.endMetres - covered;
            const bool stopsHere = s.redSeconds > 0 || stretch + 1 == stretches.size();
            if (stopsHere && (step >= left || left < 0.5)) {
                step = std::max(left, 0.0);
                next = 0;
                last = stretch + 1 == stretches.size();
                if (!last) {
                    holding = std::round(s.redSeconds);
                    // Served: the light turns green while the car waits.
                    ++stretch;
                }
            }
        }
        const double kw = packKw(speed, next);
        profile.kw.push_back(kw);
        covered = std::min(covered + step, length);
        drawn += kw / 3600;
        shown = std::max(shown, drawn);
        speed = next;
        profile.speed.push_back(speed);
        profile.metres.push_back(covered);
        profile.kwh.push_back(shown);
        if (last) break;
    }
    profile.kw.push_back(0);
    profile.seconds = double(profile.speed.size() - 1);
    return profile;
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
    const RouteLine& r = routeLine();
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

double percentOf(double kwh) { return kwh / kJourneyPackKwh * 100; }

struct Leg {
    Profile profile;
    double startsAt = 0;  // journey seconds
    double drawnBefore = 0;
};

// Every leg the battery allows, in whole cycles out and home: after the last
// one the car stays home rather than end a cycle below the lowest level.
struct Journey {
    std::vector<Leg> legs;
    double startKwh = 0;  // drawn by the moment the server starts at
    double parkedHomeAt = 0;
};

constexpr int kMostLegs = 64;

const Journey& journey() {
    static const Journey built = [] {
        Journey j;
        std::vector<Leg> legs;
        double startsAt = 0;
        double drawn = 0;
        for (int number = 0; number < kMostLegs; ++number) {
            Leg leg{buildProfile(number), startsAt, drawn};
            startsAt += leg.profile.seconds + kRestSeconds;
            drawn += leg.profile.kwh.back();
            legs.push_back(std::move(leg));
        }
        // The server finds the car part-way into its first leg.
        j.startKwh = between(legs.front().profile.kwh, kJoinedSeconds);
        for (std::size_t cycle = 0; 2 * cycle + 1 < legs.size(); ++cycle) {
            const Leg& home = legs[2 * cycle + 1];
            const double end = home.drawnBefore + home.profile.kwh.back();
            if (kJourneyStartPercent - percentOf(end - j.startKwh) < kLowestPercent) break;
            j.legs.push_back(legs[2 * cycle]);
            j.legs.push_back(home);
        }
        const Leg& last = j.legs.back();
        j.parkedHomeAt = last.startsAt + last.profile.seconds + kRestSeconds / 2;
        return j;
    }();
    return built;
}

// Where the journey stands `seconds` after its first leg started.
struct Position {
    int leg = 0;
    bool driving = false;
    double intoLeg = 0;  // seconds into the leg (its end while parked after it)
};

Position positionAt(double seconds) {
    const Journey& j = journey();
    const double at = std::min(seconds, j.parkedHomeAt);
    Position position;
    while (position.leg + 1 < int(j.legs.size()) && j.legs[std::size_t(position.leg) + 1].startsAt <= at)
        ++position.leg;
    const Leg& leg = j.legs[std::size_t(position.leg)];
    const double within = at - leg.startsAt;
    position.driving = within < leg.profile.seconds;
    position.intoLeg = std::min(within, leg.profile.seconds);
    return position;
}

const Leg& legOf(const Position& at) { return journey().legs[std::size_t(at.leg)]; }

double drawnBy(const Position& at) { return legOf(at).drawnBefore + between(legOf(at).profile.kwh, at.intoLeg); }

double coveredBy(const Position& at) {
    return at.leg * routeLine().length + between(legOf(at).profile.metres, at.intoLeg);
}

double percentAt(const Position& at) { return kJourneyStartPercent - percentOf(drawnBy(at) - journey().startKwh); }

JourneyLeg legAt(const Position& at, double percent) {
    const Leg& whole = legOf(at);
    const Profile& profile = whole.profile;
    JourneyLeg leg;
    leg.number = at.leg;
    leg.startedSeconds = whole.startsAt - kJoinedSeconds;
    const double metres = between(profile.metres, at.intoLeg);
    leg.miles = metres / kMetresPerMile;
    leg.milesToGo = (routeLine().length - metres) / kMetresPerMile;
    // The car's navigation knows the road ahead, lights and traffic included.
    leg.minutesToGo = (profile.seconds - at.intoLeg) / 60;
    leg.usedKwh = between(profile.kwh, at.intoLeg);
    leg.usedPercent = percentOf(leg.usedKwh);
    leg.percentToGo = std::clamp(percentOf(profile.kwh.back() - leg.usedKwh), 0.0, percent);
    const auto upTo = std::size_t(std::floor(at.intoLeg));
    for (std::size_t second = 0; second <= upTo && second < profile.kw.size(); ++second) {
        leg.topMph = std::max(leg.topMph, profile.speed[second] / kMetresPerSecondPerMph);
        leg.peakKw = std::max(leg.peakKw, profile.kw[second]);
        leg.peakRegenKw = std::max(leg.peakRegenKw, -profile.kw[second]);
    }
    // Between whole seconds the car may be faster than at either.
    leg.topMph = std::max(leg.topMph, between(profile.speed, at.intoLeg) / kMetresPerSecondPerMph);
    const bool out = at.leg % 2 == 0;
    const Place& end = out ? kRoute.back() : kRoute.front();
    leg.destination = kEnds[out ? 1 : 0];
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

JourneyMoment momentAt(double seconds) {
    const Position joined = positionAt(kJoinedSeconds);
    const Position at = positionAt(std::max(seconds, 0.0) + kJoinedSeconds);
    const Profile& profile = legOf(at).profile;

    JourneyMoment moment;
    moment.driving = at.driving;
    moment.percent = percentAt(at);
    moment.kwhLeft = kJourneyPackKwh * moment.percent / 100;
    moment.odometerMiles = kJourneyStartOdometer + (coveredBy(at) - coveredBy(joined)) / kMetresPerMile;
    const Spot spot = spotAlong(at.leg, between(profile.metres, at.intoLeg));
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
    const Journey& j = journey();
    const double now = std::max(seconds, 0.0) + kJoinedSeconds;
    std::vector<JourneyDrive> drives;
    for (int number = 0; number < int(j.legs.size()); ++number) {
        const Leg& whole = j.legs[std::size_t(number)];
        if (whole.startsAt > now) break;
        const double into = std::min(now - whole.startsAt, whole.profile.seconds);
        const Position began{number, true, 0};
        const Position at{number, into < whole.profile.seconds, into};  // up to its arrival, not parked after it
        const JourneyLeg leg = legAt(at, percentAt(at));
        JourneyDrive drive;
        drive.number = number;
        drive.startedSeconds = whole.startsAt - kJoinedSeconds;
        drive.endedSeconds = whole.startsAt + into - kJoinedSeconds;
        drive.underWay = into < whole.profile.seconds;
        drive.miles = leg.miles;
        drive.startPercent = percentAt(began);
        drive.endPercent = percentAt(at);
        drive.kwh = leg.usedKwh;
        drive.topMph = leg.topMph;
        drive.peakKw = leg.peakKw;
        drive.peakRegenKw = leg.peakRegenKw;
        const Place& from = number % 2 == 0 ? kRoute.front() : kRoute.back();
        drive.from = kEnds[number % 2 == 0 ? 0 : 1];
        drive.fromLatitude = from.latitude;
        drive.fromLongitude = from.longitude;
        const Spot end = spotAlong(number, between(whole.profile.metres, into));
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
