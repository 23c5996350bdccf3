#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "core/cache/ResponseCache.h"
#include "core/net/API.h"
#include "core/store/AppearanceSetting.h"
#include "core/store/CacheFiles.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "support/FaultyFiles.h"
#include "support/TestHome.h"

namespace qv {
namespace {

constexpr const char* kServer = "https://cars.example.org";

// The cookie cache's clock, moved by the tests.
std::chrono::steady_clock::time_point fakeNow;
std::chrono::steady_clock::time_point readFakeNow() { return fakeNow; }

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        fakeNow = std::chrono::steady_clock::now();
        Store::setSteadyClockForTesting(&readFakeNow);
    }
    void TearDown() override { Store::setSteadyClockForTesting(nullptr); }

    void signIn(const std::string& cookie = "s1") {
        Store::setServerURL(kServer);
        Store::writeSessionCookie(cookie);
        Store::cacheCookie(Store::kSessionCookie, cookie);
    }

    test::TestHome home;
};

TEST_F(StoreTest, SessionKeyNamesServerAndGeneration) {
    EXPECT_FALSE(Store::isSignedIn());
    EXPECT_EQ(Store::sessionKey(), std::nullopt);
    signIn();
    EXPECT_TRUE(Store::isSignedIn());
    EXPECT_EQ(Store::sessionKey(), std::string(kServer) + "|1");  // setting the address counted once
}

TEST_F(StoreTest, ServerAddressChangesTheGenerationOnlyWhenItChanges) {
    struct Step {
        std::optional<std::string> address;
        std::int64_t generation;
    };
    const Step steps[] = {
        {kServer, 1},
        {kServer, 1},                         // the same address
        {std::string(kServer) + "/sub/", 2},  // same origin, other address
        {std::nullopt, 3},
        {std::nullopt, 3},
        {"ftp://cars.example.org", 3},  // not an address the client speaks to: absent
        {"cars.example.org", 3},
    };
    for (const auto& step : steps) {
        Store::setServerURL(step.address);
        EXPECT_EQ(Store::sessionGeneration(), step.generation) << step.address.value_or("(none)");
    }
    EXPECT_EQ(Store::serverURL(), std::nullopt);
}

TEST_F(StoreTest, AnotherOriginDropsBothCookies) {
    signIn("s1");
    Store::setBackCookie("b1");
    Store::setServerURL(std::string(kServer) + "/base");  // same origin: the session stays
    EXPECT_EQ(Store::sessionCookie(), "s1");
    EXPECT_EQ(Store::backCookie(), "b1");
    Store::setServerURL("https://other.example.org");
    EXPECT_EQ(Store::sessionCookie(), std::nullopt);
    EXPECT_EQ(Store::backCookie(), std::nullopt);
    EXPECT_EQ(Store::keychainRead(Store::kSessionCookie), std::nullopt);
    EXPECT_EQ(Store::keychainRead(Store::kBackCookie), std::nullopt);
}

// The disk refused the address of a sign-in to another server: the keyring
// holds that server's cookie, the file the old address. Whatever pairs them
// later, the cookie goes only to its own origin.
TEST_F(StoreTest, ACookieIsUsedOnlyForTheOriginThatIssuedIt) {
    const std::string other = "https://other.example.org";
    signIn("old-session");
    {
        test::FaultyFiles disk;
        disk.fail(test::FaultyFiles::Call::write, ENOSPC);
        Store::setServerURL(other);
        Store::writeSessionCookie("other-session");
        EXPECT_EQ(Store::loadSessionCookie(), "other-session") << "this run talks to the other server";
    }
    // A restart: the same disk and keyring, read afresh.
    Store::configure({home.root() / "config", home.root() / "cache", home.secretStore(), std::nullopt});
    EXPECT_EQ(Store::serverURL(), kServer) << "the disk kept the old address";
    EXPECT_FALSE(Store::isSignedIn());
    EXPECT_EQ(Store::sessionCookie(), std::nullopt);
    EXPECT_EQ(Store::loadSessionCookie(), std::nullopt);
    EXPECT_EQ(Store::sessionOriginElsewhere(), other);
    EXPECT_FALSE(API::makeRequest("/api/auth", "GET").header("Cookie"));
}

// Items of earlier versions carry no origin: they belong to the stored server
// and are stored again with its origin; a refused keyring keeps the origin in
// memory as well.
TEST_F(StoreTest, AnItemWithoutAnOriginBelongsToTheStoredServer) {
    Store::setServerURL(kServer);
    const SecretAttributes plain{{"service", "com.quorvel.session"}, {"account", "ts_session"}};
    home.secrets().write(plain, "earlier");
    EXPECT_EQ(Store::loadSessionCookie(), "earlier");
    const auto items = home.secrets().find(plain);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].attributes.at("origin"), "https://cars.example.org");

    home.secrets().setRefuseWrites(true);
    Store::writeSessionCookie("in-memory");
    EXPECT_EQ(Store::loadSessionCookie(), "in-memory");
    // Another process stored another address: the value kept in memory is not its.
    Store::shared().set("serverURL", "https://elsewhere.example.org");
    EXPECT_EQ(Store::loadSessionCookie(), std::nullopt);
}

