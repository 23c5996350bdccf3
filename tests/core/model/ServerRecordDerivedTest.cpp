// Values derived from server records, and the records' equality and hashing.

#include <gtest/gtest.h>

#include <cmath>
#include <unordered_set>

#include "core/model/AccessLog.h"
#include "core/model/DriveDetail.h"
#include "core/model/Driving.h"
#include "core/model/FieldHistory.h"
#include "core/model/Geocode.h"
#include "core/model/NotifyRules.h"
#include "core/model/OnDemandReader.h"
#include "core/model/Storage.h"
#include "core/model/Streaming.h"
#include "core/model/TeslaAccounts.h"

namespace qv {
namespace {

using Values = std::map<std::string, JSONValue>;

std::vector<RuleDef> defsFor(std::initializer_list<const char*> keys) {
    std::vector<RuleDef> defs;
    for (const char* key : keys) {
        RuleDef def;
        def.key = key;
        defs.push_back(std::move(def));
    }
    return defs;
}

NotifyPlan plan(std::string key, std::optional<Values> rules) {
    NotifyPlan out;
    out.key = std::move(key);
    out.rules = std::move(rules);
    return out;
}

GeocodeResult hit(double lat, double lon, std::optional<std::string> label = std::nullopt) {
    GeocodeResult out;
    out.lat = lat;
    out.lon = lon;
    out.label = std::move(label);
    return out;
}

TEST(NotifyPlanMatching, FirstPlanThatAgreesOnEveryDefinedRule) {
    const auto n = JSONValue::number;
    const auto b = JSONValue::boolean;
    const auto defs = defsFor({"a", "b"});
    const Values values{{"a", n(1)}, {"b", b(false)}};
    struct Case {
        const char* why;
        Values current;
        std::vector<RuleDef> defs;
        std::vector<NotifyPlan> plans;
        const char* expected;
    };
    const Case cases[] = {
        {"no plans", values, defs, {}, "custom"},
        {"no definitions: any plan agrees", values, {}, {plan("p", Values{{"a", b(false)}})}, "p"},
        {"b is off on both sides", values, defs, {plan("p", Values{{"a", b(true)}})}, "p"},
        {"a is on against 0", values, defs, {plan("p", Values{{"a", n(0)}})}, "custom"},
        {"a plan without rules has every rule off", values, defs, {plan("p", std::nullopt)}, "custom"},
        {"all off against no rules", Values{}, defs, {plan("p", std::nullopt)}, "p"},
        {"texts, negatives and null count as off",
         Values{{"a", JSONValue::string("on")}, {"b", n(-3)}},
         defs,
         {plan("p", Values{{"a", JSONValue()}, {"b", b(false)}})},
         "p"},
        {"keys outside the definitions are ignored",
         values,
         defs,
         {plan("p", Values{{"a", n(0.5)}, {"zzz", b(true)}})},
         "p"},
        {"the default takes no part",
         Values{},
         {decode<RuleDef>(R"({"key":"a","default":true})")},
         {plan("on", Values{{"a", b(true)}}), plan("off", Values{})},
         "off"},
        {"the earlier of two matching plans wins",
         values,
         defs,
         {plan("x", Values{{"a", b(false)}}), plan("first", Values{{"a", n(2)}}),
          plan("second", Values{{"a", b(true)}})},
         "first"},
    };
    for (const auto& c : cases) EXPECT_EQ(NotifyPlan::matchingPlanKey(c.current, c.defs, c.plans), c.expected) << c.why;
}

TEST(NotifyRulesEquality, RuleDefByKeyNotifyPlanByEveryField) {
    auto a = decode<RuleDef>(R"({"key":"lowBattery","label":"Battery low"})");
    auto b = decode<RuleDef>(R"({"key":"lowBattery","label":"Low battery","suggest":20})");
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<RuleDef>{}(a), std::hash<RuleDef>{}(b));
    EXPECT_EQ((std::unordered_set<RuleDef>{a, b}.size()), 1u);
    EXPECT_NE(a, decode<RuleDef>(R"({"key":"other","label":"Battery low"})"));

