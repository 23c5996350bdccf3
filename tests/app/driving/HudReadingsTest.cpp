// The reading rules of the tall face: which tiles exist and what they say,
// the big speed, the destination line's three lengths, the pedal row and the
// map tile's inputs.

#include <gtest/gtest.h>

#include "app/driving/HudReadings.h"
#include "core/json/Json.h"
#include "core/model/Record.h"

namespace qv::app::pages {
namespace hud_readings_test {

DrivingInfo drivingFrom(const char* json) { return fromJson<DrivingInfo>(parseJson(json)); }
Latest latestFrom(const char* json) { return fromJson<Latest>(parseJson(json)); }

std::string clock(double minutes) { return "T+" + std::to_string(int(minutes)); }

std::vector<std::string> tileTexts(const HudSources& sources, const HudLayout& layout, bool km = false) {
    std::vector<std::string> out;
    for (const auto& cell : hudCells(sources, layout, HudUnits::plain(km, false)))
        out.push_back(cell.id + "=" + cell.value + "|" + cell.label);
    return out;
}

TEST(HudReadingsTest, WithoutADrivingStateOnlyBatteryRangeAndOutsideShow) {
    const auto layout = HudLayout::normalised("");
    EXPECT_EQ(tileTexts({}, layout), (std::vector<std::string>{"battery=\u2014|battery", "range=\u2014|range"}));
    const Latest latest = latestFrom(R"({"data":{"OutsideTemp":{"v":12.5}}})");
    EXPECT_EQ(
        tileTexts({nullptr, &latest}, layout),
        (std::vector<std::string>{"battery=\u2014|battery", "range=\u2014|range", "outside=12.5 \u00b0C|outside"}));
    EXPECT_EQ(hudSpeedText(nullptr, false), "\u2014");
}

TEST(HudReadingsTest, ReadingRulesOfAFullDrivingState) {
    const DrivingInfo d = drivingFrom(R"({"driving":true,"soc":81,"range":200,"whPerMile":250,"usedKwh":3.26,
        "consumption":{"used":4.2},"peak":{"powerKw":120},"packTemp":{"max":31.5},"outside":-2,
        "destination":{"name":"Home","distance":12.5,"arrivalPct":64}})");
    const auto layout = HudLayout::normalised("");
    EXPECT_EQ(tileTexts({&d, nullptr}, layout, true),
              (std::vector<std::string>{"battery=81%|battery", "toGo=20.1 km|to go", "efficiency=155|Wh/km",
                                        "used=3.3 kWh|used \u00b7 4.2%", "peakDrain=120 kW|peak drain",
                                        "packTemp=31.5 \u00b0C|pack temp", "outside=-2 \u00b0C|outside",
                                        "onArrival=64%|on arrival"}));
}

TEST(HudReadingsTest, RangeStandsInForToGo) {
    const DrivingInfo d = drivingFrom(R"({"driving":true,"range":150,"destination":{"name":"Work","distance":8}})");
    struct Case {
        const char* layout;
        bool toGo;
        bool range;
    } cases[] = {
        {"", true, false},                               // both on: only to go
        {R"([{"id":"toGo","on":false}])", false, true},  // to go off: range instead
        {R"([{"id":"range","on":false}])", true, false},
    };
    for (const auto& c : cases) {
        const auto layout = HudLayout::normalised(c.layout);
        const auto cells = hudCells({&d, nullptr}, layout, HudUnits::plain(false, false));
        auto has = [&](const char* id) {
            return std::any_of(cells.begin(), cells.end(), [&](const HudCell& cell) { return cell.id == id; });
        };
        EXPECT_EQ(has("toGo"), c.toGo) << c.layout;
        EXPECT_EQ(has("range"), c.range) << c.layout;
    }
    // A destination without a name has no distance to go: range shows.
    const DrivingInfo nameless = drivingFrom(R"({"range":150,"destination":{"distance":8,"arrivalPct":50}})");
    const auto texts = tileTexts({&nameless, nullptr}, HudLayout::normalised(""));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "range=150 mi|range"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "onArrival=50%|on arrival"), texts.end());
}

