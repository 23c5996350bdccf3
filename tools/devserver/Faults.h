#pragma once
// Failures that tests switch on for a path: an error status, a stall, a dropped
// connection, a malformed body, an expired session cookie, or an answer
// written byte for byte as a hostile server would (control characters in
// header fields, a body cut short, a compressed body cut after its header).

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/json/Json.h"

namespace qv::devserver {

enum class FaultMode { Status, Stall, Drop, Garbage, ExpiredCookie, Raw };

struct Fault {
    std::string path;    // exact, or a prefix when it ends in "*"
    std::string method;  // empty: any method
    FaultMode mode = FaultMode::Status;
    int status = 500;
    std::string body;  // for Status and Raw; empty: an error envelope naming the status
    // Extra header fields (Status, Raw), in order; Raw writes them byte for byte.
    std::vector<std::pair<std::string, std::string>> headers;
    // Raw only: the body goes out gzip-compressed; only the first `cut` bytes
    // of it are sent before the connection closes; `declareLength` off leaves
    // Content-Length out (the body then ends with the connection).
    bool gzip = false;
    std::optional<std::size_t> cut;
    bool declareLength = true;
    std::chrono::milliseconds stall{0};
    std::optional<int> remaining;  // absent: until cleared
    // Query parameters the request must carry with these values (one page of
    // a paged list, say); empty: any query.
    std::map<std::string, std::string> query;

    using QueryLookup = std::function<std::optional<std::string>(const std::string&)>;
    bool matches(const std::string& requestMethod, const std::string& requestPath, const QueryLookup& param = {}) const;
};

// Reads a fault as a test posts it; the error text says what is wrong with it.
std::variant<Fault, std::string> parseFault(const Json& spec);

class Faults {
public:
    void add(Fault fault);
    void clear();
    // The fault that applies to this request, counted as used. The newest
    // matching fault wins, so a test can override a broader one.
    std::optional<Fault> take(const std::string& method, const std::string& path, const Fault::QueryLookup& param = {});

private:
    std::mutex mutex_;
    std::vector<Fault> faults_;
};

}  // namespace qv::devserver
