#include <gtest/gtest.h>

#include "core/model/OnDemandReader.h"
#include "core/model/ServerSettings.h"

namespace qv {
namespace {

using Texts = std::vector<std::string>;

TEST(ServerSettings, EmptyObjectWritesBackEmpty) { EXPECT_EQ(encode(decode<ServerSettings>("{}")), "{}"); }

TEST(ServerSettings, DisabledRules) {
    struct Case {
        const char* json;
        Texts expected;
    };
    const Case cases[] = {
        // "automationRan" is off until the member switches it on.
        {R"({})", {"automationRan"}},
        {R"({"notify_rules":{"automationRan":true}})", {}},
        {R"({"notify_rules":{"zeta":0,"speed":45,"door":false,"tyres":true,"alpha":-1}})",
         {"alpha", "automationRan", "door", "zeta"}},
        // Only false and numbers of 0 or less switch a rule off.
        {R"({"notify_rules":{"a":"off","b":[],"c":{},"automationRan":0.5}})", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decode<ServerSettings>(c.json).disabledRules(), c.expected) << c.json;
    }
}

TEST(ServerSettings, MutedVins) {
    EXPECT_EQ(decode<ServerSettings>(R"({"notify_cars":{"VIN3":false,"VIN2":true,"VIN1":false}})").mutedVins(),
              (Texts{"VIN1", "VIN3"}));
    EXPECT_EQ(decode<ServerSettings>("{}").mutedVins(), Texts{});
}

TEST(ServerSettings, TypeMismatchesFailTheRead) {
    for (const char* json : {
             R"({"retention_days":"365"})",
             R"({"realtime_minutes":30.5})",
             R"({"notify_cars":{"V":1}})",
             R"({"notify_snooze":{"V":"soon"}})",
             R"({"smtp":{"port":"587"}})",
             R"({"dashboard_layout":{"order":["battery",3]}})",
             R"({"ai":{"provider":1}})",
         }) {
        EXPECT_THROW(decode<ServerSettings>(json), DecodeError) << json;
    }
    // Rule switches are free-form and never fail.
    EXPECT_NO_THROW(decode<ServerSettings>(R"({"notify_rules":{"a":null,"b":{"c":[1]}}})"));
}

TEST(ServerSettings, AssistantLimitsAndQuotaReadWholeNumbersLeniently) {
    auto settings = decode<ServerSettings>(R"({
        "ai":{"limit_user_day":20.0,"limit_demo_day":2.5,"limit_link_day":"ten","usage":{"rows":{"bad":1}},"model":"m"},
        "ai_quota":{"used":"3","limit":2.5}})");
    ASSERT_TRUE(settings.ai && settings.ai_quota);
    EXPECT_EQ(settings.ai->limit_user_day, 20);
    EXPECT_EQ(settings.ai->limit_demo_day, 3);
    EXPECT_EQ(settings.ai->limit_link_day, std::nullopt);
    EXPECT_EQ(settings.ai->usage, std::nullopt);  // unreadable usage is dropped, the rest stays
    EXPECT_EQ(settings.ai->model, "m");
    EXPECT_EQ(settings.ai_quota->used, std::nullopt);
    EXPECT_EQ(settings.ai_quota->limit, 3);
    EXPECT_EQ(encode(*settings.ai_quota), R"({"limit":3})");
    EXPECT_EQ(encode(decode<AIQuota>(R"({"used":3,"limit":20.0})")), R"({"used":3,"limit":20})");
    EXPECT_THROW(decode<AIQuota>("[]"), DecodeError);
}

TEST(ServerSettings, AssistantUsageRowIdentity) {
    EXPECT_EQ(decode<AIUsageRow>(R"({"who":"u1","label":"Alex"})").id(), "u1");
    EXPECT_EQ(decode<AIUsageRow>(R"({"label":"Alex"})").id(), "Alex");
    EXPECT_EQ(decode<AIUsageRow>("{}").id(), "total");
    EXPECT_NE(decode<AIFabPos>(R"({"x":0})"), decode<AIFabPos>("{}"));
}

TEST(ServerSettings, DashboardLayout) {
    const Texts known = {"battery", "charging", "driving", "climate"};
    EXPECT_EQ(DashboardLayout::resolvedOrder(known, std::nullopt), known);
    // Unknown and repeated identifiers go; missing known ones follow in default order.
    EXPECT_EQ(DashboardLayout::resolvedOrder(known, Texts{"climate", "radar", "battery", "climate"}),
              (Texts{"climate", "battery", "charging", "driving"}));
    EXPECT_EQ(DashboardLayout::resolvedOrder(known, Texts{}), known);

    auto absent = decode<DashboardLayout>("{}");
    auto empty = decode<DashboardLayout>(R"({"order":[]})");
    EXPECT_NE(absent, empty);
    EXPECT_EQ(encode(absent), "{}");
    EXPECT_EQ(encode(empty), R"({"order":[]})");
}

}  // namespace
}  // namespace qv
