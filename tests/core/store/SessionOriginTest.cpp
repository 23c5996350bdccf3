// A session cookie goes only to the origin that issued it. A sign-in to a new
// server while the config folder is full keeps the new server's cookie in the
// keyring while the disk keeps the old address: after a restart the old
// server must not receive that cookie, and the sign-in page offers the new
// server. On a real keyring on a private bus, the two runs in two processes.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "core/model/Account.h"
#include "core/net/API.h"
#include "core/net/SessionCalls.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "core/url/ServerAddress.h"
#include "core/url/Url.h"
#include "support/DevServerProcess.h"
#include "support/FaultyFiles.h"
#include "support/PrivateKeyring.h"
#include "support/TestHome.h"

namespace qv {
namespace {

constexpr const char* kOldServer = "QUORVEL_TEST_OLD_SERVER";
constexpr const char* kNewServer = "QUORVEL_TEST_NEW_SERVER";
constexpr const char* kStoreHome = "QUORVEL_TEST_STORE_HOME";
constexpr const char* kEmail = "QUORVEL_TEST_EMAIL";
constexpr const char* kPassword = "QUORVEL_TEST_PASSWORD";

std::string fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string originOf(const char* variable) { return ServerAddress::parse(fromEnvironment(variable))->origin(); }

// A run of the client: the store on the keyring and the shared home.
void startRun() {
    const std::filesystem::path home = fromEnvironment(kStoreHome);
    Store::configure({home / "config", home / "cache", test::PrivateKeyring::store(), std::string("com.quorvel")});
}

void signIn(const char* server) {
    ASSERT_TRUE(
        login(API::main(), *Url::parse(fromEnvironment(server)), fromEnvironment(kEmail), fromEnvironment(kPassword)));
}

TEST(SessionOrigin, AfterARestartTheCookieOfAnotherServerIsNeverSentAndThatServerIsOffered) {
    test::PrivateKeyring keyring;
    if (!keyring.skipReason().empty()) GTEST_SKIP() << keyring.skipReason();
    test::DevServer oldServer;
    test::DevServer newServer;
    const std::map<std::string, std::string> environment{{kOldServer, oldServer.url()},
                                                         {kNewServer, newServer.url()},
                                                         {kStoreHome, keyring.folder().string()},
                                                         {kEmail, oldServer.email()},
                                                         {kPassword, oldServer.password()}};

    const auto first = keyring.run("SessionOriginRun.DISABLED_SignInToAnotherServerOnAFullDisk", environment);
    ASSERT_TRUE(first.finished) << first.output;
    if (first.keyringSilent) GTEST_SKIP() << "gnome-keyring-daemon did not answer on the private bus";
    ASSERT_TRUE(first.passed) << first.output;

    oldServer.clearRequests();
    const auto restart = keyring.run("SessionOriginRun.DISABLED_Restart", environment);
    ASSERT_TRUE(restart.passed) << restart.output;
    const Json requests = oldServer.requests();
    ASSERT_FALSE(requests.empty()) << "the restarted run asked the old server";
    for (const auto& request : requests)
        EXPECT_FALSE(request["headers"].contains("Cookie")) << "a cookie went to the old server: " << dumpJson(request);
}

// The first run: signed in to the old server, then to the new one while the
// disk is full; the keyring takes the new cookie, the file keeps the old address.
TEST(SessionOriginRun, DISABLED_SignInToAnotherServerOnAFullDisk) {
    if (!test::PrivateKeyring::onPrivateKeyring()) GTEST_SKIP() << "runs only on a private keyring";
    startRun();
    signIn(kOldServer);
    ASSERT_TRUE(Store::isSignedIn());

    test::FaultyFiles disk;
    disk.fail(test::FaultyFiles::Call::write, ENOSPC);
    signIn(kNewServer);
    EXPECT_TRUE(Store::isSignedIn()) << "this run goes on with the new server";
    EXPECT_EQ(Store::server()->origin(), originOf(kNewServer));
    EXPECT_TRUE(Store::shared().hasUnsavedChanges()) << "the disk was to refuse the new address";
}

TEST(SessionOriginRun, DISABLED_Restart) {
    if (!test::PrivateKeyring::onPrivateKeyring()) GTEST_SKIP() << "runs only on a private keyring";
    startRun();
    ASSERT_EQ(Store::server()->origin(), originOf(kOldServer)) << "the disk kept the old address";
    EXPECT_FALSE(Store::isSignedIn());
    EXPECT_EQ(Store::sessionCookie(), std::nullopt);
    EXPECT_EQ(Store::sessionOriginElsewhere(), originOf(kNewServer)) << "the server the session belongs to";
    EXPECT_FALSE(API::makeRequest("/api/auth", "GET").header("Cookie"));
    fetchAuthState(API::main());  // the old server's log shows what it received

    // Signing in to the offered server again makes it the one in force.
    signIn(kNewServer);
    EXPECT_TRUE(Store::isSignedIn());
    EXPECT_EQ(Store::sessionOriginElsewhere(), std::nullopt);
}

}  // namespace
}  // namespace qv
