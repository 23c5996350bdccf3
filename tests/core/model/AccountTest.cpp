#include <gtest/gtest.h>

#include <functional>

#include "core/model/Account.h"
#include "core/model/OnDemandReader.h"

namespace qv {
namespace {

TEST(Account, EmptyObjectsReadWithEveryFieldAbsentAndWriteBackEmpty) {
    EXPECT_EQ(encode(decode<AuthState>("{}")), "{}");
    EXPECT_EQ(encode(decode<User>("{}")), "{}");
    EXPECT_EQ(encode(decode<Summary>("{}")), "{}");
    EXPECT_EQ(encode(decode<TeslaState>("{}")), "{}");
    EXPECT_EQ(encode(decode<TeslaState::Calls>("{}")), "{}");
}

TEST(Account, SignedInCheckKeepsUnsentFlagsAbsent) {
    auto auth = decode<AuthState>(R"({"authed":true,"user":{"id":7}})");
    EXPECT_EQ(auth.authed, true);
    EXPECT_EQ(auth.required, std::nullopt);  // not false: the server did not say
    EXPECT_EQ(auth.signup_allowed, std::nullopt);
    EXPECT_EQ(auth.needsSetup, std::nullopt);
    User seven;
    seven.id = 7;
    EXPECT_EQ(auth.user, seven);
}

TEST(Account, TypeMismatchesFailTheWholeAnswer) {
    struct Case {
        std::function<void()> read;
        const char* message;
    };
    const Case cases[] = {
        {[] { decode<AuthState>(R"({"authed":"yes"})"); }, "AuthState.authed: expected a boolean, found a string"},
        {[] { decode<AuthState>(R"({"user":{"id":"7"}})"); },
         "AuthState.user.id: expected a whole number, found a string"},
        {[] { decode<Summary>(R"({"vehicles":[{"vin":"A"},{"name":"no vin"}]})"); },
         "Summary.vehicles[1].vin: required key is missing"},
        // The set-up state must list its cars, even as an empty list.
        {[] { decode<Summary>(R"({"tesla_setup":{"state":"key","can_connect":true,"connected_accounts":1}})"); },
         "Summary.tesla_setup.cars: required key is missing"},
        {[] { decode<Summary>(R"({"settings":{"notify_cars":{"V1":true,"V2":1}}})"); },
         "Summary.settings.notify_cars.V2: expected a boolean, found a number"},
        {[] { decode<Summary>(R"({"tesla":{"calls":{"today":1.5}}})"); },
         "Summary.tesla.calls.today: expected a whole number, found 1.5"},
    };
    for (const auto& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << "read: " << c.message;
        } catch (const DecodeError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(Account, TeslaSetupWritesItsRequiredKeysOnly) {
    auto setup = decode<TeslaSetup>(
        R"({"key_url":null,"cars":[],"connected_accounts":0,"can_connect":false,"state":"discover"})");
    EXPECT_EQ(encode(setup), R"({"state":"discover","can_connect":false,"connected_accounts":0,"cars":[]})");
}

TEST(Account, VirtualKeyDomain) {
    const std::string setup = R"("tesla_setup":{"state":"key","can_connect":true,"connected_accounts":1,"cars":[],)";
    struct Case {
        std::string summary;
        std::optional<std::string> serverURL;
        std::string expected;
    };
    const Case cases[] = {
        // The pairing link wins over the registered domain and the server address.
        {"{" + setup + R"("key_url":"https://tesla.com/_ak/cars.example.com"},"tesla":{"domain":"other.example.com"}})",
         "https://my.example.org", "cars.example.com"},
        {"{" + setup + R"("key_url":"https://tesla.com/_ak/cars.example.com/?x=1"}})", std::nullopt,
         "cars.example.com"},
        // A link that is no URL, or has no path, falls through to the domain.
        {"{" + setup + R"("key_url":"not a link"},"tesla":{"domain":"other.example.com"}})", std::nullopt,
         "other.example.com"},
        {"{" + setup + R"("key_url":"https://tesla.com"},"tesla":{"domain":"other.example.com"}})", std::nullopt,
         "other.example.com"},
        {R"({"tesla":{"domain":""}})", "https://Quorvel.Example.NET:8443/app", "quorvel.example.net"},
        {R"({"tesla":{"domain":""}})", std::nullopt, "connect.quorvel.app"},
        {R"({})", "no url", "connect.quorvel.app"},
        {R"({})", "https://user@[::1]:8443/", "[::1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.summary);
        EXPECT_EQ(decode<Summary>(c.summary).virtualKeyDomain(c.serverURL), c.expected);
    }
}

}  // namespace
}  // namespace qv
