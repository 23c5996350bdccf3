#include <gtest/gtest.h>

#include "core/net/SetCookie.h"

namespace qv {
namespace {

constexpr long long kNow = 1'800'000'000;  // 2027-01-15

std::vector<ResponseCookie> parse(std::vector<std::string> values,
                                  const char* url = "https://car.example.com/api/login") {
    HeaderFields fields{{"Content-Type", "application/json"}};
    for (auto& value : values) fields.push_back({"Set-Cookie", std::move(value)});
    return parseSetCookies(fields, *Url::parse(url), kNow);
}

TEST(SetCookie, ReadsEveryFieldInOrder) {
    auto cookies = parse({"ts_session=abc; Path=/; HttpOnly; Secure; SameSite=Lax", "ts_back=xyz", "other=1"});
    ASSERT_EQ(cookies.size(), 3u);
    EXPECT_EQ(cookies[0], (ResponseCookie{"ts_session", "abc", false}));
    EXPECT_EQ(cookies[1], (ResponseCookie{"ts_back", "xyz", false}));
    EXPECT_EQ(cookies[2].name, "other");
    // Field names are not case-sensitive.
    EXPECT_EQ(parseSetCookies({{"set-cookie", "ts_session=a"}}, *Url::parse("http://h/"), kNow).size(), 1u);
}

TEST(SetCookie, ExpiryAndDomain) {
    struct Case {
        const char* field;
        bool kept;
        bool expired;
    };
    const Case cases[] = {
        {"ts_session=v; Max-Age=3600", true, false},
        {"ts_session=v; Max-Age=0", true, true},
        {"ts_session=v; Max-Age=-1", true, true},
        {"ts_session=v; max-age=abc", true, false},  // a malformed attribute is ignored
        {"ts_session=v; Expires=Thu, 01 Jan 1970 00:00:00 GMT", true, true},
        {"ts_session=v; Expires=Fri, 01 Jan 2100 00:00:00 GMT", true, false},
        {"ts_session=v; Expires=not a date", true, false},
        // Max-Age wins over Expires.
        {"ts_session=v; Expires=Thu, 01 Jan 1970 00:00:00 GMT; Max-Age=60", true, false},
        {"ts_session=v; Domain=car.example.com", true, false},
        {"ts_session=v; Domain=.example.com", true, false},
        {"ts_session=v; Domain=EXAMPLE.com", true, false},
        {"ts_session=v; Domain=other.example.com", false, false},
        {"ts_session=v; Domain=ample.com", false, false},
        {"ts_session=v; Domain=", true, false},
        {"no-equals-sign", false, false},
        {"=v", false, false},
    };
    for (const auto& c : cases) {
        auto cookies = parse({c.field});
        ASSERT_EQ(cookies.size(), c.kept ? 1u : 0u) << c.field;
        if (c.kept) {
            EXPECT_EQ(cookies[0].expired, c.expired) << c.field;
        }
    }
}

TEST(SetCookie, EmptyValueAndIpHosts) {
    auto cleared = parse({"ts_session=; Path=/"});
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0].value, "");
    // An IP address only matches itself.
    EXPECT_EQ(parse({"a=1; Domain=0.0.1"}, "http://127.0.0.1:8080/").size(), 0u);
    EXPECT_EQ(parse({"a=1; Domain=127.0.0.1"}, "http://127.0.0.1:8080/").size(), 1u);
}

}  // namespace
}  // namespace qv
