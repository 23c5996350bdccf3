#include <gtest/gtest.h>

#include "core/url/ServerAddress.h"

namespace qv {
namespace {

TEST(ServerAddress, ReadsTypedAddressesIntoOneOrigin) {
    struct Case {
        const char* text;
        const char* origin;
    };
    const Case cases[] = {
        {"https://cars.example.org", "https://cars.example.org"},
        {"https://cars.example.org/", "https://cars.example.org"},       // trailing slash
        {"https://cars.example.org/base/", "https://cars.example.org"},  // a path plays no part
        {"https://cars.example.org:443", "https://cars.example.org"},    // the default port
        {"http://cars.example.org:80/", "http://cars.example.org"},
        {"https://cars.example.org:80", "https://cars.example.org:80"},      // http's port on https is not default
        {"HTTPS://Cars.Example.ORG:8443", "https://cars.example.org:8443"},  // scheme and host case
        {"  http://127.0.0.1:8080  ", "http://127.0.0.1:8080"},              // pasted with spaces
        {"http://[::1]:9000/", "http://[::1]:9000"},
    };
    for (const auto& c : cases) {
        const auto parsed = ServerAddress::read(c.text);
        ASSERT_TRUE(parsed.address) << c.text << ": " << parsed.error;
        EXPECT_EQ(parsed.address->origin(), c.origin) << c.text;
        EXPECT_TRUE(parsed.error.empty()) << c.text;
    }
    // Stored texts keep their form; only the spaces go.
    EXPECT_EQ(ServerAddress::parse(" https://Cars.example.org:443/ ")->text(), "https://Cars.example.org:443/");
}

TEST(ServerAddress, RefusesWhatIsNoServerWithAReason) {
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"", "Enter the server's address."},
        {"   ", "Enter the server's address."},
        {"cars.example.org", "The server's address is not a web address (https://…)."},  // no scheme guessed
        {"https://exa mple.org", "The server's address is not a web address (https://…)."},
        {"ftp://cars.example.org", "The server's address must start with https:// or http://."},
        {"file:///etc/passwd", "The server's address must start with https:// or http://."},
        {"https://member:secret@cars.example.org", "The server's address must not hold a user name or password."},
        {"https://member@cars.example.org", "The server's address must not hold a user name or password."},
        {"https://" + std::string(5000, 'a') + ".org", "The server's address is too long."},
    };
    for (const auto& c : cases) {
        const auto parsed = ServerAddress::read(c.text);
        EXPECT_FALSE(parsed.address) << c.text;
        EXPECT_EQ(parsed.error, c.error) << c.text;
        EXPECT_FALSE(ServerAddress::parse(c.text)) << c.text;
    }
}

TEST(ServerAddress, SameOriginIgnoresDefaultPortCaseAndPath) {
    const auto plain = *ServerAddress::parse("https://cars.example.org");
    for (const char* same :
         {"https://cars.example.org:443/", "https://CARS.example.org/base", "https://cars.example.org"})
        EXPECT_TRUE(plain.sameOrigin(*ServerAddress::parse(same))) << same;
    for (const char* other :
         {"http://cars.example.org", "https://cars.example.org:8443", "https://www.cars.example.org"})
        EXPECT_FALSE(plain.sameOrigin(*ServerAddress::parse(other))) << other;
}

}  // namespace
}  // namespace qv
