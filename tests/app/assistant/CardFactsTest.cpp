// What an answer's drive and charge cards say: figures and efficiency in
// both units, durations, titles, and the route the small map draws.

#include <gtest/gtest.h>

#include "app/assistant/CardFacts.h"

namespace card_facts_test {
using namespace qv;
using namespace qv::app::pages::assistant;

constexpr double kMinute = 60000;

Drive driveOf(std::optional<double> miles, std::optional<double> kwh) {
    Drive drive;
    drive.started_at = 1'700'000'000'000;
    drive.ended_at = *drive.started_at + 25 * kMinute;
    drive.distance = miles;
    drive.kwh = kwh;
    return drive;
}

std::vector<std::string> labels(const std::vector<CardStat>& stats) {
    std::vector<std::string> out;
    for (const auto& s : stats) out.push_back(s.label);
    return out;
}

TEST(CardFacts, DriveFiguresInTheAccountsUnit) {
    const Drive drive = driveOf(12.3, 2.5);
    const CardRecords card{&drive, nullptr};
    EXPECT_EQ(cardStats(card, std::string("km")),
              (std::vector<CardStat>{
                  {"19.8 km", "distance"}, {"25 min", "time"}, {"2.5 kWh", "used"}, {"126 Wh/km", "efficiency"}}));
    EXPECT_EQ(cardStats(card, std::string("mi")),
              (std::vector<CardStat>{
                  {"12.3 mi", "distance"}, {"25 min", "time"}, {"2.5 kWh", "used"}, {"203 Wh/mi", "efficiency"}}));
    // Without a session model: miles.
    EXPECT_EQ(cardStats(card, std::nullopt)[0].value, "12.3 mi");
}

TEST(CardFacts, ShortOrFreeDrivesShowTheBatteryInstead) {
    Drive shortDrive = driveOf(0.3, 0.1);
    shortDrive.soc_start = 80;
    shortDrive.soc_end = 55;
    EXPECT_EQ(labels(cardStats({&shortDrive, nullptr}, std::nullopt)),
              (std::vector<std::string>{"distance", "time", "used", "battery"}));
    EXPECT_EQ(cardStats({&shortDrive, nullptr}, std::nullopt)[3].value, "80\u219255%");
    Drive free = driveOf(10, 0);
    EXPECT_EQ(labels(cardStats({&free, nullptr}, std::nullopt)),
              (std::vector<std::string>{"distance", "time", "used"}));
}

TEST(CardFacts, Durations) {
    struct Case {
        double ms;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {40'000, "1 min"},               // under a minute counts as one
        {59 * kMinute + 30'000, "1 h"},  // halves round away from zero
        {125 * kMinute, "2 h 5 min"},
        {0, std::nullopt},  // no time when the end is not later
        {-kMinute, std::nullopt},
    };
    for (const auto& c : cases) {
        Drive drive;
        drive.started_at = 1'000'000;
        drive.ended_at = 1'000'000 + c.ms;
        EXPECT_EQ(cardDurationText({&drive, nullptr}), c.text) << c.ms;
    }
}

TEST(CardFacts, TitleLines) {
    Drive onlyEnd;
    onlyEnd.end_addr = "1 Main St";
    EXPECT_EQ(cardTitleLine({&onlyEnd, nullptr}), "\u2014 \u2192 1 Main St");
    Drive emptyStart;
    emptyStart.start_place = "";
    emptyStart.end_place = "Work";
    EXPECT_EQ(cardTitleLine({&emptyStart, nullptr}), " \u2192 Work");
    const Drive nowhere;
    EXPECT_EQ(cardTitleLine({&nowhere, nullptr}), std::nullopt);

    ChargeSessionFull site;
    site.site_type = "supercharger";
    EXPECT_EQ(cardTitleLine({nullptr, &site}), "Supercharger");
    ChargeSessionFull emptyPlace;
    emptyPlace.place = "";
    emptyPlace.address = "2 High St";
    EXPECT_EQ(cardTitleLine({nullptr, &emptyPlace}), "");  // drawn as no title
    EXPECT_EQ(cardTitleLine({nullptr, nullptr}), std::nullopt);
}

TEST(CardFacts, ChargeFiguresPreferTheBilledCost) {
    ChargeSessionFull charge;
    charge.kwh = 30;
    charge.cost = 2;
    charge.currency = "usd";
    charge.cost_in = 3.4;
    charge.currency_in = "eur";
    const auto stats = cardStats({nullptr, &charge}, std::nullopt);
    ASSERT_EQ(labels(stats), (std::vector<std::string>{"added", "cost"}));
    EXPECT_NE(stats[1].value.find("3.4"), std::string::npos);
    charge.cost_in.reset();
    charge.cost.reset();
    EXPECT_EQ(labels(cardStats({nullptr, &charge}, std::nullopt)), (std::vector<std::string>{"added"}));
}

TEST(CardFacts, RouteSegmentsDropShortPointsAndEmptySegments) {
    const CardRoute route = {{{1, 2}, {3}, {5, 6, 99}}, {{7}}, {}};
    const auto segments = cardRouteSegments(route);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0], (std::vector<geo::Coordinate>{{1, 2}, {5, 6}}));
    EXPECT_TRUE(cardRouteSegments(std::nullopt).empty());

    ChargeSessionFull charge;
    charge.lat = 52.5;
    EXPECT_FALSE(cardPin({nullptr, &charge}));
    charge.lon = 13.4;
    EXPECT_EQ(cardPin({nullptr, &charge}), (geo::Coordinate{52.5, 13.4}));
}

}  // namespace card_facts_test
