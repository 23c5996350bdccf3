#pragma once
// Reads a body sent with "Content-Encoding: gzip" as it arrives, and tells at
// the end whether the compressed stream was whole. libcurl's own decoder
// takes a stream cut after its header for a short body, so the transport
// asks for gzip itself and decodes here. Decoding stops at the caller's
// limit: a small answer that inflates to gigabytes holds no more than the
// limit and one buffer of output.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class ContentDecoder {
public:
    enum class Coding { identity, gzip };

    // The coding of a Content-Encoding field (absent field: identity); absent
    // for one the client does not read.
    static std::optional<Coding> codingOf(const std::optional<std::string>& contentEncoding);

    explicit ContentDecoder(Coding coding);
    ~ContentDecoder();
    ContentDecoder(const ContentDecoder&) = delete;
    ContentDecoder& operator=(const ContentDecoder&) = delete;

    // Appends what `bytes` decode to, keeping `out` at `most` bytes at most;
    // false when they are not a valid stream (`damaged`) or decode past
    // `most` (`overLimit`), and for every later call.
    bool feed(std::string_view bytes, std::string& out, std::size_t most = std::string::npos);
    // The stream ended where a whole one ends (or nothing came at all).
    bool complete() const;
    bool damaged() const { return failed_ && !overLimit_; }
    bool overLimit() const { return overLimit_; }

private:
    bool append(const char* data, std::size_t size, std::string& out, std::size_t most);
    struct Inflater;
    Coding coding_;
    Inflater* inflater_ = nullptr;
    bool insideMember_ = false;
    bool memberEnded_ = false;  // a whole member came: what follows must be another
    bool failed_ = false;
    bool overLimit_ = false;
};

}  // namespace qv
