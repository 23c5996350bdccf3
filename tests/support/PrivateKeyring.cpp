#include "support/PrivateKeyring.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

extern char** environ;

namespace qv::test {
namespace keyring_support {

constexpr int kKeyringDidNotAnswer = 77;
constexpr const char* kChildMarker = "QUORVEL_PRIVATE_KEYRING_BUS";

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

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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

}  // namespace keyring_support

using namespace keyring_support;

struct PrivateKeyring::Daemons {
    std::unique_ptr<Child> bus;
    std::unique_ptr<Child> keyring;
};

PrivateKeyring::PrivateKeyring() : daemons_(std::make_unique<Daemons>()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-keyring-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        skipReason_ = "no temporary folder";
        return;
    }
    const std::filesystem::path temp = pattern;
    folder_ = temp / "files";
    const auto dbusDaemon = findProgram("dbus-daemon");
    const auto keyringDaemon = findProgram("gnome-keyring-daemon");
    if (!dbusDaemon || !keyringDaemon) {
        skipReason_ = "dbus-daemon or gnome-keyring-daemon is not installed";
        return;
    }
    const auto runtime = temp / "run";
    const auto home = temp / "home";
    for (const auto& dir : {runtime, home, home / ".local/share", home / ".config", home / ".cache", folder_}) {
        std::filesystem::create_directories(dir);
    }
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    const auto log = temp / "daemons.log";

    // No service folders: nothing on this bus is started by activation.
    const auto config = temp / "bus.conf";
    std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                             "<busconfig><type>session</type>\n"
                             "<listen>unix:path="
                          << (temp / "bus").string()
                          << "</listen><auth>EXTERNAL</auth>\n"
                             "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                             "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>\n"
                             "</busconfig>\n";

    environment_ = {
        {"HOME", home.string()},
        {"XDG_RUNTIME_DIR", runtime.string()},
        {"XDG_DATA_HOME", (home / ".local/share").string()},
        {"XDG_CONFIG_HOME", (home / ".config").string()},
        {"XDG_CACHE_HOME", (home / ".cache").string()},
        {"DBUS_SESSION_BUS_ADDRESS", "disabled:"},
    };
    daemons_->bus = std::make_unique<Child>(
        std::vector<std::string>{*dbusDaemon, "--config-file=" + config.string(), "--nofork", "--print-address=1"},
        environmentWith(environment_), std::nullopt, true, log);
    const auto address = daemons_->bus->started() ? daemons_->bus->readLine(std::chrono::seconds(3)) : std::nullopt;
    if (!address || address->empty()) {
        skipReason_ = "the private D-Bus session did not start: " + readFile(log);
        return;
    }

    // --unlock creates the login keyring with the password read from stdin; an
    // empty one leaves no unlocked default collection, so a throwaway one is
    // used for this throwaway keyring.
    environment_["DBUS_SESSION_BUS_ADDRESS"] = *address;
    daemons_->keyring = std::make_unique<Child>(
        std::vector<std::string>{*keyringDaemon, "--foreground", "--components=secrets", "--unlock"},
        environmentWith(environment_), std::string("quorvel-test-keyring"), false, log);
    if (!daemons_->keyring->started()) {
        skipReason_ = "gnome-keyring-daemon did not start";
        return;
    }
    // The bus name is taken before the login keyring exists; a write in
    // between would find no default collection.
    const auto loginKeyring = home / ".local/share/keyrings/login.keyring";
    const auto keyringEnd = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    while (!std::filesystem::exists(loginKeyring) && std::chrono::steady_clock::now() < keyringEnd) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!std::filesystem::exists(loginKeyring)) {
        skipReason_ = "gnome-keyring-daemon made no login keyring: " + readFile(log);
        return;
    }
    environment_[kChildMarker] = *address;
}

PrivateKeyring::~PrivateKeyring() {
    daemons_.reset();  // the daemons end before their folders go
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_.parent_path(), ignored);
    }
}

PrivateKeyring::Run PrivateKeyring::run(const std::string& test, const std::map<std::string, std::string>& environment,
                                        std::chrono::seconds limit) {
    Run result;
    auto childEnv = environment_;
    for (const auto& [name, value] : environment) childEnv[name] = value;
    static int runs = 0;
    const auto childLog = folder_.parent_path() / ("child-" + std::to_string(++runs) + ".log");
    // The child runs its one test whole: a shard of the parent's run would
    // hand it none.
    auto childEnvironment = environmentWith(childEnv);
    std::erase_if(childEnvironment, [](const std::string& entry) {
        return entry.starts_with("GTEST_SHARD_INDEX=") || entry.starts_with("GTEST_TOTAL_SHARDS=");
    });
    Child child({"/proc/self/exe", "--gtest_filter=" + test, "--gtest_also_run_disabled_tests"}, childEnvironment,
                std::nullopt, false, childLog);
    if (!child.started()) return result;
    result.finished = child.waitFor(limit);
    result.output = readFile(childLog);
    if (!result.finished || !WIFEXITED(child.status)) return result;
    result.exitCode = WEXITSTATUS(child.status);
    result.keyringSilent = result.exitCode == kKeyringDidNotAnswer;
    result.passed = result.exitCode == 0 && result.output.find("[  PASSED  ] 1 test") != std::string::npos;
    return result;
}

bool PrivateKeyring::onPrivateKeyring() {
    const char* marker = std::getenv(kChildMarker);
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return marker && bus && std::string(marker) == bus;
}

std::shared_ptr<SecretStore> PrivateKeyring::store() {
    std::unique_ptr<SecretStore> store;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    while (!(store = makeSecretServiceStore()) && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!store) {
        std::fflush(nullptr);
        std::_Exit(kKeyringDidNotAnswer);
    }
    return store;
}

}  // namespace qv::test
