#pragma once
// What the member reads when something fails: a sentence for people first,
// and the technical detail (the library's or the server's own words) as a
// second, quieter line. Server texts are shown as the server wrote them.

#include <exception>
#include <optional>
#include <string>

namespace qv::app {

struct ErrorText {
    std::string sentence;  // "The server stopped answering."
    std::string detail;    // "Operation timed out after 30001 milliseconds…"; may be empty

    bool operator==(const ErrorText&) const = default;
};

// Any failure as the member should read it; `fallback` stands in for an
// error that carries no text of its own.
ErrorText describeError(std::exception_ptr error, std::string fallback = "Something went wrong.");

// The sentence alone, for places that have room for one line.
std::string errorDescription(std::exception_ptr error, std::string fallback);
std::string describeFailure(std::exception_ptr error);

// The HTTP status of a server answer that refused without words of its own
// (no message, or an empty one), so that a caller can word it; absent for any
// other failure.
std::optional<int> unwordedRefusalStatus(std::exception_ptr error);

// Whether the failure is one where no answer came back from the server at all
// (nothing to reach, a dropped or timed-out connection): the window is then
// offline rather than refused.
bool isNoAnswer(std::exception_ptr error);

}  // namespace qv::app
