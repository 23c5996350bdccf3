#pragma once
// A recorded drive played back point by point: the positioned points, the
// coloured route and its ends, and the cursor that steps through them. The
// clock lives outside (the page's timer, a test's hand): each tick is one
// recorded point, whatever the points' time stamps say.

#include <QString>
#include <optional>
#include <vector>

#include "app/mapview/RouteRunsRules.h"
#include "core/fields/FieldUnits.h"
#include "core/model/DriveDetail.h"
#include "core/model/ServerSettings.h"

namespace qv::design {

inline constexpr int kReplayTickMs = 60;

struct ReplayRoute {
    std::vector<DrivePoint> points;  // the points whose location has a latitude, in order
    std::vector<ConsumptionRun> runs;
    std::optional<geo::Coordinate> start;  // the first point only, when it has both values
    std::optional<geo::Coordinate> end;
};
ReplayRoute replayRoute(const std::optional<DriveDetail>& detail);

class ReplayCursor {
public:
    void setCount(std::size_t count) { count_ = count; }
    std::size_t count() const { return count_; }
    // The scrubber's position; fractions are kept, so 3.4 steps to 4.4.
    double index() const { return index_; }
    void setIndex(double index) { index_ = std::max(0.0, index); }
    bool playing() const { return playing_; }
    // None without points; else the point at the whole part of the index.
    std::optional<std::size_t> current() const;
    // The scrubber's upper end: the last point, at least 1.
    double scrubEnd() const;

    // On the last point (or with fewer than two), playing starts again from the first.
    void play();
    void pause() { playing_ = false; }
    // One step of the clock; returns false once playback stopped on the last point.
    bool tick();

private:
    std::size_t count_ = 0;
    double index_ = 0;
    bool playing_ = false;
};

// One reading of the readout grid: the value and its label ("speed", "regen", …).
struct ReadoutCell {
    std::string value;
    std::string label;
    bool operator==(const ReadoutCell&) const = default;
};
// The member's units for the replay: distances as elsewhere, but
// temperatures in °C unless the server's setting asks for °F (the general
// rule, for a member without a setting, is °F).
fields::UnitPreferences replayUnits(const std::optional<ServerSettings>& settings);
std::vector<ReadoutCell> replayReadout(const DrivePoint* point, const fields::UnitPreferences& units);
std::string replayTemperatureText(double celsius, const fields::UnitPreferences& units);
std::optional<std::string> replayPackTemperatureText(const DrivePoint* point, const fields::UnitPreferences& units);
// The time of day of a point in the locale's hours, minutes and seconds
// ("3:42:17 PM"); empty without one.
QString replayTimeText(const DrivePoint* point);

}  // namespace qv::design
