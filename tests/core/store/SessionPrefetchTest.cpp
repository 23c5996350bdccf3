// The session is read from the keyring on a worker while the program starts:
// the start never waits for the keyring's round trips by itself, asks the
// same question later and gets the answer read then, and nothing touches a
// secret while that read is under way.

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/store/Preferences.h"
#include "core/store/Store.h"
#include "support/TestHome.h"

namespace qv {
namespace session_prefetch_test {

constexpr const char* kServer = "https://cars.example.org";

// A keyring that answers only once the test lets it, and says who asked.
class GatedSecrets : public SecretStore {
public:
    std::optional<std::string> read(const SecretAttributes& query) override {
        pass();
        return kept_.read(query);
    }
    std::vector<StoredSecret> find(const SecretAttributes& query) override {
        pass();
        return kept_.find(query);
    }
    bool write(const SecretAttributes& query, const std::string& secret) override {
        pass();
        return kept_.write(query, secret);
    }
    bool remove(const SecretAttributes& query) override {
        pass();
        return kept_.remove(query);
    }
    bool persistent() const override { return persistent_; }

    void setPersistent(bool persistent) { persistent_ = persistent; }
    // A keyring that answers but stores nothing (locked, no default collection).
    void refuseWrites(bool refuse) { kept_.setRefuseWrites(refuse); }
    void close() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    int calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    int callsFrom(std::thread::id thread) {
        std::lock_guard lock(mutex_);
        return int(std::count(callers_.begin(), callers_.end(), thread));
    }

private:
    void pass() {
        std::unique_lock lock(mutex_);
        ++calls_;
        callers_.push_back(std::this_thread::get_id());
        changed_.wait(lock, [this] { return open_; });
    }

    MemorySecretStore kept_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = true;
    bool persistent_ = true;
    int calls_ = 0;
    std::vector<std::thread::id> callers_;
};

class SessionPrefetchTest : public ::testing::Test {
protected:
    // A new run of the program on the same home and keyring: nothing cached.
    void restart() {
        Store::configure({home.root() / "config", home.root() / "cache", secrets, std::string("com.quorvel")});
    }

