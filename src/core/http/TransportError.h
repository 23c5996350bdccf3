#pragma once
// The failure of a transfer that got no HTTP answer, raised by the plain
// transport below the server client.

#include <stdexcept>
#include <string>

namespace qv {

// No usable HTTP answer: no connection, a time-out, a TLS failure, a refused
// redirect, an answer cut off. `what()` is a sentence for people ("The server
// can't be reached."); `detail()` the technical text behind it (libcurl's
// own, or the transport's), for a details line or a log.
class TransportError : public std::runtime_error {
public:
    // The sentence that goes with libcurl's result code.
    TransportError(int code, std::string detail);
    TransportError(int code, const std::string& sentence, std::string detail);

    // A time-out: `sent` tells whether the connection stood and the request
    // went out before it, so that the server may still carry it out.
    static TransportError timedOut(bool sent, std::string detail);

    int code() const { return code_; }  // libcurl's result code
    const std::string& detail() const { return detail_; }
    bool isTimeout() const;
    // The request went out and no answer came before the time-out: whether
    // the server did what it asked is unknown.
    bool sentUnanswered() const { return sentUnanswered_; }

    static std::string sentenceFor(int code);

    // Sentences the transport picks where the code alone does not tell.
    static constexpr const char* kUnreachable = "The server can't be reached.";
    static constexpr const char* kStoppedAnswering = "The server stopped answering.";
    static constexpr const char* kNotSecure = "The connection isn't secure.";
    static constexpr const char* kCutOff = "The server's answer was cut off.";
    static constexpr const char* kUndecodable = "The server's answer couldn't be decoded.";

private:
    int code_;
    std::string detail_;
    bool sentUnanswered_ = false;
};

}  // namespace qv
