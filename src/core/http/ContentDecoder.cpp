#include "core/http/ContentDecoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>

#include "core/text/Ascii.h"

namespace qv {
namespace {

constexpr int kGzipOnly = 15 + 16;  // window bits: gzip framing, largest window
constexpr unsigned char kGzipFirstByte = 0x1f;

// Makes room for `needed` bytes in steps that end exactly at `most` (most,
// most / 2, most / 4, …): a string left to grow by itself doubles its room,
// which past half the limit would be twice the limit, and copies the whole
// body into it on the way.
void makeRoom(std::string& out, std::size_t needed, std::size_t most) {
    if (needed <= out.capacity() || most == std::string::npos) return;
    std::size_t room = most;
    while (room / 2 >= needed && room / 2 >= 2 * out.capacity()) room /= 2;
    out.reserve(room);
}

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

bool ContentDecoder::append(const char* data, std::size_t size, std::string& out, std::size_t most) {
    if (size > most || out.size() > most - size) {
        failed_ = true;
        overLimit_ = true;
        return false;
    }
    makeRoom(out, out.size() + size, most);
    out.append(data, size);
    return true;
}

bool ContentDecoder::feed(std::string_view bytes, std::string& out, std::size_t most) {
    if (failed_) return false;
    if (coding_ == Coding::identity) return append(bytes.data(), bytes.size(), out, most);
    z_stream& stream = inflater_->stream;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::array<char, 16384> buffer;
    bool more = stream.avail_in > 0;
    while (more) {
        // After a whole member only another member may follow (RFC 1952);
        // zlib itself tells a wrong second byte.
        if (memberEnded_ && stream.avail_in > 0 && *stream.next_in != kGzipFirstByte) {
            failed_ = true;
            return false;
        }
        if (stream.avail_in > 0) {
            insideMember_ = true;
            memberEnded_ = false;
        }
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = static_cast<uInt>(buffer.size());
        const int result = inflate(&stream, Z_NO_FLUSH);
        if (!append(buffer.data(), buffer.size() - stream.avail_out, out, most)) return false;
        if (result == Z_STREAM_END) {
            // Several gzip members in a row are one body (RFC 1952).
            insideMember_ = false;
            memberEnded_ = true;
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
