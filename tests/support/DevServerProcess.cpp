#include "support/DevServerProcess.h"

#include <fcntl.h>
#include <httplib.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace qv::test {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(10);
constexpr auto kStopGrace = std::chrono::seconds(2);
constexpr std::string_view kReadyPrefix = "listening on http://127.0.0.1:";

// Reads the first line of the child's output, or fails after the time-out.
std::string readFirstLine(int fd) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) throw std::runtime_error("quorvel-devserver did not print its port in time");
        pollfd waiting{fd, POLLIN, 0};
        const int ready = poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        char c = 0;
        const auto got = read(fd, &c, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) throw std::runtime_error("quorvel-devserver ended before printing its port");
        if (c == '\n') return line;
        line.push_back(c);
    }
}

int portFrom(const std::string& line) {
    if (!line.starts_with(kReadyPrefix)) throw std::runtime_error("quorvel-devserver printed an unexpected first line");
    try {
        return std::stoi(line.substr(kReadyPrefix.size()));
    } catch (const std::exception&) {
        throw std::runtime_error("quorvel-devserver printed no port number");
    }
}

}  // namespace

DevServer::DevServer(std::vector<std::string> extraArguments) {
    std::vector<std::string> arguments = {QUORVEL_DEVSERVER, "--port", "0", "--email", email_, "--password", password_};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe for quorvel-devserver");
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) {
        close(output[0]);
        close(output[1]);
        throw std::runtime_error("cannot start quorvel-devserver");
    }
    if (pid_ == 0) {
        // Only async-signal-safe calls from here: the test process has threads.
        // A test that crashes must not leave its server running.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) _exit(127);
        dup2(output[1], STDOUT_FILENO);
        // Sockets of other tests' clients must not stay open in the server.
        close_range(3, ~0U, 0);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(output[1]);
    try {
        port_ = portFrom(readFirstLine(output[0]));
    } catch (...) {
        close(output[0]);
        stop();
        throw;
    }
    // The server prints nothing more; closing our end keeps no descriptor per test.
    close(output[0]);
}

DevServer::~DevServer() { stop(); }

int DevServer::stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kStopGrace;
    int status = 0;
    bool killed = false;
    pid_t reaped = 0;
    while ((reaped = waitpid(pid_, &status, WNOHANG)) == 0 || (reaped < 0 && errno == EINTR)) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            killed = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
    return !killed && reaped > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string DevServer::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

Json DevServer::control(const std::string& method, const std::string& path, const Json* body) const {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(std::chrono::seconds(5));
    client.set_read_timeout(std::chrono::seconds(5));
    const std::string text = body ? dumpJson(*body) : "{}";
    httplib::Result result = method == "GET"      ? client.Get(path)
                             : method == "DELETE" ? client.Delete(path)
                                                  : client.Post(path, text, "application/json");
    if (!result) throw std::runtime_error(method + " " + path + ": no answer from quorvel-devserver");
    if (result->status != 200)
        throw std::runtime_error(method + " " + path + ": HTTP " + std::to_string(result->status) + " " + result->body);
    return parseJson(result->body);
}

void DevServer::fault(const Json& spec) { control("POST", "/__control/fault", &spec); }
void DevServer::clearFaults() { control("DELETE", "/__control/fault", nullptr); }
void DevServer::releaseStalls() { control("POST", "/__control/release", nullptr); }

void DevServer::transferSwitches(const Json& switches) { control("POST", "/__control/transfer", &switches); }

void DevServer::writeSampleArchive(const std::filesystem::path& path, std::uint64_t bytes) const {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(std::chrono::seconds(5));
    client.set_read_timeout(std::chrono::seconds(30));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const auto result =
        client.Get("/__control/archive?bytes=" + std::to_string(bytes), [&](const char* data, std::size_t length) {
            out.write(data, std::streamsize(length));
            return bool(out);
        });
    if (!result || result->status != 200 || !out.flush())
        throw std::runtime_error("GET /__control/archive: no archive from quorvel-devserver");
}

Json DevServer::raiseAlert(const Json& fields) { return control("POST", "/__control/alert", &fields); }

void DevServer::rotate(std::string_view cookie) {
    const Json body{{"cookie", cookie}};
    control("POST", "/__control/rotate", &body);
}

Json DevServer::requests() const { return control("GET", "/__control/requests", nullptr); }
Json DevServer::requestsTo(std::string_view path) const {
    Json out = Json::array();
    for (const auto& entry : requests())
        if (entry["path"] == path) out.push_back(entry);
    return out;
}
void DevServer::clearRequests() { control("DELETE", "/__control/requests", nullptr); }
void DevServer::reset() { control("POST", "/__control/reset", nullptr); }

Json DevServer::tesla(const Json& fields) { return control("POST", "/__control/tesla", &fields); }

double DevServer::advanceClock(double ms) {
    const Json body{{"advance_ms", ms}};
    return control("POST", "/__control/clock", &body).at("now").get<double>();
}

}  // namespace qv::test
