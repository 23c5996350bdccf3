#include "support/GzippedZeros.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace qv::test {

std::string gzippedZeros(std::size_t zeros) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib refused to start a gzip stream");
    const std::string block(std::size_t(1) << 20, '\0');
    std::string out;
    char buffer[65536];
    std::size_t left = zeros;
    int flush = Z_NO_FLUSH;
    do {
        const std::size_t now = std::min(left, block.size());
        left -= now;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.data()));
        stream.avail_in = static_cast<uInt>(now);
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            out.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return out;
}

}  // namespace qv::test
