// The quick tiles: what each says and sends from the car's live state, the
// stored order under "ts_quick", the editor's start and what a tap does.

#include <gtest/gtest.h>

#include "app/controls/QuickTiles.h"
#include "app/support/LatestText.h"
#include "core/model/OnDemandReader.h"

namespace qv::app::pages {
namespace {

using qv::test::latest;

const QuickAction* tile(const std::vector<QuickAction>& tiles, const std::string& id) {
    for (const auto& t : tiles)
        if (t.id == id) return &t;
    return nullptr;
}

TEST(QuickTilesTest, TilesFollowTheCarsLiveState) {
    struct Case {
        const char* name;
        const char* data;
        const char* id;
        bool shown;
        std::string state, hint, command;
        std::map<std::string, JSONValue> args;
        bool on;
    };
    const Case cases[] = {
        {"locked", R"({"Locked": {"v": true}})", "lock", true, "Locked", "Click to unlock", "door_unlock", {}, true},
        {"unlocked", R"({"Locked": {"v": false}})", "lock", true, "Unlocked", "Click to lock", "door_lock", {}, false},
        {"climate as a string: no tile", R"({"ClimateOn": {"v": "yes"}})", "climate", false, "", "", "", {}, false},
        {"climate with the cabin",
         R"({"ClimateOn": {"v": true}, "InsideTemp": {"v": 21.4}})",
         "climate",
         true,
         "Climate on",
         "Cabin 21.4 \u00b0C",
         "auto_conditioning_stop",
         {},
         true},
        {"charging on AC",
         R"({"DetailedChargeState": {"v": "Charging"}, "ACChargingPower": {"v": 11}})",
         "charge",
         true,
         "Charging",
         "11 kW",
         "charge_stop",
         {},
         true},
        {"no power",
         R"({"DetailedChargeState": {"v": "NoPower"}})",
         "charge",
         true,
         "No power",
         "Plugged in",
         "charge_start",
         {},
         false},
        {"disconnected",
         R"({"DetailedChargeState": {"v": "Disconnected"}})",
         "charge",
         true,
         "Disconnected",
         "Not plugged in",
         "charge_start",
         {},
         false},
        {"sentry armed",
         R"({"SentryMode": {"v": true}})",
         "sentry",
         true,
         "Sentry on",
         "Click to disarm",
         "set_sentry_mode",
         {{"on", JSONValue::boolean(false)}},
         true},
        {"defrost as a number",
         R"({"DefrostMode": {"v": 2}})",
         "defrost",
         true,
         "Max defrost on",
         "Click to stop",
         "set_preconditioning_max",
         {{"on", JSONValue::boolean(false)}},
         true},
        {"defrost as a string is off",
         R"({"DefrostMode": {"v": "x"}})",
         "defrost",
         true,
         "Max defrost",
         "Click to blast the glass",
         "set_preconditioning_max",
         {{"on", JSONValue::boolean(true)}},
         false},
        {"no odometer: no remote start", R"({"Locked": {"v": true}})", "start", false, "", "", "", {}, false},
        {"frunk always",
         R"({})",
         "frunk",
         true,
         "Frunk",
         "Click to open the front",
         "actuate_trunk",
         {{"which_trunk", JSONValue::string("front")}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Latest values = latest(c.data);
        const auto tiles = quickActions({&values, nullptr, std::nullopt, false});
        const QuickAction* found = tile(tiles, c.id);
        ASSERT_EQ(found != nullptr, c.shown);
        if (!found) continue;
        EXPECT_EQ(found->state, c.state);
        EXPECT_EQ(found->hint, c.hint);
        EXPECT_EQ(found->command, c.command);
        EXPECT_EQ(found->args, c.args);
        EXPECT_EQ(found->on, c.on);
    }
    EXPECT_TRUE(quickActions({}).empty());
}

TEST(QuickTilesTest, AntiMoldTile) {
    const Latest values = latest("{}");
    AntiMoldSummary summary;
    summary.enabled = true;
    auto tiles = quickActions({&values, &summary, 12, false});
    EXPECT_EQ(tile(tiles, "antimold")->hint, "12 min left \u00b7 click to stop");
    EXPECT_EQ(tapTile(*tile(tiles, "antimold"), {}).kind, TileTap::Kind::stopAntiMold);
    tiles = quickActions({&values, &summary, std::nullopt, false});
    EXPECT_EQ(tile(tiles, "antimold")->hint, "Auto after drives \u00b7 click to run");
    EXPECT_EQ(tapTile(*tile(tiles, "antimold"), {}).kind, TileTap::Kind::askAntiMold);
    summary.cleanup_pending = true;
    EXPECT_EQ(antiMoldTileHint(3, summary), "Restoring climate \u00b7 click to retry");
}

TEST(QuickTilesTest, StoredOrderReadsAndWrites) {
    struct Case {
        const char* stored;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"", {"lock", "climate", "charge", "sentry"}},
        {",,,", {"lock", "climate", "charge", "sentry"}},
        {",lock,,climate,", {"lock", "climate"}},
        {"horn,lock", {"horn", "lock"}},
        // A leading space makes another id, which names no tile.
        {" lock", {" lock"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(parseQuickOrder(c.stored), c.ids);
    }
    EXPECT_EQ(joinQuickOrder({"lock", "climate", "charge", "sentry"}), "lock,climate,charge,sentry");
    EXPECT_EQ(joinQuickOrder({}), "");

    const Latest values = latest(
        R"({"Locked": {"v": true}, "ClimateOn": {"v": false}, "DetailedChargeState": {"v": "Stopped"},
            "SentryMode": {"v": false}, "DefrostMode": {"v": false}})");
    const auto all = quickActions({&values, nullptr, std::nullopt, false});
    std::vector<std::string> shown;
    for (const auto& t : visibleTiles(all, parseQuickOrder("horn,defrost,start,lock"))) shown.push_back(t.id);
    EXPECT_EQ(shown, (std::vector<std::string>{"horn", "defrost", "lock"}));

    const auto order = parseQuickOrder("climate,lock");
    const auto start = editorStartOrder(all, order);
    EXPECT_EQ(std::vector<std::string>(start.begin(), start.begin() + 5),
              (std::vector<std::string>{"climate", "lock", "charge", "sentry", "defrost"}));
    EXPECT_TRUE(editorStartHidden(all, order).contains("charge"));
    EXPECT_FALSE(editorStartHidden(all, order).contains("lock"));
    EXPECT_FALSE(editorDefaultHidden(all).contains("sentry"));
    EXPECT_TRUE(editorDefaultHidden(all).contains("horn"));
    EXPECT_EQ(editorVisible({"lock", "horn", "climate"}, {"horn"}), (std::vector<std::string>{"lock", "climate"}));
}

TEST(QuickTilesTest, TapAsksWhereTheCatalogueOrTheTileSays) {
    const Latest values = latest(R"({"Locked": {"v": true}, "Odometer": {"v": 1}})");
    const auto tiles = quickActions({&values, nullptr, std::nullopt, false});
    CommandSpec quietUnlock;
    quietUnlock.name = "door_unlock";
    quietUnlock.confirm = false;
    EXPECT_EQ(tapTile(*tile(tiles, "lock"), {}), (TileTap{TileTap::Kind::confirm, "Unlock"}));
    EXPECT_EQ(tapTile(*tile(tiles, "lock"), {quietUnlock}), (TileTap{TileTap::Kind::send, "Unlock"}));
    EXPECT_EQ(tapTile(*tile(tiles, "flash"), {}), (TileTap{TileTap::Kind::send, "Flash lights"}));
    EXPECT_EQ(tapTile(*tile(tiles, "start"), {}).kind, TileTap::Kind::confirm);
}

}  // namespace
}  // namespace qv::app::pages
