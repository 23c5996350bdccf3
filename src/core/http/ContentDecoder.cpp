#include "core/http/ContentDecoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>

#include "core/text/Ascii.h"

namespace qv {
namespace {

constexpr int kGzipOnly = 15 + 16;  // window bits: gzip framing, largest window

}  // namespace

struct ContentDecoder::Inflater {
    z_stream stream{};
};

std::optional<ContentDecoder::Coding> ContentDecoder::codingOf(const std::optional<std::string>& contentEncoding) {
    if (!contentEncoding) return Coding::identity;
    const std::string name = asciiLowered(asciiTrimmed(*contentEncoding, " \t"));
    if (name.empty() || name == "identity") return Coding::identity;
    if (name == "gzip" || name == "x-gzip") return Coding::gzip;
    return std::nullopt;
}

ContentDecoder::ContentDecoder(Coding coding) : coding_(coding) {
    if (coding_ == Coding::identity) return;
    inflater_ = new Inflater;
    if (inflateInit2(&inflater_->stream, kGzipOnly) != Z_OK) failed_ = true;
}

ContentDecoder::~ContentDecoder() {
    if (!inflater_) return;
    inflateEnd(&inflater_->stream);
    delete inflater_;
}

bool ContentDecoder::feed(std::string_view bytes, std::string& out) {
    if (failed_) return false;
    if (coding_ == Coding::identity) {
        out.append(bytes);
        return true;
    }
    z_stream& stream = inflater_->stream;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::array<char, 16384> buffer;
    bool more = stream.avail_in > 0;
    while (more) {
        if (stream.avail_in > 0) insideMember_ = true;
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = static_cast<uInt>(buffer.size());
        const int result = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer.data(), buffer.size() - stream.avail_out);
        if (result == Z_STREAM_END) {
            // Several gzip members in a row are one body (RFC 1952).
            insideMember_ = false;
            if (inflateReset(&stream) != Z_OK) {
                failed_ = true;
                return false;
            }
            more = stream.avail_in > 0;
            continue;
        }
        if (result == Z_BUF_ERROR) break;  // nothing more to do until more input comes
        if (result != Z_OK) {
            failed_ = true;
            return false;
        }
        // A full buffer may leave output inside zlib even when the input is used up.
        more = stream.avail_in > 0 || stream.avail_out == 0;
    }
    return true;
}

bool ContentDecoder::complete() const { return !failed_ && !insideMember_; }

}  // namespace qv
