#pragma once
// Absolute URLs on uriparser (RFC 3986), reference resolution, and
// the encoders and validators for data that goes into a path or a query.

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// An absolute URL (it has a scheme). Immutable; its text is the parser's
// normal form (lower-case scheme, "/" for an empty http path).
class Url {
public:
    // Absent when the text is not an absolute URL.
    static std::optional<Url> parse(std::string_view text);

    // Resolves a reference (absolute, "//host…", "/path", "?query", "#frag"
    // or a relative path) against this URL; absent when the result is invalid.
    std::optional<Url> resolve(std::string_view reference) const;

    const std::string& text() const { return text_; }
    const std::string& scheme() const { return scheme_; }
    // As written (IPv6 addresses in brackets); absent for URLs without one.
    const std::optional<std::string>& host() const { return host_; }
    // The port written in the URL; absent when it has none.
    std::optional<int> port() const { return port_; }
    // The explicit port, else the scheme's default; absent when unknown.
    std::optional<int> effectivePort() const { return effectivePort_; }
    const std::string& path() const { return path_; }  // still percent-encoded
    const std::optional<std::string>& query() const { return query_; }
    const std::optional<std::string>& fragment() const { return fragment_; }

    // Scheme, host and port only (no user, path, query or fragment); absent
    // when the URL has no host.
    std::optional<Url> origin() const;

    bool isHttp() const { return scheme_ == "http" || scheme_ == "https"; }
    bool hasUserInfo() const { return user_.has_value() || password_.has_value(); }

    // Compared as URLs: scheme and host without regard to case, the default
    // port equal to no port, every other part exactly.
    friend bool operator==(const Url& a, const Url& b);

private:
    Url() = default;

    std::string text_;
    std::string scheme_;
    std::optional<std::string> user_;
    std::optional<std::string> password_;
    std::optional<std::string> host_;
    std::optional<int> port_;
    std::optional<int> effectivePort_;
    std::string path_;
    std::optional<std::string> query_;
    std::optional<std::string> fragment_;
};

// Whether two addresses belong to related hosts: equal (case-insensitively),
// or one a subdomain of the other. False when either has no host.
bool hostsRelated(const Url& a, const Url& b);

// Percent-encodes every byte but the unreserved characters (letters, digits,
// "-", ".", "_", "~"), so that "/", "?" or "#" in data cannot change a path.
std::string encodePathSegment(std::string_view text);

// Percent-encodes a free-text query value: everything outside the URL query
// characters, and "&", "+" and "=" too, so a value cannot start another item.
std::string encodeQueryValue(std::string_view text);

// 17 characters of A–Z and 0–9 without I, O and Q; upper case only.
bool isValidVin(std::string_view vin);

// Letters, digits, "_" and "-"; 1 to 64 characters.
bool isValidCommandName(std::string_view name);

}  // namespace qv
