#include "core/stream/LiveStaleness.h"

#include <cmath>

namespace qv {

bool readingOutlivedKeepAlive(std::optional<double> lastReadingMs, double nowMs) {
    if (!lastReadingMs || !std::isfinite(*lastReadingMs) || !(*lastReadingMs > 0) || !std::isfinite(nowMs))
        return false;
    return nowMs - *lastReadingMs > double(kStreamKeepAlive.count());
}

}  // namespace qv
