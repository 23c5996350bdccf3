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

extern char** environ;

namespace {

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

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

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

std::optional<std::string> findProgram(const std::string& name) {
    const char* pathVariable = std::getenv("PATH");
    std::string rest = pathVariable ? pathVariable : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= rest.size()) {
        const size_t end = rest.find(':', start);
        const std::string dir = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const auto candidate = std::filesystem::path(dir.empty() ? "." : dir) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return std::nullopt;
}

// The parent's environment with some variables replaced.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& overrides) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (!overrides.contains(name)) result.push_back(text);
    }
    for (const auto& [name, value] : overrides) result.push_back(name + "=" + value);
    return result;
}

// A child process that is killed and reaped when it goes out of scope.
class Child {
public:
    // stdinData: written to the child's stdin, which is then closed.
    // stdoutPipe: the read end of the child's stdout is kept in `stdoutFd`.
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
          const std::optional<std::string>& stdinData, bool stdoutPipe, const std::filesystem::path& log) {
        int in[2] = {-1, -1};
        int out[2] = {-1, -1};
        if (stdinData && pipe2(in, O_CLOEXEC) != 0) return;
        if (stdoutPipe && pipe2(out, O_CLOEXEC) != 0) return;
        const int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (stdinData) {
            posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        } else {
            posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        }
        posix_spawn_file_actions_adddup2(&actions, stdoutPipe ? out[1] : logFd, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, logFd, STDERR_FILENO);

        std::vector<char*> args;
        for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        std::vector<char*> envp;
        for (const auto& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        if (logFd >= 0) close(logFd);

        if (stdinData) {
            close(in[0]);
            if (pid_ > 0 && !stdinData->empty()) {
                [[maybe_unused]] const auto written = ::write(in[1], stdinData->data(), stdinData->size());
            }
            close(in[1]);
        }
        if (stdoutPipe) {
            close(out[1]);
            stdoutFd = out[0];
        }
    }
    ~Child() {
        if (stdoutFd >= 0) close(stdoutFd);
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGTERM);
            if (!waitFor(std::chrono::seconds(2))) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }

    // True when the child ended within the limit; its status is then in `status`.
    bool waitFor(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!exited_) {
            const pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                exited_ = true;
                break;
            }
            if (done < 0 || std::chrono::steady_clock::now() >= end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // The first line the child writes to stdout, within the limit.
    std::optional<std::string> readLine(std::chrono::milliseconds limit) {
        std::string line;
        const auto end = std::chrono::steady_clock::now() + limit;
        while (true) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd ready{stdoutFd, POLLIN, 0};
            if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
            char c = 0;
            if (::read(stdoutFd, &c, 1) != 1) return std::nullopt;
            if (c == '\n') return line;
            line += c;
        }
    }

    int stdoutFd = -1;
    int status = 0;

private:
    pid_t pid_ = -1;
    bool exited_ = false;
};

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr int kKeyringDidNotAnswer = 77;
constexpr const char* kChildMarker = "QUORVEL_PRIVATE_KEYRING_BUS";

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