TEST_F(StoreTest, CookieCacheLivesSixtySecondsAndOneGeneration) {
    signIn("s1");
    home.secrets().remove({});  // the store changes behind the cache's back
    fakeNow += std::chrono::seconds(59);
    EXPECT_EQ(Store::sessionCookie(), "s1");
    fakeNow += std::chrono::seconds(1);
    EXPECT_EQ(Store::sessionCookie(), std::nullopt);

    // A known absence is a hit too, until the generation changes.
    Store::keychainWrite(Store::kSessionCookie, "s2");
    EXPECT_FALSE(Store::isSignedIn());
    Store::bumpSessionGeneration();
    EXPECT_EQ(Store::sessionCookie(), "s2");
}

TEST_F(StoreTest, GroupedQueryComesFirstAndUngroupedItemIsStillFound) {
    home.secrets().write({{"service", "com.quorvel.session"}, {"account", "ts_session"}}, "plain");
    EXPECT_EQ(Store::loadSessionCookie(), "plain");
    Store::writeSessionCookie("grouped");
    EXPECT_EQ(
        home.secrets().read({{"service", "com.quorvel.session"}, {"account", "ts_session"}, {"group", "com.quorvel"}}),
        "grouped");
    EXPECT_EQ(Store::loadSessionCookie(), "grouped");
}

TEST(StoreGroup, UnexpandedBuildVariableIsNoGroup) {
    for (const char* group : {"", "$(TeamID).com.quorvel"}) {
        test::TestHome home{std::string(group)};
        auto queries = Store::keychainQueries("ts_session");
        ASSERT_EQ(queries.size(), 1u) << group;
        EXPECT_FALSE(queries[0].contains("group"));
    }
}

TEST_F(StoreTest, LegacyClearTextCookieMovesIntoTheSecretStore) {
    Store::shared().set("sessionCookie", "legacy");
    EXPECT_EQ(Store::loadSessionCookie(), "legacy");
    EXPECT_FALSE(Store::shared().contains("sessionCookie"));
    EXPECT_EQ(Store::keychainRead(Store::kSessionCookie), "legacy");
}

