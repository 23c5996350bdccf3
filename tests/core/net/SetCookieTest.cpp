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

TEST(SetCookie, TwoDigitYearsAndOtherDateForms) {
    struct Case {
        const char* expires;
        bool expired;
    };
    const Case cases[] = {
        // 70 to 99 are the 1900s, 0 to 69 the 2000s.
        {"Thu, 01-Jan-70 00:00:01 GMT", true},
        {"Fri, 31-Dec-99 23:59:59 GMT", true},
        {"Sat, 01-Jan-00 00:00:00 GMT", true},
        {"Fri, 15-Jan-27 09:00:00 GMT", false},  // 2027, an hour after kNow
        {"Thu, 31-Dec-69 23:59:59 GMT", false},  // 2069
        {"Sun, 06 Nov 1994 08:49:37 GMT", true},
        {"Sunday, 06-Nov-94 08:49:37 GMT", true},
        {"Sun Nov  6 08:49:37 1994", true},
        {"Wed, 01 Jan 2070 00:00:00 GMT", false},
        // Not a date: the attribute is ignored and the cookie lives.
        {"Thu, 01 Jan 1600 00:00:00 GMT", false},
        {"Thu, 32 Jan 1999 00:00:00 GMT", false},
        {"Thu, 01 Jan 1999 24:00:00 GMT", false},
        {"01 Jan 1999", false},
        {"tomorrow", false},
    };
    for (const auto& c : cases) {
        auto cookies = parse({std::string("ts_session=v; Expires=") + c.expires});
        ASSERT_EQ(cookies.size(), 1u) << c.expires;
        EXPECT_EQ(cookies[0].expired, c.expired) << c.expires;
    }
}

TEST(SetCookie, ControlCharactersAndOversizedCookiesAreRefusedWhole) {
    using namespace std::string_literals;
    const std::string refused[] = {
        "ts_session=a\x01b",
        "ts_session=a\rb",
        "ts_session=a\nb",
        "ts_session=a\x7f"s
        "b",
        "ts_session=a\0b"s,
        "ts_session=a\x1f"s
        "b",
        "ts\x08session=a",
        "ts_session=" + std::string(4087, 'v'),
    };
    for (const auto& field : refused) EXPECT_TRUE(parse({field}).empty()) << field.size();
    // A tab inside is allowed, as is a cookie of exactly 4096 octets.
    EXPECT_EQ(parse({"ts_session=a\tb"})[0].value, "a\tb");
    EXPECT_EQ(parse({"ts_session=" + std::string(4086, 'v')}).size(), 1u);
}

TEST(SetCookie, AnAttributeValueOver1024OctetsIsIgnored) {
    std::string longDomain(1020, 'a');
    longDomain += ".example.com";
    const std::string longZeros(1025, '0');
    struct Case {
        std::string field;
        bool kept;
        bool expired;
    };
    const Case cases[] = {
        // An ignored Domain leaves a host-only cookie.
        {"ts_session=v; Domain=" + longDomain, true, false},
        {"ts_session=v; Max-Age=" + longZeros, true, false},
        {"ts_session=v; Max-Age=" + longZeros + "; Max-Age=0", true, true},
        {"ts_session=v; Expires=Thu, 01 Jan 1970 00:00:00 GMT" + std::string(1000, ' ') + "x", true, false},
        // 1024 octets exactly still counts.
        {"ts_session=v; Max-Age=" + std::string(1024, '0'), true, true},
    };
    for (const auto& c : cases) {
        auto cookies = parse({c.field});
        ASSERT_EQ(cookies.size(), c.kept ? 1u : 0u) << c.field.substr(0, 40);
        if (c.kept) {
            EXPECT_EQ(cookies[0].expired, c.expired) << c.field.substr(0, 40);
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
