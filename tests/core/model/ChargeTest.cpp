#include <gtest/gtest.h>

#include "core/model/Charge.h"
#include "core/model/ChargingHistory.h"
#include "core/model/OnDemandReader.h"

namespace qv {
namespace {

TEST(Charge, SessionIdIsAText) {
    EXPECT_EQ(decode<ChargeSession>(R"({"id":"7"})").id, "7");
    EXPECT_THROW(decode<ChargesResponse>(R"({"sessions":[{"id":"a"},{"id":7}]})"), DecodeError);
    EXPECT_THROW(decode<ChargingFull>(R"({"sessions":[{"id":7}]})"), DecodeError);
    EXPECT_THROW(decode<ChargingFull>(R"({"sessions":[{"kwh":7}]})"), DecodeError);
}

TEST(Charge, OnlyWhatTheServerSentIsKept) {
    auto session = decode<ChargeSession>(R"({"id":"a","cost":12.5})");
    EXPECT_EQ(session.currency, std::nullopt);  // no default currency
    EXPECT_EQ(encode(session), R"({"id":"a","cost":12.5})");
    auto page = decode<ChargingFull>(R"({"sessions":[],"nextOffset":0})");
    EXPECT_EQ(page.nextOffset, 0);  // 0 is a next page, not the last one
    EXPECT_EQ(page.totals, std::nullopt);
    EXPECT_EQ(page.bySite, std::nullopt);
    EXPECT_EQ(decode<ChargesResponse>(R"({"sessions":[]})").nextOffset, std::nullopt);
}

TEST(Charge, TotalsCountsAreWholeNumbers) {
    EXPECT_EQ(decode<ChargingFull>(R"({"totals":{"n":3.0}})").totals->n, 3);
    EXPECT_THROW(decode<ChargingFull>(R"({"totals":{"n":3.5}})"), DecodeError);
    EXPECT_THROW(decode<ChargingFull>(R"({"bySite":[{"n":"3"}]})"), DecodeError);
}

TEST(Charge, SiteBucketIdentity) {
    EXPECT_EQ(decode<SiteTypeBucket>("{}").id(), "other");
    EXPECT_EQ(decode<SiteTypeBucket>(R"({"site_type":"other"})").id(), "other");
    EXPECT_EQ(decode<SiteTypeBucket>(R"({"site_type":"home"})").id(), "home");
}

TEST(Charge, CostSourceCaption) {
    struct Case {
        const char* json;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        // Both costs: Tesla billed it, whatever `cost_source` says.
        {R"({"id":"a","cost":12.5,"currency":"EUR","cost_in":14.1,"currency_in":"USD","cost_source":"rate"})",
         "≈ billed €12.50 by Tesla"},
        {R"({"id":"a","cost":12.5,"cost_in":14.1})", "≈ billed €12.50 by Tesla"},  // the formatter's default currency
        {R"({"id":"a","cost":12.5,"currency":"usd","cost_in":14.1})", "≈ billed $12.50 by Tesla"},
        {R"({"id":"a","cost":12.5,"cost_source":"tesla"})", "billed by Tesla"},
        {R"({"id":"a","cost_in":12.5,"cost_source":"rate"})", "from your rates"},
        {R"({"id":"a","cost_source":"Tesla"})", std::nullopt},
        {R"({"id":"a","cost":3})", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decode<ChargeSessionFull>(c.json).costSourceCaption("en_US"), c.expected) << c.json;
    }
}

}  // namespace
}  // namespace qv