// An earlier version left a clear-text copy beside the keyring's: the first
// read of the cookie removes it from the file, whichever copy is newer.
TEST_F(StoreTest, AClearTextCopyGoesWhenTheKeyringHoldsTheCookie) {
    struct Case {
        const char* name;
        const char* legacyKey;
        std::string_view cookie;
        std::function<std::optional<std::string>()> read;
    };
    const Case cases[] = {
        {"the session", "sessionCookie", Store::kSessionCookie, [] { return Store::loadSessionCookie(); }},
        {"the back cookie", "backCookie", Store::kBackCookie, [] { return Store::backCookie(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store::setServerURL(kServer);
        ASSERT_TRUE(Store::keychainWrite(c.cookie, "in-the-keyring"));
        ASSERT_TRUE(Store::shared().set(c.legacyKey, "older-clear-text"));
        // A start: the same disk and keyring, read afresh.
        Store::configure({home.root() / "config", home.root() / "cache", home.secretStore(), std::nullopt});
        EXPECT_EQ(c.read(), "in-the-keyring");
        EXPECT_FALSE(Store::shared().contains(c.legacyKey));
        std::ifstream in(Store::shared().file());
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().find("older-clear-text"), std::string::npos) << text.str();
    }
}

TEST_F(StoreTest, RefusedSecretStaysInMemoryAndNeverInClearText) {
    home.secrets().setRefuseWrites(true);
    Store::shared().set("sessionCookie", "older");
    Store::writeSessionCookie("secret-value");
    EXPECT_EQ(Store::loadSessionCookie(), "secret-value");
    EXPECT_FALSE(Store::shared().contains("sessionCookie"));
    std::ifstream in(Store::shared().file());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find("secret-value"), std::string::npos);
}

TEST_F(StoreTest, ReplaceOnlyWhenTheRequestCarriedTheStoredCookie) {
    signIn("s1");
    auto generation = Store::sessionGeneration();
    EXPECT_FALSE(Store::replaceSessionCookieIfCurrent("s3", "other"));
    EXPECT_EQ(Store::sessionCookie(), "s1");
    EXPECT_TRUE(Store::replaceSessionCookieIfCurrent("s2", "s1"));
    EXPECT_EQ(Store::sessionCookie(), "s2");
    EXPECT_EQ(Store::sessionGeneration(), generation);               // a rotation is the same session
    EXPECT_FALSE(Store::replaceSessionCookieIfCurrent("s9", "s1"));  // a second rotation of s1 comes too late
    EXPECT_TRUE(Store::replaceSessionCookieIfCurrent(std::nullopt, "s2"));
    EXPECT_EQ(Store::sessionCookie(), std::nullopt);
    EXPECT_EQ(Store::sessionGeneration(), generation + 1);
}

TEST_F(StoreTest, BackCookieChangesTheGeneration) {
    signIn();
    auto generation = Store::sessionGeneration();
    Store::setBackCookie("b");
    EXPECT_EQ(Store::backCookie(), "b");
    Store::setBackCookie("");
    EXPECT_EQ(Store::backCookie(), std::nullopt);
    EXPECT_EQ(Store::sessionGeneration(), generation + 2);
}

TEST_F(StoreTest, PurgeRemovesOnlyCacheFilesOfTheGivenCars) {
    for (const char* key : {"latest.VIN1", "battery.VIN1", "widget.reading.VIN1", "widget.snap.VIN1", "latest.VIN2"})
        ASSERT_TRUE(cachefiles::write(key, "x"));
    prefs::set(prefs::selectedVIN, "VIN1");
    Store::setBatteryFetchedAt("VIN1", 1700000000);
    Store::purgeCacheKeys({"VIN1"});
    for (const char* key : {"latest.VIN1", "battery.VIN1", "widget.reading.VIN1", "widget.snap.VIN1"})
        EXPECT_FALSE(cachefiles::read(key)) << key;
    EXPECT_EQ(cachefiles::read("latest.VIN2"), "x");
    EXPECT_EQ(prefs::get(prefs::selectedVIN), "VIN1");
    EXPECT_EQ(Store::batteryFetchedAt("VIN1"), 1700000000);
}

TEST_F(StoreTest, BatteryFetchedAtIgnoresZeroAndNegative) {
    EXPECT_EQ(Store::batteryFetchedAt("V"), std::nullopt);
    Store::setBatteryFetchedAt("V", -5);
    EXPECT_EQ(Store::batteryFetchedAt("V"), std::nullopt);
    Store::setBatteryFetchedAt("V", 1700000000);
    EXPECT_EQ(Store::batteryFetchedAt("V"), 1700000000);
}

TEST_F(StoreTest, SignOutResetClearsEveryMemberTraceButTheAddress) {
    signIn("s1");
    Store::setBackCookie("b1");
    auto& suite = Store::shared();
    cachefiles::write("summary", "{}");
    cachefiles::write("widget.snap.x", "{}");
    suite.set("selectedVIN", "V");
    suite.set("recentPushedEventIds", Json::array({1, 2}));
    suite.set("demoUnits", Json{{"units_temp", "F"}});
    suite.set("pendingDestination", "Main Street 1");
    suite.set("isDemo", true);
    ResponseCache::store("k", std::any(Json(1)), [](const std::any& v) { return std::any_cast<Json>(v); });
    auto generation = Store::sessionGeneration();

    Store::resetForSignOut();

    EXPECT_FALSE(Store::isSignedIn());
    EXPECT_EQ(Store::sessionGeneration(), generation + 2);
    EXPECT_EQ(Store::serverURL(), kServer);
    EXPECT_FALSE(cachefiles::read("summary"));
    EXPECT_FALSE(cachefiles::read("widget.snap.x"));
    EXPECT_FALSE(suite.contains("selectedVIN"));
    EXPECT_FALSE(suite.contains("recentPushedEventIds"));
    EXPECT_FALSE(suite.contains("pendingDestination"));
    EXPECT_FALSE(suite.boolean("isDemo"));
    EXPECT_EQ(suite.string("notifyChannel"), "push");
    EXPECT_EQ(suite.value("notifyDisabledRules"), Json::array({"automationRan"}));
    EXPECT_EQ(suite.string("credentialSource"), "wrist");
    EXPECT_EQ(suite.value("demoUnits"), (Json{{"units_temp", "F"}}));  // kept on purpose
    EXPECT_EQ(Store::keychainRead(Store::kSessionCookie), std::nullopt);
    EXPECT_EQ(Store::keychainRead(Store::kBackCookie), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_empty(ResponseCache::folder()));

    Store::resetForSignOut();  // harmless to repeat
    EXPECT_EQ(Store::sessionGeneration(), generation + 4);
}

TEST_F(StoreTest, AppearanceReadsSharedThenStandardAndDefaultsToSpace) {
    EXPECT_EQ(appearance::value(), "space");
    Store::standard().set("appearance", "dark");
    EXPECT_EQ(appearance::value(), "dark");
    Store::shared().set("appearance", "Dark");  // present, so the standard suite is not consulted
    EXPECT_EQ(appearance::value(), "space");
    EXPECT_TRUE(appearance::setValue("art"));
    EXPECT_FALSE(appearance::setValue("art"));
    EXPECT_EQ(Store::standard().string("appearance"), "art");
    EXPECT_TRUE(appearance::setValue("neon"));
    EXPECT_EQ(appearance::value(), "space");
}

}  // namespace
}  // namespace qv