    auto p1 = plan("quiet", Values{{"a", JSONValue::boolean(true)}});
    auto p2 = plan("quiet", Values{{"a", JSONValue::boolean(false)}});
    EXPECT_NE(p1, p2);
    EXPECT_NE(p1, plan("quiet", std::nullopt));
    auto p3 = decode<NotifyPlan>(encode(p1));
    EXPECT_EQ(p1, p3);
    EXPECT_EQ(std::hash<NotifyPlan>{}(p1), std::hash<NotifyPlan>{}(p3));
    // Numbers by value: 1 and 1.0 are one rule value.
    EXPECT_EQ(decode<NotifyPlan>(R"({"key":"k","rules":{"a":1}})"),
              decode<NotifyPlan>(R"({"key":"k","rules":{"a":1.0}})"));
}

TEST(PointEquality, AbsentDiffersFromFalseAndNaNFromItself) {
    auto p = decode<TrailPoint>(R"({"ts":5,"latitude":52.5})");
    TrailPoint q = p;
    q.breakBefore = false;
    EXPECT_NE(p, q);
    EXPECT_EQ(p, decode<TrailPoint>(encode(p)));
    EXPECT_EQ(std::hash<TrailPoint>{}(p), std::hash<TrailPoint>{}(decode<TrailPoint>(encode(p))));
    TrailPoint nan;
    nan.value = std::nan("");
    EXPECT_NE(nan, nan);
    EXPECT_EQ(TrailPoint{}.id(), 0);
    EXPECT_EQ(p.id(), 5);

    auto c = decode<Coord>(R"({"latitude":1,"longitude":2})");
    Coord d = c;
    d.breakBefore = false;
    EXPECT_NE(c, d);
    EXPECT_NE(std::hash<Coord>{}(c), std::hash<Coord>{}(d));
    auto zero = decode<Coord>(R"({"latitude":0.0})");
    auto minusZero = decode<Coord>(R"({"latitude":-0.0})");
    EXPECT_EQ(zero, minusZero);
    EXPECT_EQ(std::hash<Coord>{}(zero), std::hash<Coord>{}(minusZero));

    EXPECT_EQ(decode<DrivingPackTemp>(R"({"max":10.5,"min":9})"), decode<DrivingPackTemp>(R"({"min":9.0,"max":10.5})"));
    EXPECT_NE(decode<DrivingPackTemp>(R"({"min":9})"), decode<DrivingPackTemp>(R"({"min":9,"max":10.5})"));
}

TEST(Identities, DerivedIdentitiesFallBack) {
    EXPECT_EQ(decode<HistoryPoint>(R"({"t":5,"ts":7})").id(), 5);
    EXPECT_EQ(decode<HistoryPoint>(R"({"ts":7})").id(), 7);
    EXPECT_EQ(decode<HistoryPoint>("{}").id(), 0);
    EXPECT_EQ(decode<QVRankRow>(R"({"k":"DE","n":3})").id(), "DE");
    EXPECT_EQ(decode<QVRankRow>(R"({"n":3})").id(), "—");
    EXPECT_EQ(decode<TeslaAccountFull>(R"({"account_id":3})").id(), 3);
    EXPECT_EQ(decode<TeslaAccountFull>(R"({"label":"a"})").id(), 0);
}

TEST(GeocodeResultIdentity, ShortestDecimalsWithAPointZeroForWholeValues) {
    struct Case {
        double lat, lon;
        const char* id;
    };
    const Case cases[] = {
        {52.52, 13.405, "52.52,13.405"},
        {48, 2.35, "48.0,2.35"},
        {52.5, 13, "52.5,13.0"},
        {-33.8688, 151.2093, "-33.8688,151.2093"},
        {0.00001, -0.0001, "1e-05,-0.0001"},
        {0, -0.0, "0.0,-0.0"},
        {0.1 + 0.2, 1e16, "0.30000000000000004,1e+16"},
    };
    for (const auto& c : cases) EXPECT_EQ(hit(c.lat, c.lon).id(), c.id);
}

TEST(GeocodeResultEquality, SamePlaceDifferentLabel) {
    auto a = hit(52.5163, 13.3777, "Brandenburger Tor");
    auto b = hit(52.5163, 13.3777, "Pariser Platz");
    EXPECT_EQ(a.id(), b.id());
    EXPECT_NE(a, b);
    EXPECT_NE(a, hit(52.5163, 13.3777));
    EXPECT_EQ(a, decode<GeocodeResult>(encode(a)));
    EXPECT_EQ(hit(0.0, 1), hit(-0.0, 1));
    EXPECT_EQ(std::hash<GeocodeResult>{}(hit(0.0, 1)), std::hash<GeocodeResult>{}(hit(-0.0, 1)));
    EXPECT_NE(hit(std::nan(""), 1), hit(std::nan(""), 1));
}

TEST(StreamingProfileLabel, BuiltInProfilesShowSecondsAndTitle) {
    using Map = std::map<std::string, double>;
    using Profiles = std::optional<Map>;
    struct Case {
        std::optional<std::string> profile;
        Profiles profiles;
        const char* label;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "—"},
        {"", Map{{"drive", 2}}, "—"},
        {"watch", std::nullopt, "5 s · watched"},
        {"charge", Map{}, "10 s · charging"},
        {"idle", Map{{"drive", 2}}, "30 s · parked"},
        {"drive", Map{{"drive", 2.4}}, "2 s · driving"},
        {"drive", Map{{"drive", 0.5}}, "1 s · driving"},  // halves away from zero
        {"drive", Map{{"drive", 0.4}}, "0 s · driving"},
        {"drive", Map{{"drive", -0.4}}, "0 s · driving"},  // never "-0"
        {"eco", Map{{"eco", 60}}, "eco"},
        {"Drive", std::nullopt, "Drive"},
    };
    for (const auto& c : cases) EXPECT_EQ(StreamingStatus::profileLabel(c.profile, c.profiles), c.label) << c.label;
}

