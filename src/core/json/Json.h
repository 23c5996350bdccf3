#pragma once
// The one JSON type of the project and its defensive parser.

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qv {

// Keeps the server's key order and the order in which records write theirs.
using Json = nlohmann::ordered_json;

// Outside input nests at most this deep; deeper input is an error, so that no
// reader can be driven into a stack overflow.
inline constexpr int kMaxJsonDepth = 256;

// A JSON text or value that does not read as the record a caller expects.
// `what()` names the place: "Vehicle.battery: expected a number, found a string".
class DecodeError : public std::runtime_error {
public:
    explicit DecodeError(std::string reason, std::string path = {})
        : std::runtime_error(path.empty() ? reason : path + ": " + reason),
          reason_(std::move(reason)),
          path_(std::move(path)) {}

    const std::string& reason() const { return reason_; }
    const std::string& path() const { return path_; }  // ".vehicles[2].battery"

    // The same error one level further out.
    DecodeError within(std::string_view segment) const { return DecodeError(reason_, std::string(segment) + path_); }

private:
    std::string reason_;
    std::string path_;
};

// Parses outside text: exactly one JSON text, nothing after it but white
// space. Throws DecodeError for invalid JSON, a number that no type holds
// (a whole number beyond 64 bits, a float beyond double) or nesting deeper
// than `maxDepth`.
Json parseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

// Compact text of a value ("{}" style, no spaces), as the server expects bodies.
std::string dumpJson(const Json& value);

// "a string", "a number", … for error messages.
std::string jsonTypeName(const Json& value);

}  // namespace qv
