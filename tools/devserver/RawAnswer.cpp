#include "RawAnswer.h"

#include <sys/socket.h>
#include <zlib.h>

#include <cerrno>

#include "Connection.h"

namespace qv::devserver {
namespace {

// gzip (not zlib) framing: what "Content-Encoding: gzip" promises.
std::string gzipped(const std::string& text) {
    z_stream stream{};
    constexpr int kGzipWindow = 15 + 16;
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::string out(deflateBound(&stream, text.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(result == Z_STREAM_END ? stream.total_out : 0);
    deflateEnd(&stream);
    return out;
}

// Clients read the number; the phrase only has to be there.
const char* reasonPhrase(int status) {
    if (status < 300) return "OK";
    if (status < 400) return "Found";
    if (status < 500) return "Client Error";
    return "Server Error";
}

}  // namespace

std::string rawAnswerBytes(const Fault& fault) {
    std::string body = fault.gzip ? gzipped(fault.body) : fault.body;
    const std::size_t declared = body.size();
    if (fault.cut && *fault.cut < body.size()) body.resize(*fault.cut);

    std::string out = "HTTP/1.1 " + std::to_string(fault.status) + " " + reasonPhrase(fault.status) + "\r\n";
    for (const auto& [name, value] : fault.headers) out += name + ": " + value + "\r\n";
    if (fault.gzip) out += "Content-Encoding: gzip\r\n";
    if (fault.declareLength) out += "Content-Length: " + std::to_string(declared) + "\r\n";
    out += "Connection: close\r\n\r\n";
    return out + body;
}

bool sendRawAnswer(const httplib::Request& request, const Fault& fault) {
    const int fd = connectionSocket(request);
    if (fd < 0) return false;
    const std::string bytes = rawAnswerBytes(fault);
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const auto written = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        sent += static_cast<std::size_t>(written);
    }
    shutdown(fd, SHUT_RDWR);
    return sent == bytes.size();
}

}  // namespace qv::devserver
