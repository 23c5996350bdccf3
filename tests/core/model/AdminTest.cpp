#include <gtest/gtest.h>

#include "core/model/Admin.h"
#include "core/model/ApiUsage.h"
#include "core/model/OnDemandReader.h"

namespace qv {
namespace {

TEST(Admin, Members) {
    auto user = decode<AdminUser>(R"({"id":3})");
    EXPECT_EQ(encode(user), R"({"id":3})");
    EXPECT_EQ(decode<AdminUser>(R"({"id":3,"active":1})").active, 1);
    EXPECT_THROW(decode<AdminUser>(R"({"id":3,"active":true})"), DecodeError);
    EXPECT_THROW(decode<AdminUser>(R"({"id":3,"created_at":"2026-01-01"})"), DecodeError);
    EXPECT_THROW(decode<AdminUsersResponse>(R"({"users":[{"id":1},{"email":"x@example.com"}]})"), DecodeError);
    EXPECT_EQ(decode<AccountDeletionStatus>("{}").requested_at, std::nullopt);
}

TEST(Admin, AccountDeletionResult) {
    struct Case {
        const char* json;
        bool reads;
        bool confirmed;
    };
    const Case cases[] = {
        {R"({"ok":true,"deleted":true,"deleted_at":1797390000000})", true, true},
        // The account is gone even when the server leaves the time out.
        {R"({"ok":true,"deleted":true})", true, true},
        {R"({"ok":true,"deleted":false,"deleted_at":0})", true, false},
        {R"({"ok":false,"deleted":true})", true, false},
        {R"({"ok":true})", false, false},
        {R"({"ok":true,"deleted":null})", false, false},
        {R"({"ok":true,"deleted":"yes"})", false, false},
    };
    for (const auto& c : cases) {
        try {
            auto result = decode<AccountDeletionResult>(c.json);
            EXPECT_TRUE(c.reads) << c.json;
            EXPECT_EQ(result.confirmed(), c.confirmed) << c.json;
        } catch (const DecodeError&) {
            EXPECT_FALSE(c.reads) << c.json;
        }
    }
    EXPECT_EQ(encode(decode<AccountDeletionResult>(R"({"deleted":true,"ok":true})")), R"({"ok":true,"deleted":true})");
}

TEST(Admin, UsageReport) {
    auto empty = decode<ApiUsage>("{}");
    EXPECT_EQ(encode(empty), "{}");
    // The record keeps what it was sent and derives nothing.
    auto partial = decode<ApiUsage>(R"({"partial":true,"rates":{"data":2}})");
    EXPECT_EQ(encode(partial), R"({"rates":{"data":2.0},"partial":true})");
    for (const char* json : {
             R"({"users":[{"email":"x@example.com"}]})", R"({"streaming":{"cars":[{"vin":null}]}})",
             R"({"total":{"calls":1.5}})", R"({"projected":{"usd":"1.20"}})",
             R"({"ai":{"rows":{"who":"u1"}}})",  // unlike the settings, a bad `ai` fails the report
         }) {
        EXPECT_THROW(decode<ApiUsage>(json), DecodeError) << json;
    }
}

}  // namespace
}  // namespace qv
