#include <gtest/gtest.h>

#include "core/url/Url.h"

namespace qv {
namespace {

TEST(Url, ParsesOnlyAbsoluteAddresses) {
    auto url = Url::parse("HTTPS://Example.com:8443/base?x=1#top");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), "https");
    EXPECT_EQ(url->host(), "Example.com");
    EXPECT_EQ(url->port(), 8443);
    EXPECT_EQ(url->path(), "/base");
    EXPECT_EQ(url->query(), "x=1");
    EXPECT_EQ(url->fragment(), "top");

    for (const char* text : {"", "example.com", "/api/auth", "http://exa mple.com/", "http://", "not a url"})
        EXPECT_FALSE(Url::parse(text)) << text;
}

TEST(Url, ReadsTheNormalForm) {
    struct Case {
        const char* text;
        const char* normal;  // null: refused
    };
    const Case cases[] = {
        {"HTTPS://Example.com", "https://Example.com/"},  // the scheme in lower case, the host as written
        {"http://a/b/./c/../d", "http://a/b/d"},
        // Only literal dot segments go: an encoded one is data and stays one segment.
        {"http://a/api/%2E%2E", "http://a/api/%2E%2E"},
        {"http://a/x%2F..%2Fy", "http://a/x%2F..%2Fy"},
        {"http://a?x=1", "http://a/?x=1"},
        {"http://[::1]:9000", "http://[::1]:9000/"},
        {"https://user:pw@car.example/", "https://user:pw@car.example/"},
        {"file:///etc/passwd", "file:///etc/passwd"},
        {"quorvel://open/car?vin=1", "quorvel://open/car?vin=1"},
        {"http://a:65535/", "http://a:65535/"},
        {"http://a:65536/", nullptr},
        {"http://a:8x/", nullptr},
        {"example.com:8080", nullptr},  // reads as a scheme, with no host
        {"mailto:someone@example.com", nullptr},
        {"http:///path", nullptr},
        {"http://a/\\b", nullptr},
        {"https://b\u00FCcher.example/", nullptr},  // a host in Unicode is written in its xn-- form
    };
    for (const auto& c : cases) {
        auto url = Url::parse(c.text);
        if (!c.normal) {
            EXPECT_FALSE(url) << c.text;
            continue;
        }
        ASSERT_TRUE(url) << c.text;
        EXPECT_EQ(url->text(), c.normal) << c.text;
    }
    auto ipv6 = Url::parse("http://[::1]:9000/x");
    EXPECT_EQ(ipv6->host(), "[::1]");
    EXPECT_EQ(ipv6->effectivePort(), 9000);
    EXPECT_EQ(Url::parse("https://a/")->effectivePort(), 443);
    EXPECT_FALSE(Url::parse("quorvel://open/")->effectivePort());
    EXPECT_TRUE(Url::parse("https://user@a/")->hasUserInfo());
    EXPECT_FALSE(Url::parse("https://a/")->hasUserInfo());
}

TEST(Url, ResolvesReferencesAsRfc3986) {
    struct Case {
        const char* base;
        const char* reference;
        const char* expected;
    };
    const Case cases[] = {
        // An absolute path replaces the stored address's path; scheme, host and port stay.
        {"https://car.example:8443/base", "/api/app/summary", "https://car.example:8443/api/app/summary"},
        {"https://car.example/sub/", "/api/auth", "https://car.example/api/auth"},
        // A query written into the path arrives unchanged.
        {"https://car.example/sub/", "/api/app/events?limit=25", "https://car.example/api/app/events?limit=25"},
        {"http://a/b/c/d;p?q", "g", "http://a/b/c/g"},
        {"http://a/b/c/d;p?q", "../g", "http://a/b/g"},
        {"http://a/b/c/d;p?q", "?y", "http://a/b/c/d;p?y"},
        {"http://a/b/c/d;p?q", "#s", "http://a/b/c/d;p?q#s"},
        {"http://a/b/c/d;p?q", "//g/x", "http://g/x"},
        {"http://a/b/c/d;p?q", "https://other.example/demo", "https://other.example/demo"},
        {"http://a/b/c/d;p?q", "", "http://a/b/c/d;p?q"},
    };
    for (const auto& c : cases) {
        auto base = Url::parse(c.base);
        ASSERT_TRUE(base) << c.base;
        auto resolved = base->resolve(c.reference);
        ASSERT_TRUE(resolved) << c.base << " + " << c.reference;
        EXPECT_EQ(resolved->text(), c.expected) << c.base << " + " << c.reference;
    }
    for (const char* bad : {"/with space", "/tab\there", "/line\nbreak"})
        EXPECT_FALSE(Url::parse("https://car.example/")->resolve(bad)) << bad;
}

