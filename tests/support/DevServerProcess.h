#pragma once
// A private quorvel-devserver for one test: started on a free loopback port,
// driven through its control switches, stopped when the object goes.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/Json.h"

namespace qv::test {

class DevServer {
public:
    // Starts the server and waits for its port; throws std::runtime_error when
    // it does not come up. `extraArguments` go on its command line.
    // The server is told to end when the thread that made it ends (so that a
    // crashed test leaves none behind): make it on a thread that outlives it.
    explicit DevServer(std::vector<std::string> extraArguments = {});
    ~DevServer();

    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    std::string url() const;  // "http://127.0.0.1:<port>"
    int port() const { return port_; }
    const std::string& email() const { return email_; }
    const std::string& password() const { return password_; }

    // The control switches; each throws std::runtime_error when the server refuses.
    void fault(const Json& spec);
    void clearFaults();
    // Ends every stall now: the stalled requests answer as usual.
    void releaseStalls();
    void rotate(std::string_view cookie);          // "ts_session" or "ts_back"
    Json requests() const;                         // every request so far, oldest first
    Json requestsTo(std::string_view path) const;  // those of one path
    void clearRequests();
    void reset();
    // The import and export switches: failing steps, polls per stage, sizes.
    void transferSwitches(const Json& switches);
    // Writes another program's export to `path`: a real zip of `bytes` bytes
    // (at least its smallest), which the server's import previews.
    void writeSampleArchive(const std::filesystem::path& path, std::uint64_t bytes) const;
    // The car maker's side: set-up fields for the car list ("state", "cars",
    // "key_url", …; null removes one) and "keys_pair"; answers the set-up state.
    Json tesla(const Json& fields);
    // A new alert, stamped now ("vin", "name", "severity", "detail" may be
    // given); answers it as the event feed lists it.
    Json raiseAlert(const Json& fields = Json::object());
    // Moves the server's clock on by `ms`, so that the sample drive's readings
    // are dated that much later; answers the server's time now (ms since 1970).
    double advanceClock(double ms);

    // Asks the server to end and reaps it: its exit code, or -1 when it had to
    // be killed. The destructor does this when no test did.
    int stop();

private:
    Json control(const std::string& method, const std::string& path, const Json* body) const;

    std::string email_ = "driver@quorvel.test";
    std::string password_ = "quorvel-demo";
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace qv::test
