// The recent trips and recent charges rows.

#include "CardTestSupport.h"
#include "app/dashboard/cards/RecentActivityModel.h"

namespace qv::app::pages {
namespace {

constexpr double kDay = 1797379200000;  // 16 Dec 2026, 00:00 UTC

Drive drive(std::int64_t id, std::optional<double> start, double minutes) {
    Drive d;
    d.id = id;
    d.vin = "V";
    d.started_at = start;
    if (start) d.ended_at = *start + minutes * 60000;
    return d;
}

class RecentActivityModel : public EnglishCardTest {};

TEST_F(RecentActivityModel, RouteAndDurationTexts) {
    Drive d = drive(1, kDay, 60);
    EXPECT_EQ(driveRouteText(d), "Drive");
    d.end_place = "Home";
    EXPECT_EQ(driveRouteText(d), "\u2192 Home");
    d.start_place = "Office";
    EXPECT_EQ(driveRouteText(d), "Office \u2192 Home");
    d.end_place.reset();
    EXPECT_EQ(driveRouteText(d), "Office \u2192");

    struct Case {
        double minutes;
        const char* text;
    };
    for (const Case& c : {Case{60, "1 h 0 min"}, Case{59.9, "59 min"}, Case{0, "0 min"}, Case{125, "2 h 5 min"}})
        EXPECT_EQ(driveDurationText(drive(1, kDay, c.minutes)), c.text) << c.minutes;
    EXPECT_EQ(driveDurationText(drive(1, std::nullopt, 5)), std::nullopt);
    // Times so far apart that the minutes overflow: no duration rather than a wrong one.
    Drive far = drive(1, -1.7e308, 0);
    far.ended_at = 1.7e308;
    EXPECT_EQ(driveDurationText(far), std::nullopt);
}

TEST_F(RecentActivityModel, DriveFiguresFromLevelsPackOrDistance) {
    Drive d = drive(1, kDay, 25);
    d.soc_start = 80;
    d.soc_end = 68;
    d.distance = 7.8;
    struct Case {
        const char* why;
        Drive drive;
        std::optional<double> pack;
        std::string figure;
        std::optional<std::string> note;
    };
    Drive noLevels = d;
    noLevels.soc_start.reset();
    Drive nothing = noLevels;
    nothing.distance.reset();
    const Case cases[] = {
        {"levels, no pack", d, std::nullopt, "12%", std::nullopt},
        {"levels and a pack", d, 75, "9 kWh", "12%"},
        {"no levels: the distance", noLevels, 75, "7.8 mi", std::nullopt},
        {"nothing at all", nothing, std::nullopt, "\u2014", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto rows = recentTripRows({c.drive}, c.pack, {});
        ASSERT_EQ(rows.size(), 1u) << c.why;
        EXPECT_EQ(rows[0].figure, c.figure) << c.why;
        EXPECT_EQ(rows[0].note, c.note) << c.why;
        EXPECT_EQ(rows[0].date, "Dec 16") << c.why;
    }
    EXPECT_EQ(recentTripRows({drive(1, std::nullopt, 0)}, std::nullopt, {})[0].date, "\u2014");
}

TEST_F(RecentActivityModel, FiveEntriesWithATripCountingOnce) {
    std::vector<Drive> seven;
    for (int i = 0; i < 7; ++i) seven.push_back(drive(10 - i, kDay - i * 3600000.0, 10));
    EXPECT_EQ(recentTripRows(seven, std::nullopt, {}).size(), 5u);

    // Drives 9, 7 and 5 form one trip: it stands where 9 stood, dated by its earliest leg.
    for (int i : {1, 3, 5}) seven[std::size_t(i)].trip_id = 4;
    seven[5].distance = 3;
    seven[3].distance = 2;
    const auto rows = recentTripRows(seven, std::nullopt, {});
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].subtitle, "30 min \u00B7 3 drives");
    EXPECT_EQ(rows[1].date, shortDateText(seven[5].started_at));
    // No levels on the legs: the summed distance.
    EXPECT_EQ(rows[1].figure, "5 mi");
    EXPECT_EQ(rows[1].title, "Drive");
}

TEST_F(RecentActivityModel, ChargesSummaryCountsAllAndShowsFour) {
    auto charge = [](std::optional<double> kwh, std::optional<std::string> place, std::optional<std::string> location,
                     std::optional<std::string> site) {
        ChargeSession s;
        s.started_at = kDay;
        s.kwh = kwh;
        s.place = std::move(place);
        s.location = std::move(location);
        s.site_type = std::move(site);
        return s;
    };
    const std::vector<ChargeSession> six{
        charge(12.0, "Home", std::nullopt, std::nullopt),
        charge(12.34, std::nullopt, "Depot", std::nullopt),
        charge(std::nullopt, std::nullopt, std::nullopt, "supercharger"),
        charge(500, std::nullopt, std::nullopt, std::nullopt),
        charge(476, "", "ignored", std::nullopt),
        charge(std::nullopt, std::nullopt, std::nullopt, "destination charger"),
    };
    const auto view = recentChargesView(six);
    EXPECT_EQ(view.sessions, "6");
    EXPECT_EQ(view.energy, "1 MWh");
    ASSERT_EQ(view.rows.size(), 4u);
    const std::pair<std::string, std::string> expected[] = {
        {"Home", "12 kWh"}, {"Depot", "12.3 kWh"}, {"Supercharger", "\u2014"}, {"Charge", "500 kWh"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(view.rows[i].title, expected[i].first) << i;
        EXPECT_EQ(view.rows[i].figure, expected[i].second) << i;
    }
    EXPECT_EQ(chargePlaceText(six[4]), "");
    EXPECT_EQ(chargePlaceText(six[5]), "Destination Charger");
    EXPECT_EQ(recentChargesView({charge(999.6, "x", {}, {})}).energy, "1000 kWh");
}

}  // namespace
}  // namespace qv::app::pages
