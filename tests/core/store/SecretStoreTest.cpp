#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/store/SecretStore.h"
#include "support/PrivateKeyring.h"
#include "support/ScopedEnv.h"

namespace {

namespace test = qv::test;
using qv::MemorySecretStore;
using qv::SecretAttributes;

const SecretAttributes kGrouped = {{"service", "com.quorvel.session"}, {"account", "ts_session"}, {"group", "team"}};
const SecretAttributes kUngrouped = {{"service", "com.quorvel.session"}, {"account", "ts_session"}};

// ---- memory store ----------------------------------------------------------

TEST(MemorySecretStore, QueryMatchesItemsCarryingEveryQueriedAttribute) {
    MemorySecretStore store;
    ASSERT_TRUE(store.write(kGrouped, "grouped"));
    struct Case {
        const char* why;
        SecretAttributes query;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"same attributes", kGrouped, "grouped"},
        {"fewer attributes find the item with more", kUngrouped, "grouped"},
        {"service alone", {{"service", "com.quorvel.session"}}, "grouped"},
        {"other group", {{"service", "com.quorvel.session"}, {"account", "ts_session"}, {"group", "x"}}, std::nullopt},
        {"other account", {{"service", "com.quorvel.session"}, {"account", "ts_back"}}, std::nullopt},
        {"attribute the item lacks",
         {{"service", "com.quorvel.session"}, {"account", "ts_session"}, {"group", "team"}, {"extra", "1"}},
         std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(store.read(c.query), c.expected) << c.why;
}

TEST(MemorySecretStore, WriteReplacesOnlyTheItemWithExactlyThoseAttributes) {
    MemorySecretStore store;
    ASSERT_TRUE(store.write(kGrouped, "first"));
    ASSERT_TRUE(store.write(kGrouped, "second"));
    ASSERT_TRUE(store.write(kUngrouped, "plain"));
    EXPECT_EQ(store.read(kGrouped), "second");

    // Removing the grouped item leaves the plain one: the two were separate,
    // and the grouped one was replaced rather than duplicated.
    ASSERT_TRUE(store.remove(kGrouped));
    EXPECT_EQ(store.read(kGrouped), std::nullopt);
    EXPECT_EQ(store.read(kUngrouped), "plain");
}

TEST(MemorySecretStore, RemoveTakesEveryMatchingItem) {
    MemorySecretStore store;
    store.write(kGrouped, "a");
    store.write(kUngrouped, "b");
    store.write({{"service", "com.quorvel.session"}, {"account", "ts_back"}}, "c");
    EXPECT_TRUE(store.remove(kUngrouped));
    EXPECT_EQ(store.read(kUngrouped), std::nullopt);
    EXPECT_EQ(store.read({{"service", "com.quorvel.session"}, {"account", "ts_back"}}), "c");
    EXPECT_TRUE(store.remove(kUngrouped)) << "nothing left to remove is not a refusal";
}

TEST(MemorySecretStore, RefusedWritesChangeNothing) {
    MemorySecretStore store;
    store.write(kUngrouped, "kept");
    store.setRefuseWrites(true);
    EXPECT_FALSE(store.write(kUngrouped, "new"));
    EXPECT_FALSE(store.write(kGrouped, "new"));
    EXPECT_EQ(store.read(kUngrouped), "kept");
    EXPECT_EQ(store.read(kGrouped), std::nullopt);
    store.setRefuseWrites(false);
    EXPECT_TRUE(store.write(kUngrouped, "new"));
    EXPECT_EQ(store.read(kUngrouped), "new");
    EXPECT_FALSE(store.persistent());
}

// ---- helpers for the Secret Service tests ------------------------------------

using test::ScopedEnv;

struct TempDir {
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-keyring-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDir() {
        std::error_code error;
        if (!path.empty()) std::filesystem::remove_all(path, error);
    }
    std::filesystem::path path;
};

// ---- Secret Service: nothing answering ----------------------------------------

// A listening socket that never accepts: a bus that hangs during the handshake.
class SilentSocket {
public:
    explicit SilentSocket(const std::filesystem::path& path) {
        fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd_, 4) != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~SilentSocket() {
        if (fd_ >= 0) close(fd_);
    }
    SilentSocket(const SilentSocket&) = delete;
    SilentSocket& operator=(const SilentSocket&) = delete;
    bool ok() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

TEST(SecretServiceStore, NoBusMeansNoStoreAndNoWait) {
    TempDir temp;
    ASSERT_FALSE(temp.path.empty());
    const auto silentPath = temp.path / "silent";
    SilentSocket silent(silentPath);
    ASSERT_TRUE(silent.ok());
    const std::string missingAddress = "unix:path=" + (temp.path / "missing").string();
    const std::string silentAddress = "unix:path=" + silentPath.string();

    struct Case {
        const char* why;
        const char* busAddress;  // null: unset
        std::string runtimeDir;
    };
    const Case cases[] = {
        {"no address and no bus socket in the runtime folder", nullptr, temp.path.string()},
        {"an address where nothing listens", missingAddress.c_str(), temp.path.string()},
        {"a socket that never answers the handshake", silentAddress.c_str(), temp.path.string()},
    };
    for (const Case& c : cases) {
        ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", c.busAddress);
        ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtimeDir.c_str());
        // Guards against a hang, not a speed goal: the probe has its own deadline.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(qv::makeSecretServiceStore(), nullptr) << c.why;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.why;
    }
}

// ---- Secret Service: a real keyring on a private bus --------------------------

TEST(SecretServiceStore, RoundTripOnPrivateKeyring) {
    test::PrivateKeyring keyring;
    if (!keyring.skipReason().empty()) GTEST_SKIP() << keyring.skipReason();
    const auto run = keyring.run("SecretServiceKeyringChild.DISABLED_RoundTrip");
    ASSERT_TRUE(run.finished) << "the keyring round trip hung:\n" << run.output;
    if (run.keyringSilent) GTEST_SKIP() << "gnome-keyring-daemon did not answer on the private bus";
    EXPECT_TRUE(run.passed) << "the round trip failed or did not run:\n" << run.output;
}

// Run only by the test above, in a child process on the private bus.
TEST(SecretServiceKeyringChild, DISABLED_RoundTrip) {
    if (!test::PrivateKeyring::onPrivateKeyring()) GTEST_SKIP() << "runs only on a private keyring";
    const auto store = test::PrivateKeyring::store();
    EXPECT_TRUE(store->persistent());

    const SecretAttributes back = {{"service", "com.quorvel.session"}, {"account", "ts_back"}};
    const std::string value = "sess=abc; café ✓";
    ASSERT_TRUE(store->write(kGrouped, value));
    EXPECT_EQ(store->read(kGrouped), value);
    EXPECT_EQ(store->read(kUngrouped), value) << "a query without the group finds the grouped item";
    EXPECT_EQ(store->read(back), std::nullopt);

    // Writing the same attributes again replaces the item; an ungrouped item
    // is a separate one and outlives the removal of the grouped one.
    ASSERT_TRUE(store->write(kGrouped, "second"));
    ASSERT_TRUE(store->write(kUngrouped, "plain"));
    EXPECT_EQ(store->read(kGrouped), "second");
    ASSERT_TRUE(store->remove(kGrouped));
    EXPECT_EQ(store->read(kGrouped), std::nullopt);
    EXPECT_EQ(store->read(kUngrouped), "plain");

    ASSERT_TRUE(store->remove(kUngrouped));
    EXPECT_EQ(store->read(kUngrouped), std::nullopt);
    EXPECT_TRUE(store->remove(kUngrouped)) << "removing nothing is not a refusal";

    // An item keeps every attribute it was stored with, the origin included,
    // and a query without it finds it.
    auto withOrigin = kGrouped;
    withOrigin["origin"] = "https://cars.example.org";
    ASSERT_TRUE(store->write(withOrigin, "tagged"));
    const auto found = store->find(kUngrouped);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].attributes, withOrigin);
    EXPECT_EQ(found[0].secret, "tagged");
}

}  // namespace
