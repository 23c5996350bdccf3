// The server's search answer as palette rows.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/shell/RemoteSearchHits.h"
#include "core/model/Account.h"
#include "core/model/OnDemandReader.h"
#include "support/TestHome.h"

namespace qv::app::shell {
namespace {

// 2026-12-16 12:00 UTC.
constexpr double kNow = 1797422400000;
const qv::FormatContext kFormat{"en_US", "UTC", kNow};

JSONObject object(const char* json) { return *decode<JSONValue>(json).asObject(); }

class RemoteHitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        model_.setSummary(decode<Summary>(R"({"settings":{"units_distance":"km","units_temp":"C"}})"));
    }
    Hit field(const char* json, std::size_t position = 0) { return fieldHit(model_, object(json), position, kFormat); }
    Hit drive(const char* json, std::size_t position = 0) { return driveHit(model_, object(json), position, kFormat); }

    qv::test::TestHome home_;
    AppModel model_;
};

TEST_F(RemoteHitsTest, FieldReadingsInTheMembersUnits) {
    struct Case {
        const char* item;
        const char* title;
    };
    const Case cases[] = {
        {R"({"field":"BatteryLevel","value":80})", "Battery Level — 80 %"},
        {R"({"field":"BatteryLevel","value":true})", "Battery Level — Yes"},
        {R"({"field":"BatteryLevel"})", "Battery Level — —"},
        {R"({"field":"BatteryLevel","value":null})", "Battery Level — —"},
        {R"({"field":"BatteryLevel","value":[1]})", "Battery Level — —"},
        {R"({"field":"Odometer","value":100})", "Odometer — 161 km"},
        {R"({"field":"InsideTemp","value":21.5})", "Inside Temperature — 21.5 °C"},  // as the data page names it
        {R"({"field":"Gear","value":"D"})", "Gear — D"},
        // the server's identifiers in words, without the field's own name in front
        {R"({"field":"DetailedChargeState","value":"DetailedChargeStateDisconnected"})",
         "Detailed Charge State — Disconnected"},
        {R"({"field":"ClimateKeeperMode","value":"ClimateKeeperModeStateDog"})", "Climate Keeper Mode — State Dog"},
        {R"({"field":"SoftwareUpdate","value":"downloading_wifi_wait"})", "Software Update — Downloading wifi wait"},
        {R"({"field":"Destination","value":"Pariser Platz 1, Berlin"})", "Destination — Pariser Platz 1, Berlin"},
        {R"({"field":"Location","value":{"latitude":1.5,"longitude":2}})", "Location — 1.5000, 2.0000"},
        {R"({"field":"Location","value":{"latitude":1.5}})", "Location — …"},
        {R"({"field":"Mystery","value":3.26})", "Mystery — 3.3"},  // no unit known
        {R"({"field":7,"value":1})", " — 1"},                      // a name of the wrong type counts as none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(field(c.item).title, QString::fromUtf8(c.title));
    }
    const Hit hit = field(R"({"field":"BatteryLevel","value":80,"ts":1797411600000})", 3);
    EXPECT_EQ(hit.id, "field.BatteryLevel.3");
    EXPECT_EQ(hit.subtitle, "3 hours ago");
    EXPECT_EQ(hit.symbol, "number");
    EXPECT_EQ(hit.action, HitAction(hit::OpenWithQuery{Dest::data, "BatteryLevel"}));
    EXPECT_EQ(field(R"({"field":"X","ts":1797336000000})").subtitle, "yesterday");
}