TEST(HudReadingsTest, TheUsedTileNeedsAnEnergyFigure) {
    struct Case {
        const char* json;
        std::optional<std::string> value;
        std::string label;
    } cases[] = {
        // A share of the pack is no kWh: without usedKwh there is no tile.
        {R"({"consumption":{"used":7}})", std::nullopt, ""},
        {R"({"usedKwh":2,"consumption":{"used":0}})", "2 kWh", "used"},
        {R"({"usedKwh":2,"drive":{"used":3.04}})", "2 kWh", "used \u00b7 3%"},
    };
    for (const auto& c : cases) {
        const DrivingInfo d = drivingFrom(c.json);
        const auto cell =
            hudCell(HudItem::used, {&d, nullptr}, HudLayout::normalised(""), HudUnits::plain(false, false));
        ASSERT_EQ(cell.has_value(), c.value.has_value()) << c.json;
        if (!cell) continue;
        EXPECT_EQ(cell->value, *c.value);
        EXPECT_EQ(cell->label, c.label);
    }
}

TEST(HudReadingsTest, SpeedIsWholeWithHalvesAwayFromZero) {
    struct Case {
        double mph;
        bool km;
        const char* text;
    } cases[] = {{27.5, false, "28"}, {44.25, true, "71"}, {0.4, false, "0"}, {-2.5, false, "-3"}, {130, true, "209"}};
    for (const auto& c : cases) {
        DrivingInfo d;
        d.speed = c.mph;
        EXPECT_EQ(hudSpeedText(&d, c.km), c.text) << c.mph;
    }
    DrivingInfo infinite;
    infinite.speed = std::numeric_limits<double>::infinity();
    EXPECT_EQ(hudSpeedText(&infinite, false), "\u2014");
}

TEST(HudReadingsTest, TheDestinationLineDropsDetailToFit) {
    const auto layout = HudLayout::normalised("");
    const DrivingInfo full = drivingFrom(R"({"destination":{"name":"Airport","minutes":25,"trafficDelay":4}})");
    const auto slot = hudDestinationSlot(&full, layout, clock);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->candidates, (std::vector<std::string>{"\u2192 Airport \u00b7 T+25 \u00b7 +4 min",
                                                          "\u2192 Airport \u00b7 T+25", "\u2192 Airport"}));
    // An empty name still counts as a destination; none is the placeholder.
    const DrivingInfo empty = drivingFrom(R"({"destination":{"name":""}})");
    EXPECT_EQ(hudDestinationSlot(&empty, layout, clock)->candidates, std::vector<std::string>{"\u2192 "});
    const auto none = hudDestinationSlot(nullptr, layout, clock);
    EXPECT_TRUE(none->placeholder);
    EXPECT_EQ(none->candidates, std::vector<std::string>{"no destination set"});
    // Switched off: no slot at all.
    EXPECT_FALSE(hudDestinationSlot(&full, HudLayout::normalised(R"([{"id":"destination","on":false}])"), clock));
}

TEST(HudReadingsTest, PedalRowReadsOnlyItsOwnTypes) {
    struct Case {
        const char* json;
        PedalRow row;
    } cases[] = {
        {R"({"data":{"PedalPosition":{"v":37.5}}})", {0.375, false, false, false}},
        {R"({"data":{"PedalPosition":{"v":150}}})", {1.0, false, false, false}},
        {R"({"data":{"PedalPosition":{"v":-5}}})", {0.0, false, false, false}},
        {R"({"data":{"PedalPosition":{"v":"x"}}})", {0.0, false, false, false}},
        // A brake sent as a number is no brake.
        {R"({"data":{"BrakePedal":{"v":1},"BatteryHeaterOn":{"v":true},"ClimateOn":{"v":true}}})",
         {std::nullopt, false, true, true}},
        {R"({"data":{"BrakePedal":{"v":true}}})", {std::nullopt, true, false, false}},
    };
    for (const auto& c : cases) {
        const Latest latest = latestFrom(c.json);
        EXPECT_EQ(hudPedalRow(&latest), c.row) << c.json;
    }
    EXPECT_EQ(hudPedalRow(nullptr), PedalRow{});
}