TEST(Url, OriginKeepsSchemeHostAndPortOnly) {
    EXPECT_EQ(Url::parse("https://user:pw@car.example:8443/tesla?x#y")->origin()->text(), "https://car.example:8443/");
    EXPECT_EQ(Url::parse("https://car.example/tesla")->origin()->text(), "https://car.example/");
    EXPECT_EQ(Url::parse("http://[::1]:9000/x")->origin()->text(), "http://[::1]:9000/");
}

TEST(Url, ComparesAsUrls) {
    auto same = [](const char* a, const char* b) { return *Url::parse(a) == *Url::parse(b); };
    EXPECT_TRUE(same("https://Car.Example/", "https://car.example"));
    EXPECT_TRUE(same("https://car.example:443/", "https://car.example/"));
    EXPECT_TRUE(same("HTTPS://car.example/a", "https://car.example/a"));
    EXPECT_FALSE(same("http://car.example/", "https://car.example/"));
    EXPECT_FALSE(same("https://car.example:8443/", "https://car.example/"));
    EXPECT_FALSE(same("https://car.example/a", "https://car.example/A"));
    EXPECT_FALSE(same("https://car.example/?q=1", "https://car.example/"));
}

TEST(Url, HostsRelated) {
    struct Case {
        const char* a;
        const char* b;
        bool related;
    };
    const Case cases[] = {
        {"https://example.com/", "https://EXAMPLE.com/x", true},
        {"https://demo.example.com/", "https://example.com/", true},
        {"https://example.com/", "https://demo.example.com/", true},
        {"https://a.example.com/", "https://b.example.com/", false},  // siblings are not related
        {"https://badexample.com/", "https://example.com/", false},   // a suffix is not a subdomain
        {"https://example.com.evil.net/", "https://example.com/", false},
        {"file:///etc/passwd", "file:///etc/passwd", false},  // no host
    };
    for (const auto& c : cases) {
        auto a = Url::parse(c.a);
        auto b = Url::parse(c.b);
        ASSERT_TRUE(a && b) << c.a << " " << c.b;
        EXPECT_EQ(hostsRelated(*a, *b), c.related) << c.a << " " << c.b;
    }
}

TEST(Url, PercentEncoding) {
    // Nothing that could end a segment or start a query or fragment survives.
    EXPECT_EQ(encodePathSegment("5YJ3/../admin?x#y"), "5YJ3%2F..%2Fadmin%3Fx%23y");
    EXPECT_EQ(encodePathSegment("a b%c"), "a%20b%25c");
    EXPECT_EQ(encodePathSegment("Az09-._~"), "Az09-._~");
    EXPECT_EQ(encodePathSegment("\xC3\xA9"), "%C3%A9");

    EXPECT_EQ(encodeQueryValue("Main St & 5th+Ave = home"), "Main%20St%20%26%205th%2BAve%20%3D%20home");
    EXPECT_EQ(encodeQueryValue("a/b?c:d@e!$'()*,;"), "a/b?c:d@e!$'()*,;");
    EXPECT_EQ(encodeQueryValue("#%\"<>\xE2\x82\xAC"), "%23%25%22%3C%3E%E2%82%AC");
    EXPECT_EQ(encodeQueryValue(""), "");

    // An encoded VIN stays one segment of the path it was put into.
    auto base = Url::parse("https://car.example/");
    auto url = base->resolve("/api/app/latest/" + encodePathSegment("ABC/../../admin?x=1"));
    ASSERT_TRUE(url);
    EXPECT_EQ(url->path(), "/api/app/latest/ABC%2F..%2F..%2Fadmin%3Fx%3D1");
    EXPECT_FALSE(url->query());
}

TEST(Url, Validation) {
    EXPECT_TRUE(isValidVin("5YJ3E1EA7KF317000"));
    EXPECT_TRUE(isValidVin("LRW3F7FS0PC000001"));
    for (const char* vin :
         {"", "5YJ3E1EA7KF31700", "5YJ3E1EA7KF3170000", "5yj3e1ea7kf317000", "5YJ3E1EA7KF31700I", "5YJ3E1EA7KF31700O",
          "5YJ3E1EA7KF31700Q", "5YJ3E1EA7KF/17000", "5YJ3E1EA7KF?17000", "5YJ3E1EA7KF 17000"})
        EXPECT_FALSE(isValidVin(vin)) << vin;

    EXPECT_TRUE(isValidCommandName("door_lock"));
    EXPECT_TRUE(isValidCommandName("set-temps"));
    EXPECT_TRUE(isValidCommandName(std::string(64, 'a')));
    for (const std::string& name : {std::string(), std::string(65, 'a'), std::string("door lock"), std::string("a/b"),
                                    std::string("a?b"), std::string("../x"), std::string("t\xC3\xBCr")})
        EXPECT_FALSE(isValidCommandName(name)) << name;
}

}  // namespace
}  // namespace qv
