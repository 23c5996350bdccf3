#pragma once
// Reads a body sent with "Content-Encoding: gzip" as it arrives, and tells at
// the end whether the compressed stream was whole. libcurl's own decoder
// takes a stream cut after its header for a short body, so the transport
// asks for gzip itself and decodes here.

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

    // Appends what `bytes` decode to; false when they are not a valid stream.
    bool feed(std::string_view bytes, std::string& out);
    // The stream ended where a whole one ends (or nothing came at all).
    bool complete() const;

private:
    struct Inflater;
    Coding coding_;
    Inflater* inflater_ = nullptr;
    bool insideMember_ = false;
    bool failed_ = false;
};

}  // namespace qv
