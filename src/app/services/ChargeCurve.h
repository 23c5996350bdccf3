#pragma once
// A charging session's power and battery level over its window, reduced to
// at most 240 points on one time grid, with the session's peak and average
// power. Nothing is cached: a sheet loads its curve each time it opens.
//
//   from                                                        to
//   |  b0  |  b1  |  b2  | …                               | b239 |
//   a sample's bucket = (time − from) / width, held to 0…239, so samples
//   outside the window land in the first or the last bucket.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/FieldHistory.h"

namespace qv::app {

struct ChargeCurvePoint {
    double t = 0;  // the bucket's middle, ms since 1970
    std::optional<double> kw;
    std::optional<double> soc;
    bool operator==(const ChargeCurvePoint&) const = default;
};

// One history point as the curve reads it.
struct ChargeSample {
    double time = 0;
    double average = 0;
    double peak = 0;
    bool operator==(const ChargeSample&) const = default;
};

struct ChargeCurve {
    static constexpr int kBuckets = 240;

    std::vector<ChargeCurvePoint> points;
    double from = 0;
    double to = 0;
    std::optional<double> peakKw;
    std::optional<double> avgKw;

    std::vector<ChargeCurvePoint> kwPoints() const;
    std::vector<ChargeCurvePoint> socPoints() const;
    // 8 % above the highest bucket of power, never below 1.08 kW.
    double kwScaleTop() const;
    // Ten below the lowest level's tens, held to 0…90: the level at the floor.
    double socScaleBottom() const;
    // A level placed on the power scale: 100 % at the top, the bottom level
    // at 0. Levels above 100 stay at the top, so the scale never collapses.
    double socOnKwScale(double soc) const;
    // The window at 0, ¼, ½, ¾ and 1, ms since 1970.
    std::vector<double> tickTimes() const;

    // Both series on one grid of `kBuckets` over [from, to]; peak and average
    // come from the power samples as fetched, never from the buckets.
    static ChargeCurve build(const std::vector<ChargeSample>& power, const std::vector<ChargeSample>& battery,
                             double from, double to);

    // The samples of a numeric answer: time `t` else `ts`, points without a
    // time or a finite average dropped, the peak `max` when finite, else the
    // average. Any other kind of answer has none.
    static std::vector<ChargeSample> samplesOf(const HistoryResponse& answer);

    // The power field of a session; the fallback when it has no sample.
    static std::string_view powerField(bool dc) { return dc ? "DCChargingPower" : "ACChargingPower"; }
    static constexpr std::string_view kFallbackPowerField = "ChargePowerCalc";
    static constexpr std::string_view kBatteryField = "BatteryLevel";

    // The samples of one field over the window; never throws (a failure of
    // any kind, cancellation included, gives none).
    using SeriesFetch = std::function<std::vector<ChargeSample>(std::string_view field)>;

    // Blocking, for a worker: the battery series in parallel with the power
    // series, the fallback field only when the first power field had none.
    static ChargeCurve load(const SeriesFetch& fetch, bool dc, double from, double to);
    // The same against the server.
    static ChargeCurve load(const std::string& vin, bool dc, double from, double to);
};

}  // namespace qv::app