    test::TestHome home;
    std::shared_ptr<GatedSecrets> secrets = std::make_shared<GatedSecrets>();
};

TEST_F(SessionPrefetchTest, TheStartGetsTheSessionReadOnTheWorkerWithoutAskingTheKeyringAgain) {
    struct Case {
        const char* name;
        bool signedIn;
        bool persistent;  // false: no keyring answered, the session lives in memory
    };
    const Case cases[] = {
        {"signed in", true, true},
        {"signed out", false, true},
        {"no keyring", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        secrets = std::make_shared<GatedSecrets>();
        secrets->setPersistent(c.persistent);
        restart();
        Store::setServerURL(kServer);
        if (c.signedIn) Store::writeSessionCookie("s1");
        restart();
        const int before = secrets->calls();
        const int askedHere = secrets->callsFrom(std::this_thread::get_id());

        secrets->close();
        Store::preload();  // returns while the keyring has not answered
        secrets->open();

        EXPECT_EQ(Store::isSignedIn(), c.signedIn);
        EXPECT_EQ(Store::sessionCookie(), c.signedIn ? std::optional<std::string>("s1") : std::nullopt);
        EXPECT_EQ(Store::secretsPersistent(), c.persistent);
        EXPECT_GT(secrets->calls(), before);
        EXPECT_EQ(secrets->callsFrom(std::this_thread::get_id()), askedHere) << "the start asked the keyring itself";
    }
}

TEST_F(SessionPrefetchTest, ASignOutRightAfterTheStartIsNotUndoneByTheReadUnderWay) {
    restart();
    Store::setServerURL(kServer);
    Store::writeSessionCookie("s1");
    restart();

    secrets->close();
    Store::preload();
    std::thread release([this] {
        // Let the sign-out below reach its wait before the read can answer.
        std::this_thread::yield();
        secrets->open();
    });
    Store::resetForSignOut();
    release.join();

    EXPECT_FALSE(Store::isSignedIn());
    restart();
    EXPECT_FALSE(Store::isSignedIn());
}

TEST_F(SessionPrefetchTest, ASignInAfterTheReadIsTheSessionInForce) {
    restart();
    Store::setServerURL(kServer);
    restart();
    Store::preload();
    EXPECT_FALSE(Store::isSignedIn());

    Store::writeSessionCookie("s2");
    Store::bumpSessionGeneration();
    EXPECT_EQ(Store::sessionCookie(), "s2");
    restart();
    Store::preload();
    EXPECT_EQ(Store::sessionCookie(), "s2");
}

// The application makes its first frame before it reads the keyring: until
// then, whether the member is signed in is what the last run noted, and the
// keyring is not asked. Once read, the keyring has the last word and the note
// follows it.
TEST_F(SessionPrefetchTest, ARunThatReadsTheKeyringLaterAnswersFromTheNoteUntilItHasRead) {
    struct Case {
        const char* name;
        bool persistent;   // a keyring that outlives the process
        bool keyringLost;  // the session did not outlive the first run
        bool noteWritten;  // false: an earlier version signed in, and noted nothing
        bool beforeRead;   // signed in, before the keyring is read
        bool afterRead;
    };
    const Case cases[] = {
        {"kept", true, false, true, true, true},
        {"kept, then lost by the keyring", true, true, true, true, false},
        {"only the process kept it", false, true, true, false, false},
        {"signed in by an earlier version", true, false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        secrets = std::make_shared<GatedSecrets>();
        secrets->setPersistent(c.persistent);
        restart();
        Store::setServerURL(kServer);
        // As a sign-in keeps the cookie the server set.
        Store::writeSessionCookie("s1");
        Store::cacheCookie(Store::kSessionCookie, "s1");
        if (!c.noteWritten) prefs::remove(prefs::sessionKept);
        if (c.keyringLost) {
            secrets = std::make_shared<GatedSecrets>();
            secrets->setPersistent(c.persistent);
        }
        restart();

        const int before = secrets->calls();
        if (c.noteWritten) secrets->close();  // asked now, the keyring would hold the test up
        Store::preload(Store::SessionRead::later);
        EXPECT_EQ(Store::isSignedIn(), c.beforeRead);
        EXPECT_EQ(Store::sessionKey().has_value(), c.beforeRead);
        if (c.noteWritten) {
            EXPECT_EQ(secrets->calls(), before) << "the keyring was asked before its read";
        }
        secrets->open();

        Store::readSessionAhead();
        Store::sessionCookie();  // waits for that read
        EXPECT_FALSE(Store::sessionFromNote());
        EXPECT_EQ(Store::isSignedIn(), c.afterRead);
        EXPECT_EQ(prefs::get(prefs::sessionKept), c.afterRead && c.persistent) << "the note for the next run";
    }
}

// A keyring that answers but refuses the session: this run is signed in from
// memory, the session is never noted as kept, and the next run starts signed
// out instead of finding a kept session gone. Once the keyring takes it, it is.
TEST_F(SessionPrefetchTest, ASessionTheKeyringRefusedIsNeverNotedAsKept) {
    secrets->refuseWrites(true);
    restart();
    Store::setServerURL(kServer);
    Store::writeSessionCookie("s1");
    Store::cacheCookie(Store::kSessionCookie, "s1");
    EXPECT_TRUE(Store::isSignedIn());
    EXPECT_TRUE(Store::secretsPersistent());
    EXPECT_FALSE(Store::sessionRemembered());
    EXPECT_FALSE(prefs::get(prefs::sessionKept));

    restart();
    Store::preload(Store::SessionRead::later);
    EXPECT_FALSE(Store::isSignedIn()) << "before the keyring is read";
    Store::readSessionAhead();
    Store::sessionCookie();
    EXPECT_FALSE(Store::isSignedIn());

    secrets->refuseWrites(false);
    Store::writeSessionCookie("s2");
    Store::bumpSessionGeneration();
    Store::cacheCookie(Store::kSessionCookie, "s2");
    EXPECT_TRUE(Store::sessionRemembered());
    EXPECT_TRUE(prefs::get(prefs::sessionKept));
}

TEST_F(SessionPrefetchTest, ASignOutLeavesANoteThatTheNextRunIsSignedOut) {
    restart();
    Store::setServerURL(kServer);
    Store::writeSessionCookie("s1");
    Store::cacheCookie(Store::kSessionCookie, "s1");
    Store::resetForSignOut();
    restart();

    secrets->close();
    const int before = secrets->calls();
    Store::preload(Store::SessionRead::later);
    EXPECT_FALSE(Store::isSignedIn());
    EXPECT_EQ(secrets->calls(), before);
    secrets->open();
}

}  // namespace session_prefetch_test
}  // namespace qv