TEST_F(RemoteHitsTest, EventsAndCharges) {
    Hit event = eventHit(object(R"({"ts":1797336000000})"), 2, kFormat);
    EXPECT_EQ(event.id, "event.Event.2");
    EXPECT_EQ(event.title, "Event");
    EXPECT_TRUE(event.subtitle.startsWith("Dec 15, 12:00")) << event.subtitle.toStdString();
    EXPECT_EQ(event.action, HitAction(hit::OpenWithQuery{Dest::alerts, "Event"}));

    struct Case {
        const char* item;
        const char* title;
        const char* subtitle;
        std::optional<QString> place;
    };
    const Case cases[] = {
        {R"({"location":"","place":"Garage","kwh":24.61})", "Garage — 24.6 kWh", "", QStringLiteral("Garage")},
        {R"({"site_type":"supercharger"})", "Supercharger", "", std::nullopt},
        {R"({})", "Charge", "", std::nullopt},
        {R"({"place":"Home","address":"Home"})", "Home", "", QStringLiteral("Home")},  // the address repeats the place
        {R"({"address":"Main St 1"})", "Charge", "Main St 1 · ", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const Hit hit = chargeHit(object(c.item), 4, kFormat);
        EXPECT_EQ(hit.title, QString::fromUtf8(c.title));
        EXPECT_EQ(hit.subtitle, QString::fromUtf8(c.subtitle));
        EXPECT_EQ(hit.action, HitAction(hit::OpenCharges{c.place}));
        EXPECT_EQ(hit.id, "charge.4");
    }
}

TEST_F(RemoteHitsTest, DrivesAndRoutes) {
    struct Case {
        const char* item;
        const char* title;
        const char* subtitle;
    };
    const Case cases[] = {
        {R"({"start_place":"Home","end_place":"Home"})", "Home", ""},
        {R"({"end_addr":"Main St 1"})", "→ Main St 1", ""},  // the address is the end label itself
        {R"({})", "Drive", ""},
        {R"({"start_place":"Home","end_place":"Office","start_addr":"Main St 1","distance":10})",
         "Home → Office — 16.1 km", "Main St 1 · "},
        {R"({"start_addr":"A","end_addr":"B"})", "A → B", ""},  // both addresses are labels
        {R"({"start_place":"","end_place":"Office"})", "→ Office", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const Hit hit = drive(c.item, 1);
        EXPECT_EQ(hit.title, QString::fromUtf8(c.title));
        EXPECT_EQ(hit.subtitle, QString::fromUtf8(c.subtitle));
        EXPECT_EQ(hit.id, "drive.1");
    }
    EXPECT_EQ(drive(R"({"start_place":"Home","end_addr":"Work"})").action,
              HitAction(hit::OpenDrives{QStringLiteral("Home"), QStringLiteral("Work")}));
}

TEST_F(RemoteHitsTest, GroupsSkipWhatIsNotAnObjectAndKeepTheirPositions) {
    const auto answer = decode<SearchResponse>(R"({"groups":[
        {"kind":"field","title":"Values","items":[1,"two",null,{"field":"BatteryLevel","value":50}]},
        {"kind":"event","items":["nothing", 3]},
        {"kind":"drive","items":[{"start_place":"Home"}]},
        {"kind":"charge","title":"","items":[{"place":"Garage"}]},
        {"items":[{"end_place":"Office"}]},
        {"kind":"home charger","items":[{}]}]})");
    const auto groups = remoteGroups(model_, answer, kFormat);
    ASSERT_EQ(groups.size(), 5u);
    EXPECT_EQ(groups[0].title, "Values");
    EXPECT_EQ(groups[0].hits[0].id, "field.BatteryLevel.3");  // position counts every item
    EXPECT_EQ(groups[1].title, "Drive");                      // no title: the kind, capitalised
    EXPECT_EQ(groups[2].title, "");                           // an empty title stays empty
    EXPECT_EQ(groups[3].title, "");                           // no kind, no title
    EXPECT_EQ(groups[3].hits[0].title, "→ Office");           // an unknown kind reads as drives
    EXPECT_EQ(groups[4].title, "Home Charger");
    EXPECT_TRUE(remoteGroups(model_, std::nullopt).empty());
    EXPECT_TRUE(remoteGroups(model_, decode<SearchResponse>(R"({"q":"x"})")).empty());
}

TEST_F(RemoteHitsTest, TheServersSampleAnswerGivesRowsOfEveryKind) {
    std::ifstream file(std::string(QUORVEL_FIXTURES) + "/server/search.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto groups = remoteGroups(model_, decode<SearchResponse>(text.str()), kFormat);
    ASSERT_EQ(groups.size(), 4u);
    const std::set<QString> kinds = {groups[0].hits[0].id.section('.', 0, 0), groups[1].hits[0].id.section('.', 0, 0),
                                     groups[2].hits[0].id.section('.', 0, 0), groups[3].hits[0].id.section('.', 0, 0)};
    EXPECT_EQ(kinds, (std::set<QString>{"field", "event", "charge", "drive"}));
    for (const auto& group : groups)
        for (const auto& hit : group.hits) EXPECT_FALSE(hit.title.isEmpty()) << hit.id.toStdString();
}

}  // namespace
}  // namespace qv::app::shell
