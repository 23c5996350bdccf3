#pragma once
// Where the sample car on a drive is at any moment the server has run: it
// drives its route at its speed to the end, parks there a while, drives home
// the same way and parks again, and so on while its battery allows, so that
// whoever opens the client soon after the server started finds it on a
// drive. Every figure follows from the leg's speed profile: the distance
// grows by what the speed covers, what is left falls, the energy used is what
// the power drew, and nothing charges, so the battery never rises (braking
// only slows its fall). Traffic makes each leg its own: its stretches are
// slowed by their own share and some lights are red, seeded by the leg's
// number, and the fastest stretch lies mid-route.
//
//   leg 0: Home ──▶ Tempelhofer Feld   rest   leg 1: back ──▶ Home   rest
//   ├──────────────────────────────────┼──────┼──────────────────────┼──────┤ one cycle
//                  ▲ the server starts here, part-way into leg 0

#include <optional>
#include <string>
#include <vector>

namespace qv::devserver {

struct JourneyPoint {
    double secondsIntoLeg = 0;
    double latitude = 0;
    double longitude = 0;
    double whPerKm = 0;
};

struct JourneyLeg {
    int number = 0;             // 0 for the first leg the server saw, counting on
    double startedSeconds = 0;  // since the server started; below 0 before it
    double miles = 0;           // driven so far on this leg
    double milesToGo = 0;       // left to its end
    double minutesToGo = 0;     // at the cruising speed
    double usedKwh = 0;         // drawn so far on this leg
    double usedPercent = 0;     // of the battery, so far
    double percentToGo = 0;     // of the battery, to the end
    double topMph = 0;          // so far
    double peakKw = 0;          // the most power drawn so far
    double peakRegenKw = 0;     // the most power regenerated so far (0 or more)
    std::string destination;    // the leg's end
    double destinationLatitude = 0;
    double destinationLongitude = 0;
    std::vector<JourneyPoint> trail;  // from the leg's start, every few seconds, and now
};

struct JourneyMoment {
    bool driving = false;
    double mph = 0;
    double powerKw = 0;  // below 0 only while the car brakes and regenerates
    double heading = 0;  // degrees, 0 north, clockwise: the way the road runs
    double latitude = 0;
    double longitude = 0;
    double percent = 0;  // battery level
    double kwhLeft = 0;  // in the pack
    double odometerMiles = 0;
    std::optional<JourneyLeg> leg;  // while driving
};

// The car `seconds` after the server started (0 or more).
JourneyMoment journeyAt(double seconds);

// A drive of the journey as the drive log lists it.
struct JourneyDrive {
    int number = 0;
    double startedSeconds = 0;  // since the server started; below 0 before it
    double endedSeconds = 0;    // its arrival, or the moment asked while under way
    bool underWay = false;
    double miles = 0;
    double startPercent = 0;
    double endPercent = 0;
    double kwh = 0;
    double topMph = 0;
    double peakKw = 0;
    double peakRegenKw = 0;
    std::string from;
    std::string to;  // empty while under way
    double fromLatitude = 0, fromLongitude = 0, toLatitude = 0, toLongitude = 0;
};

// Every drive the journey began by `seconds` after the server started, the
// newest first: the one under way (up to then) and those it ended.
std::vector<JourneyDrive> journeyDrives(double seconds);

// The figures of the moment the server starts at, which the driving sample
// file also holds: its battery and the pack behind it.
inline constexpr double kJourneyStartPercent = 78;
inline constexpr double kJourneyPackKwh = 73.5;
inline constexpr double kJourneyStartOdometer = 38412.7;  // miles
inline constexpr int kJourneyFirstDriveId = 48213;

}  // namespace qv::devserver
