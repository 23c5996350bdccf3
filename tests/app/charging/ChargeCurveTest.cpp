// The charge curve: samples read from the server's answer, bucketing onto one
// grid, peak and average, the scales, and the fallback power field.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <mutex>

#include "app/services/ChargeCurve.h"

namespace qv::app::test {
namespace {

constexpr double kFrom = 1'000'000;
constexpr double kTo = kFrom + 240'000;  // one bucket per second

ChargeSample at(double time, double average, std::optional<double> peak = std::nullopt) {
    return {time, average, peak.value_or(average)};
}

TEST(ChargeCurveTest, SamplesOfAnAnswer) {
    HistoryPoint timed;
    timed.t = 5;
    timed.avg = 7;
    timed.max = 9;
    HistoryPoint byTs;  // the server's other spelling of the time
    byTs.ts = 6;
    byTs.avg = 8;
    HistoryPoint noTime;
    noTime.avg = 1;
    HistoryPoint badAvg;
    badAvg.t = 7;
    badAvg.avg = NAN;
    HistoryPoint badMax;
    badMax.t = 8;
    badMax.avg = 3;
    badMax.max = INFINITY;
    HistoryResponse numeric{"numeric", std::vector<HistoryPoint>{timed, byTs, noTime, badAvg, badMax}};
    EXPECT_EQ(ChargeCurve::samplesOf(numeric), (std::vector<ChargeSample>{at(5, 7, 9), at(6, 8), at(8, 3)}));

    for (const std::optional<std::string>& kind :
         {std::optional<std::string>("bucketed"), std::optional<std::string>(), std::optional<std::string>("")}) {
        HistoryResponse other{kind, numeric.points};
        EXPECT_TRUE(ChargeCurve::samplesOf(other).empty()) << kind.value_or("(none)");
    }
    EXPECT_TRUE(ChargeCurve::samplesOf(HistoryResponse{"numeric", std::nullopt}).empty());
}

TEST(ChargeCurveTest, BucketsOfSamples) {
    struct Case {
        const char* name;
        double from, to;
        std::vector<ChargeSample> power, battery;
        std::vector<ChargeCurvePoint> points;
    };
    const double w = 1000;  // the bucket width of the window above
    const Case cases[] = {
        {"two samples of one bucket are averaged",
         kFrom,
         kTo,
         {at(kFrom + 100, 10), at(kFrom + 900, 20)},
         {},
         {{kFrom + 0.5 * w, 15.0, std::nullopt}}},
        {"a bucket with only a level has no power, and the other way round",
         kFrom,
         kTo,
         {at(kFrom + 1500, 7)},
         {at(kFrom + 100, 40)},
         {{kFrom + 0.5 * w, std::nullopt, 40.0}, {kFrom + 1.5 * w, 7.0, std::nullopt}}},
        {"before the window lands first, at its end lands last",
         kFrom,
         kTo,
         {at(kFrom - 1, 3), at(kTo, 5), at(kTo + 1e9, 7)},
         {},
         {{kFrom + 0.5 * w, 3.0, std::nullopt}, {kFrom + 239.5 * w, 6.0, std::nullopt}}},
        // A window of no length counts as 1 ms: 1/240 ms per bucket.
        {"an empty window splits at its start",
         kFrom,
         kFrom,
         {at(kFrom, 2), at(kFrom + 1, 4)},
         {},
         {{kFrom + 0.5 / 240, 2.0, std::nullopt}, {kFrom + 239.5 / 240, 4.0, std::nullopt}}},
    };
    for (const auto& c : cases) {
        const auto curve = ChargeCurve::build(c.power, c.battery, c.from, c.to);
        ASSERT_EQ(curve.points.size(), c.points.size()) << c.name;
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_NEAR(curve.points[i].t, c.points[i].t, 1e-6) << c.name;
            EXPECT_EQ(curve.points[i].kw, c.points[i].kw) << c.name;
            EXPECT_EQ(curve.points[i].soc, c.points[i].soc) << c.name;
        }
    }
}

TEST(ChargeCurveTest, PeakAndAverageComeFromThePowerSamples) {
    struct Case {
        const char* name;
        std::vector<ChargeSample> power;
        std::optional<double> peak, average;
    };
    const Case cases[] = {
        {"peaks from max, mean of averages", {at(kFrom, 10, 12), at(kFrom + 10, 20, 25)}, 25, 15},
        {"a sample without max counts its average", {at(kFrom, 30), at(kFrom + 10, 20, 25)}, 30, 25},
        {"no power sample", {}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto curve = ChargeCurve::build(c.power, {at(kFrom, 50, 99)}, kFrom, kTo);
        EXPECT_EQ(curve.peakKw, c.peak) << c.name;
        EXPECT_EQ(curve.avgKw, c.average) << c.name;
    }
}

TEST(ChargeCurveTest, Scales) {
    struct Case {
        std::vector<ChargeSample> power, battery;
        double kwTop, socBottom;
    };
    const Case cases[] = {
        {{at(kFrom, 0.5)}, {at(kFrom, 47)}, 1.08, 30},
        {{at(kFrom, 11)}, {at(kFrom, 8)}, 11.88, 0},
        {{}, {at(kFrom, 20)}, 1.08, 10},
        {{}, {}, 1.08, 0},
    };
    for (const auto& c : cases) {
        const auto curve = ChargeCurve::build(c.power, c.battery, kFrom, kTo);
        EXPECT_NEAR(curve.kwScaleTop(), c.kwTop, 1e-9);
        EXPECT_EQ(curve.socScaleBottom(), c.socBottom);
    }
    // 100 % touches the top, the bottom level the floor.
    const auto curve = ChargeCurve::build({at(kFrom, 11)}, {at(kFrom, 47)}, kFrom, kTo);
    EXPECT_NEAR(curve.socOnKwScale(100), 11.88, 1e-9);
    EXPECT_NEAR(curve.socOnKwScale(30), 0, 1e-9);
    EXPECT_EQ(curve.tickTimes(), (std::vector<double>{kFrom, kFrom + 60'000, kFrom + 120'000, kFrom + 180'000, kTo}));
}

TEST(ChargeCurveTest, LevelsAllAboveAHundredStayOnTheScale) {
    // A lowest level of 120 would put the floor at 110: above the top.
    const auto curve = ChargeCurve::build({at(kFrom, 5)}, {at(kFrom, 120), at(kFrom + 5000, 130)}, kFrom, kTo);
    EXPECT_EQ(curve.socScaleBottom(), 90);
    for (const auto& point : curve.socPoints()) {
        const double y = curve.socOnKwScale(*point.soc);
        EXPECT_TRUE(std::isfinite(y));
        EXPECT_NEAR(y, curve.kwScaleTop(), 1e-9);
    }
}

TEST(ChargeCurveTest, PowerFieldAndItsFallback) {
    struct Case {
        const char* name;
        bool dc;
        std::map<std::string, std::vector<ChargeSample>> answers;
        std::vector<std::string> asked;  // sorted
        std::optional<double> peak;
    };
    const auto one = std::vector<ChargeSample>{at(kFrom, 11)};
    const auto calc = std::vector<ChargeSample>{at(kFrom, 7)};
    const Case cases[] = {
        {"AC answers", false, {{"ACChargingPower", one}}, {"ACChargingPower", "BatteryLevel"}, 11},
        {"DC answers", true, {{"DCChargingPower", one}}, {"BatteryLevel", "DCChargingPower"}, 11},
        {"AC empty, calculated",
         false,
         {{"ChargePowerCalc", calc}},
         {"ACChargingPower", "BatteryLevel", "ChargePowerCalc"},
         7},
        {"both empty", true, {}, {"BatteryLevel", "ChargePowerCalc", "DCChargingPower"}, std::nullopt},
    };
    for (const auto& c : cases) {
        std::mutex mutex;
        std::vector<std::string> asked;
        const ChargeCurve::SeriesFetch fetch = [&](std::string_view field) {
            std::lock_guard lock(mutex);
            asked.emplace_back(field);
            const auto found = c.answers.find(std::string(field));
            return found == c.answers.end() ? std::vector<ChargeSample>{} : found->second;
        };
        const auto curve = ChargeCurve::load(fetch, c.dc, kFrom, kTo);
        std::sort(asked.begin(), asked.end());
        EXPECT_EQ(asked, c.asked) << c.name;
        EXPECT_EQ(curve.peakKw, c.peak) << c.name;
    }
}

}  // namespace
}  // namespace qv::app::test