TEST(HudReadingsTest, MapTileTakesTheCarFromLocationAndTheGpsHeadingFirst) {
    const DrivingInfo d = drivingFrom(R"({"heading":90,"trail":[{"ts":1,"latitude":52.5,"longitude":13.4}]})");
    const Latest both =
        latestFrom(R"({"data":{"Location":{"v":{"latitude":52.6,"longitude":13.5}},"GpsHeading":{"v":180}}})");
    auto data = hudMapData({&d, &both});
    EXPECT_EQ(data.trail.size(), 1u);
    ASSERT_TRUE(data.car);
    EXPECT_DOUBLE_EQ(data.car->latitude, 52.6);
    EXPECT_EQ(data.heading, 180.0);
    EXPECT_FALSE(data.destination);

    const Latest halfLocation = latestFrom(R"({"data":{"Location":{"v":{"latitude":52.6}}}})");
    data = hudMapData({&d, &halfLocation});
    EXPECT_FALSE(data.car);
    EXPECT_EQ(data.heading, 90.0);
    EXPECT_EQ(data.trail.size(), 1u);

    data = hudMapData({});
    EXPECT_TRUE(data.trail.empty());
    EXPECT_FALSE(data.car);
}

TEST(HudReadingsTest, SizesFollowTheWindow) {
    EXPECT_FALSE(hudLandscape(800, 800));  // a square is portrait
    EXPECT_TRUE(hudLandscape(801, 800));
    EXPECT_EQ(hudMapTileHeight(500), 130);
    EXPECT_EQ(hudMapTileHeight(700), 154);
    EXPECT_EQ(hudMapTileHeight(1000), 190);
    EXPECT_EQ(hudSpeedFontSize(300), 114);
    EXPECT_EQ(hudSpeedFontSize(200), 96);
    EXPECT_EQ(hudSpeedFontSize(600), 176);
    EXPECT_EQ(hudPanelHeight(200), 120);
    EXPECT_EQ(hudPanelHeight(700), 588);
}

TEST(HudReadingsTest, GridColumnsKeepEveryFigureWhole) {
    struct Case {
        int width;
        int widestValue;
        int columns;
    } cases[] = {
        {668, 60, 5},                  // short figures: as many 104-point tiles as fit
        {668, 101, 5},                 // 125-point tiles still fit five times
        {668, 112, 4},                 // "35.4 kWh" at 27 points needs a wider tile: one column less
        {568, 140, 3}, {218, 80, 2},   // exactly two tiles of 104 with their gap
        {217, 80, 1},  {300, 400, 1},  // not even one tile fits the figure: still one column
        {0, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hudGridColumns(c.width, c.widestValue), c.columns) << c.width << " " << c.widestValue;
}

TEST(HudReadingsTest, ArrivalClockHasNoSeconds) {
    struct Case {
        const char* locale;
        double ms;
        const char* text;
    } cases[] = {
        {"en_GB", 1798362333000, "09:05"},  // 2026-12-27 09:05:33 UTC
        {"de_DE", 1798362333000 + 12 * 3'600'000, "21:05"},
        {"en_US", 1798362333000 + 12 * 3'600'000, "9:05\u202FPM"},
    };
    for (const auto& c : cases) EXPECT_EQ(hudClockText(c.ms, {c.locale, "UTC", {}}), c.text) << c.locale;
}

}  // namespace hud_readings_test
}  // namespace qv::app::pages