TEST(StorageCarSearch, LowerCasedFieldsContainTheQueryAsGiven) {
    auto car = decode<StorageCar>(R"({"vin":"5YJ3E7EB2NF000001","name":"Midnight","account":"FAMILY@Example.org"})");
    struct Case {
        const char* query;
        bool matches;
    };
    const Case cases[] = {
        {"", true},         {"midnight", true},  {"family@", true},
        {"5yj3", true},     {"Midnight", false},  // the caller lower-cases; an upper-case query never matches
        {"juniper", false}, {"alex", false},
    };
    for (const auto& c : cases) EXPECT_EQ(car.matchesSearch(c.query), c.matches) << c.query;
    EXPECT_TRUE(decode<StorageCar>(R"({"vin":"V"})").matchesSearch(""));
    EXPECT_FALSE(decode<StorageCar>(R"({"vin":"V"})").matchesSearch("alex"));
    EXPECT_TRUE(decode<StorageCar>(R"({"vin":"V","owner":"JÖRG"})").matchesSearch("jörg"));
}

TEST(StorageCarHistory, WholeDaysAtLeastOne) {
    const double now = 1'797'331'200'000;
    const double hour = 3'600'000;
    struct Case {
        std::optional<double> oldest;
        std::optional<std::int64_t> days;
    };
    const Case cases[] = {
        {now - hour, 1},     {now - 36 * hour, 1}, {now - 50 * hour, 2},         {now - 412 * 24 * hour, 412},
        {now + 5 * hour, 1},  // an oldest item in the future
        {0.0, std::nullopt}, {-5.0, std::nullopt}, {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        StorageCar car;
        car.vin = "V";
        car.oldest = c.oldest;
        EXPECT_EQ(car.historyDays(now), c.days) << (c.oldest ? *c.oldest : -1);
    }
    EXPECT_EQ(decode<StorageCar>(R"({"vin":"V","oldest":1})").historyDays(1e300), std::nullopt);
}

TEST(ClearHistoryTotal, SumOfRemovedRows) {
    EXPECT_EQ(decode<ClearHistoryResult>(R"({"removed":{"telemetry":1200,"events":30.5}})").removedTotal(), 1230.5);
    EXPECT_EQ(decode<ClearHistoryResult>(R"({"removed":{}})").removedTotal(), 0);
    EXPECT_EQ(decode<ClearHistoryResult>("{}").removedTotal(), 0);
}

}  // namespace
}  // namespace qv
