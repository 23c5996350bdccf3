// The wide face's reading panel: which cells the readings give, their tones
// at the limits, the destination detail, packing into rows and value size.

#include <gtest/gtest.h>

#include "app/design/Appearance.h"
#include "app/driving/ClusterPanel.h"
#include "app/driving/ClusterPanelModel.h"
#include "core/json/Json.h"
#include "core/model/Record.h"

namespace qv::app::pages {
namespace {

DrivingInfo drivingFrom(const char* json) { return fromJson<DrivingInfo>(parseJson(json)); }
Latest latestFrom(const char* json) { return fromJson<Latest>(parseJson(json)); }
std::string clock(double minutes) { return "T+" + std::to_string(int(minutes)); }

std::vector<PanelItem> itemsOf(const DrivingInfo* d, const Latest* latest, const char* layout = "",
                               bool fahrenheit = false) {
    return clusterPanelItems({d, latest}, HudLayout::normalised(layout), HudUnits::plain(false, fahrenheit), clock);
}

const PanelItem* find(const std::vector<PanelItem>& items, const std::string& id) {
    for (const auto& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

TEST(ClusterPanelModelTest, NothingToShowGivesNoCells) {
    EXPECT_TRUE(itemsOf(nullptr, nullptr).empty());
    const DrivingInfo d = drivingFrom(R"({"soc":80,"range":200,"destination":{"name":"","minutes":5,"distance":3}})");
    // Battery, range, to go and arrival never make cells; an empty name makes no destination.
    EXPECT_TRUE(itemsOf(&d, nullptr).empty());
}

TEST(ClusterPanelModelTest, DestinationDetailFollowsTheLayout) {
    const DrivingInfo d =
        drivingFrom(R"({"destination":{"name":"Harbour","minutes":10,"distance":4,"arrivalPct":55}})");
    struct Case {
        const char* layout;
        std::optional<std::string> detail;
    } cases[] = {
        {"", "T+10 \u00b7 4 mi \u00b7 55% on arrival"},
        {R"([{"id":"toGo","on":false}])", "T+10 \u00b7 55% on arrival"},
        {R"([{"id":"onArrival","on":false},{"id":"toGo","on":false}])", "T+10"},
    };
    for (const auto& c : cases) {
        const auto items = itemsOf(&d, nullptr, c.layout);
        const auto* dest = find(items, "dest");
        ASSERT_TRUE(dest) << c.layout;
        EXPECT_TRUE(dest->wide);
        EXPECT_EQ(dest->value, "Harbour");
        EXPECT_EQ(dest->detail, c.detail) << c.layout;
    }
}

TEST(ClusterPanelModelTest, TonesChangeAtTheLimits) {
    struct Case {
        const char* latest;
        const char* id;
        std::string value;
        PanelTone tone;
    } cases[] = {
        {R"({"data":{"BrickVoltageMax":{"v":3.9299},"BrickVoltageMin":{"v":3.9}}})", "cells", "30 mV",
         PanelTone::plain},
        {R"({"data":{"BrickVoltageMax":{"v":3.931},"BrickVoltageMin":{"v":3.9}}})", "cells", "31 mV", PanelTone::drive},
        {R"({"data":{"BrickVoltageMax":{"v":3.981},"BrickVoltageMin":{"v":3.9}}})", "cells", "81 mV", PanelTone::alarm},
        // A maximum below the minimum shows no spread at all.
        {R"({"data":{"BrickVoltageMax":{"v":3.8},"BrickVoltageMin":{"v":3.9}}})", "cells", "0 mV", PanelTone::plain},
        {R"({"data":{"IsolationResistance":{"v":499}}})", "iso", "499 k\u03a9", PanelTone::alarm},
        {R"({"data":{"IsolationResistance":{"v":500}}})", "iso", "500 k\u03a9", PanelTone::plain},
        {R"({"data":{"ModuleTempMax":{"v":44.9}}})", "temp", "44.9 \u00b0C", PanelTone::plain},
        {R"({"data":{"ModuleTempMax":{"v":45},"ModuleTempMin":{"v":31}}})", "temp", "31\u201345 \u00b0C",
         PanelTone::drive},
        {R"({"data":{"PackVoltage":{"v":391.6},"PackCurrent":{"v":-120.4}}})", "pack", "392 V \u00b7 \u2212120 A",
         PanelTone::plain},
        // A current that shows as zero has no sign.
        {R"({"data":{"PackVoltage":{"v":391.6},"PackCurrent":{"v":-0.3}}})", "pack", "392 V \u00b7 0 A",
         PanelTone::plain},
    };
    for (const auto& c : cases) {
        const Latest latest = latestFrom(c.latest);
        const auto items = itemsOf(nullptr, &latest);
        const auto* item = find(items, c.id);
        ASSERT_TRUE(item) << c.latest;
        EXPECT_EQ(item->value, c.value) << c.latest;
        EXPECT_EQ(item->tone, c.tone) << c.latest;
    }
    // The hot-pack limit is in Celsius whatever the member reads.
    const Latest hot = latestFrom(R"({"data":{"ModuleTempMax":{"v":45}}})");
    const auto items = itemsOf(nullptr, &hot, "", true);
    EXPECT_EQ(find(items, "temp")->value, "113 \u00b0F");
    EXPECT_EQ(find(items, "temp")->tone, PanelTone::drive);
}

TEST(ClusterPanelModelTest, UsedNeedsAnEnergyFigureAndRegenKeepsItsColour) {
    const DrivingInfo shareOnly = drivingFrom(R"({"consumption":{"used":7}})");
    EXPECT_FALSE(find(itemsOf(&shareOnly, nullptr), "used"));
    const DrivingInfo d =
        drivingFrom(R"({"usedKwh":4.26,"consumption":{"used":5},"peak":{"powerKw":90,"regenKw":-35}})");
    const auto items = itemsOf(&d, nullptr);
    EXPECT_EQ(find(items, "used")->value, "4.3 kWh \u00b7 5%");
    EXPECT_EQ(find(items, "pkd")->value, "90 kW");
    EXPECT_EQ(find(items, "pkr")->tone, PanelTone::regen);
}

TEST(ClusterPanelModelTest, AuxNeedsAFlagOrSomePower) {
    // Motors draw 100 kW of a 100.04 kW pack: 0.04 kW is left, not enough on its own.
    const char* quiet = R"({"data":{"DiMotorCurrentR":{"v":250},"PackVoltage":{"v":400},
        "PackCurrent":{"v":-250.1},"BatteryHeaterOn":{"v":false},"ClimateOn":{"v":false}}})";
    const Latest idle = latestFrom(quiet);
    EXPECT_FALSE(find(itemsOf(nullptr, &idle), "aux"));
    const Latest heating = latestFrom(R"({"data":{"DiMotorCurrentR":{"v":250},"PackVoltage":{"v":400},
        "PackCurrent":{"v":-250},"BatteryHeaterOn":{"v":true},"ClimateOn":{"v":true}}})");
    const auto items = itemsOf(nullptr, &heating);  // the found items point into it
    const auto* aux = find(items, "aux");
    ASSERT_TRUE(aux);
    EXPECT_EQ(aux->chips, (std::vector<PanelChip>{PanelChip::heater, PanelChip::hvac}));
    const auto* rear = find(items, "m-R");
    ASSERT_TRUE(rear);
    EXPECT_EQ(rear->caption, "rear kW");
}