// libsecret keeps one connection per process and GLib ends a process whose
// session bus closes, so the keyring is used from a child process: this test
// starts a private bus and keyring, then runs the round trip below in a fresh
// copy of the test binary pointed at them.
TEST(SecretServiceStore, RoundTripOnPrivateKeyring) {
    const auto dbusDaemon = findProgram("dbus-daemon");
    const auto keyringDaemon = findProgram("gnome-keyring-daemon");
    if (!dbusDaemon || !keyringDaemon) GTEST_SKIP() << "dbus-daemon or gnome-keyring-daemon is not installed";

    TempDir temp;
    ASSERT_FALSE(temp.path.empty());
    const auto runtime = temp.path / "run";
    const auto home = temp.path / "home";
    for (const auto& dir : {runtime, home, home / ".local/share", home / ".config", home / ".cache"}) {
        std::filesystem::create_directories(dir);
    }
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const auto log = temp.path / "daemons.log";

    // No service folders: nothing on this bus is started by activation.
    const auto config = temp.path / "bus.conf";
    std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig><type>session</type>\n"
                             "<listen>unix:path="
                          << (temp.path / "bus").string()
                          << "</listen><auth>EXTERNAL</auth>\n"
                             "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                             "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>\n"
                             "</busconfig>\n";

    const std::map<std::string, std::string> isolated = {
        {"HOME", home.string()},
        {"XDG_RUNTIME_DIR", runtime.string()},
        {"XDG_DATA_HOME", (home / ".local/share").string()},
        {"XDG_CONFIG_HOME", (home / ".config").string()},
        {"XDG_CACHE_HOME", (home / ".cache").string()},
    };
    auto daemonEnv = isolated;
    daemonEnv["DBUS_SESSION_BUS_ADDRESS"] = "disabled:";
    Child bus({*dbusDaemon, "--config-file=" + config.string(), "--nofork", "--print-address=1"},
              environmentWith(daemonEnv), std::nullopt, true, log);
    const auto address = bus.started() ? bus.readLine(std::chrono::seconds(3)) : std::nullopt;
    if (!address || address->empty()) GTEST_SKIP() << "the private D-Bus session did not start: " << readFile(log);

    // --unlock creates the login keyring with the password read from stdin; an
    // empty one leaves no unlocked default collection, so a throwaway one is
    // used for this throwaway keyring.
    daemonEnv["DBUS_SESSION_BUS_ADDRESS"] = *address;
    Child keyring({*keyringDaemon, "--foreground", "--components=secrets", "--unlock"}, environmentWith(daemonEnv),
                  std::string("quorvel-test-keyring"), false, log);
    if (!keyring.started()) GTEST_SKIP() << "gnome-keyring-daemon did not start";
    // The bus name is taken before the login keyring exists; a write in
    // between would find no default collection.
    const auto loginKeyring = home / ".local/share/keyrings/login.keyring";
    const auto keyringEnd = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    while (!std::filesystem::exists(loginKeyring) && std::chrono::steady_clock::now() < keyringEnd) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!std::filesystem::exists(loginKeyring)) {
        GTEST_SKIP() << "gnome-keyring-daemon made no login keyring: " << readFile(log);
    }

    auto childEnv = daemonEnv;
    childEnv[kChildMarker] = *address;
    const auto childLog = temp.path / "child.log";
    Child test({"/proc/self/exe", "--gtest_filter=SecretServiceKeyringChild.DISABLED_RoundTrip",
                "--gtest_also_run_disabled_tests"},
               environmentWith(childEnv), std::nullopt, false, childLog);
    ASSERT_TRUE(test.started());
    ASSERT_TRUE(test.waitFor(std::chrono::seconds(15))) << "the keyring round trip hung:\n" << readFile(childLog);
    ASSERT_TRUE(WIFEXITED(test.status)) << readFile(childLog);
    if (WEXITSTATUS(test.status) == kKeyringDidNotAnswer) {
        GTEST_SKIP() << "gnome-keyring-daemon did not answer on the private bus: " << readFile(log);
    }
    const std::string output = readFile(childLog);
    EXPECT_EQ(WEXITSTATUS(test.status), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << "the round trip did not run:\n" << output;
}

// Run only by the test above, in a child process on the private bus; it refuses
// to run anywhere else, so that it never touches a real keyring.
TEST(SecretServiceKeyringChild, DISABLED_RoundTrip) {
    const char* marker = std::getenv(kChildMarker);
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!marker || !bus || std::string(marker) != bus) GTEST_SKIP() << "runs only on a private keyring";

    std::unique_ptr<qv::SecretStore> store;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    while (!(store = qv::makeSecretServiceStore()) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!store) {
        std::fflush(nullptr);
        std::_Exit(kKeyringDidNotAnswer);
    }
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
}

}  // namespace
