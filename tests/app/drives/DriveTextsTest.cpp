// The texts of drive and trip rows, the merge message and the search.

#include <gtest/gtest.h>

#include "DriveTestSupport.h"
#include "app/model/DriveTexts.h"

namespace qv::app {
namespace drive_texts_test {

using testing::kMinute;
using testing::leg;

const fields::UnitPreferences kMiles;

TEST(DriveTexts, Durations) {
    struct Case {
        double ms;
        const char* text;
    };
    const Case cases[] = {{0, "\u2014"},  {-5, "\u2014"},          {45 * kMinute, "45m"},    {29'999, "0m"},
                          {30'000, "1m"}, {65 * kMinute, "1h 5m"}, {120 * kMinute, "2h 0m"}, {59.5 * kMinute, "1h 0m"}};
    for (const Case& c : cases) EXPECT_EQ(formatDriveDuration(c.ms), c.text) << c.ms;
}

TEST(DriveTexts, EnergyOnTheRight) {
    struct Case {
        const char* name;
        std::optional<double> kwh, socStart, socEnd, pack;
        const char* text;
    };
    const Case cases[] = {
        {"measured", 0.06, std::nullopt, std::nullopt, std::nullopt, "0.1 kWh"},
        // 0.05 is not a measurement: the levels stand in.
        {"0.05 falls back to the levels", 0.05, 80, 68, std::nullopt, "12%"},
        {"levels with a pack", std::nullopt, 80, 70, 75, "7.5 kWh"},
        {"nothing", std::nullopt, std::nullopt, std::nullopt, 75, "\u2014"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drive d = leg(1, 0);
        d.kwh = c.kwh, d.soc_start = c.socStart, d.soc_end = c.socEnd;
        EXPECT_EQ(driveEnergyText(d, c.pack), c.text);
    }
}

TEST(DriveTexts, RowTitles) {
    struct Case {
        const char* name;
        std::optional<std::string> start, end;
        std::optional<double> miles, kwh;
        const char* title;
    };
    const Case cases[] = {
        {"two places", "Home", "Office", 10, 2, "Home \u2192 Office (16.1 km) \u00b7 124 Wh/km"},
        {"the same place once", "Home", "Home", 10, std::nullopt, "Home (16.1 km)"},
        {"only the start", "Home", std::nullopt, 10, std::nullopt, "Home (16.1 km)"},
        {"no places: the distance alone", std::nullopt, std::nullopt, 10, std::nullopt, "16.1 km"},
        // A missing distance reads 0 and gives no consumption.
        {"no distance", std::nullopt, "Lake", std::nullopt, 2, "Lake (0 km)"},
        {"too short for a consumption", std::nullopt, "Shop", 0.4, 2, "Shop (0.6 km)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drive d = leg(1, 0);
        d.start_place = c.start, d.end_place = c.end, d.distance = c.miles, d.kwh = c.kwh;
        EXPECT_EQ(driveRowTitle(d, std::nullopt, testing::metricUnits()).plain(), c.title);
    }
}

TEST(DriveTexts, TripSecondLine) {
    Drive a = leg(1, 0, 7, "V", 25), b = leg(2, 55, 7, "V", 15);
    a.start_place = "Home", b.end_place = "Lake";
    a.distance = 20, b.distance = 10;
    const std::string unnamed = tripRowSub({a, b}, kMiles);
    EXPECT_EQ(unnamed.find("Home"), std::string::npos) << "the route is in the title of an unnamed trip";
    EXPECT_NE(unnamed.find("2 drives \u00b7 40m driving \u00b7 30m stopped \u00b7 avg 45 mph"), std::string::npos)
        << unnamed;
    a.trip_name = "Lake weekend";
    EXPECT_EQ(tripRowSub({a, b}, kMiles).rfind("Home \u2192 Lake \u00b7 2 drives", 0), 0u);
    EXPECT_EQ(tripRowTitle({a, b}, std::nullopt, kMiles).plain(), "Lake weekend (30 mi)");
    // Under a minute between legs is no stop.
    b.started_at = a.ended_at.value() + 30'000;
    b.ended_at = *b.started_at + 15 * kMinute;
    EXPECT_EQ(tripRowSub({a, b}, kMiles).find("stopped"), std::string::npos);
}

TEST(DriveTexts, MergeMessageCountsTakenInDrives) {
    Drive a = leg(1, 0), b = leg(2, 20), c = leg(3, 40);
    a.start_place = "Home", c.end_place = "Work";
    a.distance = 10, b.distance = 2, c.distance = 2.3;
    const std::string tail = "The drives stay as they were recorded, and you can split the trip again at any time.";
    EXPECT_EQ(mergeExplanation({{a, b, c}, 1}, testing::metricUnits()),
              "Home \u2192 Work \u00b7 23 km. That takes in 1 more drive from the same run, because a trip has no "
              "gaps. " +
                  tail);
    EXPECT_NE(mergeExplanation({{b, c}, 2}, testing::metricUnits()).find("takes in 2 more drives from"),
              std::string::npos);
    EXPECT_EQ(mergeExplanation({{b}, 0}, testing::metricUnits()), "3.2 km. " + tail);
}

TEST(DriveTexts, SearchMatchesTripsByNameAndLegs) {
    Drive work = leg(1, 0);
    work.end_place = "work";
    Drive a = leg(2, 20, 7), b = leg(3, 40, 7);
    a.trip_name = "Lake Weekend";
    b.end_place = "Boathouse";
    b.kwh = 3;
    Drive plain = leg(4, 90);
    const auto items = groupDrivesIntoItems({work, a, b, plain});
    struct Case {
        const char* query;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"   ", {"d1", "tV-7", "d4"}}, {"  Work\t", {"d1"}}, {"lake", {"tV-7"}},
        {"boathouse", {"tV-7"}},       {"kwh", {"tV-7"}},    {"nowhere", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        std::vector<std::string> ids;
        for (const auto& item : matchDriveItems(items, c.query, std::nullopt, kMiles)) {
            if (const auto* d = std::get_if<Drive>(&item))
                ids.push_back("d" + std::to_string(d->id));
            else
                ids.push_back(std::get<Trip>(item).id());
        }
        EXPECT_EQ(ids, c.ids);
    }
}

// The page keeps one index per list: a new list, pack size or unit must make
// a new one, or a query matches what the rows no longer show.
TEST(DriveTexts, SearchCacheFollowsListPackAndUnits) {
    Drive drive = leg(1, 0);
    drive.distance = 10;
    drive.soc_start = 80, drive.soc_end = 70;
    const std::vector<DriveItem> items{drive};
    struct Step {
        const char* name;
        std::uint64_t generation;
        std::optional<double> pack;
        bool km;
        const char* query;
        std::size_t matches;
    };
    const Step steps[] = {
        {"miles", 1, std::nullopt, false, "16.1 km", 0},
        {"the same list in km", 1, std::nullopt, true, "16.1 km", 1},
        {"no pack: no energy", 1, std::nullopt, true, "7.5 kwh", 0},
        {"a pack gives the estimate", 1, 75.0, true, "7.5 kwh", 1},
        {"a blank query keeps all", 1, 75.0, true, " ", 1},
    };
    DriveSearchCache cache;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(cache.match(items, step.generation, step.query, step.pack, step.km ? testing::metricUnits() : kMiles)
                      .size(),
                  step.matches);
    }
    // A new list under the same settings is indexed again.
    Drive elsewhere = drive;
    elsewhere.end_place = "Harbour";
    EXPECT_TRUE(cache.match(items, 1, "harbour", 75.0, testing::metricUnits()).empty());
    EXPECT_EQ(cache.match({elsewhere}, 2, "harbour", 75.0, testing::metricUnits()).size(), 1u);
}

TEST(DriveTexts, NamesAreTrimmed) {
    EXPECT_EQ(trimmedTripName("  Lake weekend\t "), "Lake weekend");
    EXPECT_EQ(trimmedTripName(" \t "), "");
}

}  // namespace drive_texts_test
}  // namespace qv::app