TEST(ClusterPanelModelTest, RowsPackTwoAndStopAtTheHeight) {
    auto narrow = [](const char* id) {
        PanelItem item;
        item.id = id;
        return item;
    };
    PanelItem wide = narrow("dest");
    wide.wide = true;
    // A wide item closes a pending narrow one as a row of its own.
    auto rows = clusterPanelRows({narrow("a"), wide, narrow("b"), narrow("c")}, 400);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].size(), 1u);
    EXPECT_EQ(rows[1][0].id, "dest");
    EXPECT_EQ(rows[2].size(), 2u);
    // Height 120 holds two rows; what needs more is left out.
    rows = clusterPanelRows({narrow("a"), narrow("b"), narrow("c"), narrow("d"), narrow("e")}, 120);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][1].id, "d");
    EXPECT_TRUE(clusterPanelRows({}, 400).empty());
}

TEST(ClusterPanelModelTest, ValueSizeFollowsTheRows) {
    EXPECT_DOUBLE_EQ(clusterPanelValueSize(2, 120), 25);
    EXPECT_DOUBLE_EQ(clusterPanelValueSize(1, 120), 28);
    EXPECT_DOUBLE_EQ(clusterPanelValueSize(12, 300), 12);
}

}  // namespace
}  // namespace qv::app::pages

namespace qv::app::pages {
namespace {

// Values shrink together until every one fits its cell: a scaled font takes
// a whole size, which may come out wider than the share it was scaled by, and
// no value may then be cut while the shrink still has room.
TEST(ClusterPanelTest, EveryValueFitsItsCellAtTheSizeThePanelTakes) {
    const auto cell = [](const char* id, const char* value, bool wide = false,
                         std::optional<std::string> detail = std::nullopt) {
        PanelItem item;
        item.id = id;
        item.caption = id;
        item.value = value;
        item.wide = wide;
        item.detail = std::move(detail);
        return item;
    };
    const std::vector<PanelItem> items{
        cell("destination", "Home", true, "2:34 AM \u00b7 1 km \u00b7 74% on arrival"),
        cell("front", "4.5 kW"),
        cell("rear", "17.5 kW"),
        cell("per", "145"),
        cell("used", "1.7 kWh \u00b7 2.3%"),
        cell("pack", "361 V \u00b7 \u221213 A"),
        cell("drain", "34.6 kW"),
        cell("temp", "26.5\u201329 \u00b0C"),
        cell("isolation", "4,120 k\u03a9"),
    };
    for (const design::Appearance look : {design::Appearance::Space, design::Appearance::Light})
        for (const QSize size : {QSize(476, 480), QSize(430, 420), QSize(380, 600)}) {
            const design::ScopedAppearance appearance(look);
            ClusterPanel panel;
            panel.setItems(items);
            panel.resize(size);
            panel.grab();
            ASSERT_FALSE(panel.paintedValues().isEmpty());
            for (const QString& value : panel.paintedValues())
                EXPECT_FALSE(value.endsWith(QChar(0x2026)))
                    << value.toStdString() << " at " << size.width() << "x" << size.height() << ", look " << int(look);
        }
}

}  // namespace
}  // namespace qv::app::pages
