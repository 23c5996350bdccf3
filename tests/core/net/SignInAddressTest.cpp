// Signing in goes to the address the member typed, whatever the disk does:
// with the preferences unwritable (a full disk, a read-only folder), the
// login, the sign-up and the demo still reach the typed server and never the
// one stored before; the failure to store the address is reported, and the
// address reaches the disk once it recovers.

#include <gtest/gtest.h>

#include <functional>
#include <mutex>

#include "core/model/Account.h"
#include "core/net/API.h"
#include "core/net/SessionCalls.h"
#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "support/DevServerProcess.h"
#include "support/FaultyFiles.h"
#include "support/TestHome.h"

namespace qv {
namespace {

using Call = test::FaultyFiles::Call;

int countOf(const test::DevServer& server, std::string_view path) {
    int count = 0;
    for (const auto& request : server.requests())
        if (request.value("path", "") == path) ++count;
    return count;
}

TEST(SignInAddress, TheTypedServerGetsTheSignInWhateverTheDisk) {
    struct Disk {
        const char* why;
        Call call;
        int error;
        const char* pathPart;
    };
    const Disk disks[] = {
        {"a full disk", Call::write, ENOSPC, ""},
        {"a read-only folder", Call::open, EROFS, ".tmp-"},
    };
    struct Entry {
        const char* how;
        const char* path;
        std::function<std::optional<User>(const Url&, const test::DevServer&)> signIn;
    };
    const Entry entries[] = {
        {"sign-in", "/api/login",
         [](const Url& url, const test::DevServer& server) {
             return login(API::main(), url, server.email(), server.password());
         }},
        {"sign-up", "/api/signup",
         [](const Url& url, const test::DevServer&) {
             return signUp(API::main(), url, "new@quorvel.test", "a long new password", "New member");
         }},
        {"demo", "/demo", [](const Url& url, const test::DevServer&) { return startDemoSession(API::main(), url); }},
    };
    test::DevServer stored;
    test::DevServer typed;
    for (const auto& disk : disks) {
        for (const auto& entry : entries) {
            const std::string why = std::string(entry.how) + " with " + disk.why;
            test::TestHome home;
            std::mutex reportsMutex;
            std::vector<WriteResult> reports;
            SharedDefaults::setWriteReporter([&](const std::filesystem::path&, const WriteResult& result) {
                std::lock_guard lock(reportsMutex);
                reports.push_back(result);
            });
            ASSERT_TRUE(login(API::main(), *Url::parse(stored.url()), stored.email(), stored.password())) << why;
            stored.clearRequests();
            typed.reset();

            test::FaultyFiles faults;
            faults.fail(disk.call, disk.error, -1, disk.pathPart);
            const auto user = entry.signIn(*Url::parse(typed.url()), typed);
            EXPECT_TRUE(user.has_value()) << why;
            EXPECT_EQ(countOf(typed, entry.path), 1) << why;
            EXPECT_EQ(countOf(stored, "/api/login") + countOf(stored, "/api/signup") + countOf(stored, "/demo"), 0)
                << why << ": the earlier server never sees it";

            // This run goes on with the typed server, signed in there.
            EXPECT_TRUE(Store::server()->sameOrigin(*ServerAddress::parse(typed.url()))) << why;
            EXPECT_TRUE(Store::isSignedIn()) << why;
            EXPECT_TRUE(fetchAuthState(API::main()).authed.value_or(false)) << why;
            EXPECT_EQ(countOf(stored, "/api/auth"), 0) << why;
            {
                std::lock_guard lock(reportsMutex);
                ASSERT_FALSE(reports.empty()) << why << ": the failure to store is reported";
                EXPECT_EQ(reports.front().error, disk.error) << why;
            }

            faults.heal();
            Store::shared().catchUp();
            EXPECT_EQ(Store::shared().string(prefs::serverURL.name), Store::server()->text()) << why;
            SharedDefaults::setWriteReporter({});
        }
    }
}

}  // namespace
}  // namespace qv
