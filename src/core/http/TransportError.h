#pragma once
// The failure of a transfer that got no HTTP answer, raised by the plain
// transport below the server client.

#include <stdexcept>
#include <string>

namespace qv {

// No HTTP answer: no connection, a time-out, a TLS failure, a refused
// redirect. `code` is libcurl's result code, `what()` its text.
class TransportError : public std::runtime_error {
public:
    TransportError(int code, const std::string& text) : std::runtime_error(text), code_(code) {}
    int code() const { return code_; }
    bool isTimeout() const;

private:
    int code_;
};

}  // namespace qv
