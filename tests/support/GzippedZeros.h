#pragma once
// A compressed answer that inflates far past its own size: `zeros` zero
// bytes in one gzip member, a few kilobytes on the wire per megabyte it
// inflates to (a decompression bomb, for the tests and the benchmark).

#include <cstddef>
#include <string>

namespace qv::test {

std::string gzippedZeros(std::size_t zeros);

}  // namespace qv::test
