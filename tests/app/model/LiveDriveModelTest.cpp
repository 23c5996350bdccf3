// The "Driving now" card's content: tiles in the member's units, the caption,
// the car's position and the route progress.

#include <gtest/gtest.h>

#include "app/model/LiveDriveModel.h"

namespace qv::app {
namespace {

fields::UnitPreferences unitsOf(const char* distance) {
    fields::UnitPreferences units;
    units.distance = distance;
    units.temperature = "C";
    return units;
}

std::vector<std::string> tileTexts(const DrivingInfo& info, const char* distance) {
    std::vector<std::string> out;
    for (const auto& tile : liveTiles(info, unitsOf(distance)))
        out.push_back((tile.value + "|" + tile.label + "|" + tile.unit + (tile.regen ? "|regen" : "")).toStdString());
    return out;
}

TEST(LiveDriveModel, Tiles) {
    DrivingInfo regen;
    regen.power = -12.4;
    regen.range = 100;
    EXPECT_EQ(tileTexts(regen, "km"),
              (std::vector<std::string>{"12|regen|kW|regen", "\u2014|battery|", "161|km left|"}));

    DrivingInfo full;
    full.power = 0;
    full.soc = 71.5;
    full.destination = DrivingDestination{};
    full.destination->name = "Lake";
    full.destination->distance = 12.34;
    full.whPerMile = 250;
    full.usedKwh = 3.46;
    full.consumption = DrivingConsumption{};
    full.consumption->used = 4.26;
    full.packTemp = DrivingPackTemp{20, 27};
    EXPECT_EQ(tileTexts(full, "km"),
              (std::vector<std::string>{"0|power|kW", "71.5%|battery|", "19.9|km to go|", "155|Wh/km|",
                                        "3.5|used \u00b7 4.3%|kWh", "27 °C|pack temp|"}));
    // A destination without a name is no destination: the range stands.
    full.destination->name = "";
    EXPECT_EQ(tileTexts(full, "mi")[2], "\u2014|mi left|");
}

TEST(LiveDriveModel, CaptionSpeedAndSource) {
    DrivingInfo info;
    info.speed = 60;
    info.heading = -45;
    info.gear = "D";
    std::map<std::string, double> starts;
    const auto km = liveDriveCardData(info, nullptr, true, unitsOf("km"), std::nullopt, starts);
    EXPECT_EQ(km.speed, QStringLiteral("97"));
    EXPECT_EQ(km.speedUnit, QStringLiteral("km/h"));
    EXPECT_EQ(km.caption, QStringLiteral("D \u00b7 N"));  // a negative heading counts as north
    EXPECT_EQ(km.source, QStringLiteral("LIVE"));
    EXPECT_TRUE(km.map.km);  // the map's legend reads Wh/km
    info.gear.reset();
    info.speed.reset();
    const auto mi = liveDriveCardData(info, nullptr, false, unitsOf("mi"), std::nullopt, starts);
    EXPECT_EQ(mi.speed, QStringLiteral("0"));
    EXPECT_EQ(mi.caption, QStringLiteral("N"));
    info.heading = 337.5;
    EXPECT_EQ(liveDriveCardData(info, nullptr, false, unitsOf("mi"), std::nullopt, starts).caption,
              QStringLiteral("N"));
    info.heading = 22.5;
    EXPECT_EQ(liveDriveCardData(info, nullptr, false, unitsOf("mi"), std::nullopt, starts).caption,
              QStringLiteral("NE"));
    EXPECT_EQ(mi.source, QStringLiteral("POLLING"));
    EXPECT_FALSE(mi.map.km);
}

// The charge on arrival as the server gives it, the block's tint by its
// thresholds, and the line the card shows.
TEST(LiveDriveModel, ArrivalCharge) {
    const auto destination = [](std::optional<double> arrival, std::optional<double> drain,
                                std::optional<bool> projected) {
        DrivingDestination d;
        d.name = "Lake";
        d.arrivalPct = arrival;
        d.drainPct = drain;
        d.projected = projected;
        return d;
    };
    struct Case {
        DrivingDestination destination;
        const char* line;
        design::ArrivalTone tone;
    };
    const Case cases[] = {
        {destination(std::nullopt, 12, true), design::kNoArrivalText, design::ArrivalTone::neutral},
        {destination(9.9, std::nullopt, std::nullopt), "Arriving with 9.9%  from the car", design::ArrivalTone::low},
        {destination(10, 3.5, false), "Arriving with 10%  \u00b7 uses 3.5%  from the car",
         design::ArrivalTone::shortCharge},
        {destination(19.9, 120, true), "Arriving with 19.9%  \u00b7 uses 120%  estimated from this drive",
         design::ArrivalTone::shortCharge},
        {destination(20, std::nullopt, true), "Arriving with 20%  estimated from this drive",
         design::ArrivalTone::neutral},
    };
    for (const auto& c : cases) {
        const auto arrival = liveArrival(c.destination);
        const auto line = design::arrivalLine(arrival);
        EXPECT_EQ(line.text.toStdString(), c.line);
        EXPECT_EQ(design::arrivalTone(arrival.percent), c.tone) << c.line;
        if (arrival.percent) {
            EXPECT_EQ(line.text.mid(line.chargeStart, line.chargeLength), arrival.charge);
        }
    }
}

TEST(LiveDriveModel, DriveLines) {
    DrivingSession drive;
    EXPECT_EQ(liveDriveLines(drive, unitsOf("km")),
              (std::vector<QString>{QStringLiteral("This drive: 0 km \u00b7 started \u2014")}));
    drive.distance = 10;
    drive.used = 2.46;
    drive.avgOutside = 4;
    drive.avgPackTemp = 25.5;
    const auto lines = liveDriveLines(drive, unitsOf("km"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("This drive: 16.1 km \u00b7 2.5% used \u00b7 started ")))
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("Averages this drive \u00b7 battery 25.5 \u00b0C \u00b7 outside 4 \u00b0C"));
    drive.used = 0;
    EXPECT_FALSE(liveDriveLines(drive, unitsOf("mi"))[0].contains(QStringLiteral("used")));
}

TEST(LiveDriveModel, RouteProgressAgainstTheLongestDistanceSeen) {
    std::map<std::string, double> starts;
    const std::optional<std::string> vin = "V";
    EXPECT_EQ(routeProgress(20, vin, starts), 0);
    EXPECT_EQ(routeProgress(10, vin, starts), 0.5);
    EXPECT_EQ(routeProgress(30, vin, starts), 0);
    EXPECT_NEAR(*routeProgress(5, vin, starts), 25.0 / 30, 1e-12);
    EXPECT_EQ(routeProgress(5, std::nullopt, starts), std::nullopt);
}

TEST(LiveDriveModel, CarPositionFromTheRecordOrTheLatestReadings) {
    DrivingInfo info;
    Latest latest;
    latest.data = std::map<std::string, FieldEntry>{
        {"Location",
         FieldEntry{JSONValue::object({{"latitude", JSONValue::number(52.5)}, {"longitude", JSONValue::number(13.4)}}),
                    std::nullopt}}};
    EXPECT_EQ(liveCarCoordinate(info, &latest), (geo::Coordinate{52.5, 13.4}));
    // A coordinate given as text places no car.
    info.location = JSONValue::object({{"latitude", JSONValue::string("52")}, {"longitude", JSONValue::number(13)}});
    EXPECT_EQ(liveCarCoordinate(info, nullptr), std::nullopt);
    info.location = JSONValue::object({{"latitude", JSONValue::number(1)}, {"longitude", JSONValue::number(2)}});
    EXPECT_EQ(liveCarCoordinate(info, &latest), (geo::Coordinate{1, 2}));
}

}  // namespace
}  // namespace qv::app
