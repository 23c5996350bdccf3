#include "core/stream/LiveStaleness.h"

#include <cmath>

namespace qv {

bool readingOutlivedKeepAlive(std::optional<double> lastReadingMs, double nowMs) {
    if (!lastReadingMs || !std::isfinite(*lastReadingMs) || !(*lastReadingMs > 0) || !std::isfinite(nowMs))
        return false;
    return nowMs - *lastReadingMs > double(kStreamKeepAlive.count());
}

std::optional<double> keepAliveOutlivedAt(std::optional<double> lastReadingMs) {
    if (!lastReadingMs || !std::isfinite(*lastReadingMs) || !(*lastReadingMs > 0)) return std::nullopt;
    return std::floor(*lastReadingMs) + double(kStreamKeepAlive.count()) + 1;
}

}  // namespace qv
