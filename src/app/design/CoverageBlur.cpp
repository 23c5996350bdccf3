#include "app/design/CoverageBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv::design {

void blurCoverage(QImage& coverage, int radius) {
    if (radius < 1 || coverage.isNull()) return;
    const int w = coverage.width();
    const int h = coverage.height();
    // Straight to the pixels: scanLine() checks for a detach on every call.
    uchar* pixels = coverage.bits();
    const qsizetype stride = coverage.bytesPerLine();
    std::vector<uchar> line(std::size_t(std::max(w, h)));
    const int span = 2 * radius + 1;
    const auto pass = [&](bool horizontal) {
        const int length = horizontal ? w : h;
        const int count = horizontal ? h : w;
        const qsizetype step = horizontal ? 1 : stride;
        for (int i = 0; i < count; ++i) {
            uchar* first = horizontal ? pixels + i * stride : pixels + i;
            for (int k = 0; k < length; ++k) line[std::size_t(k)] = first[k * step];
            const auto at = [&](int k) { return k < 0 || k >= length ? 0 : int(line[std::size_t(k)]); };
            int sum = 0;
            for (int k = -radius; k <= radius; ++k) sum += at(k);
            for (int k = 0; k < length; ++k) {
                first[k * step] = uchar(sum / span);
                sum += at(k + radius + 1) - at(k - radius);
            }
        }
    };
    for (int round = 0; round < 3; ++round) {
        pass(true);
        pass(false);
    }
}

int boxRadiusForBlur(qreal blurRadius) { return std::max(1, int(std::lround(blurRadius / 3))); }

}  // namespace qv::design
