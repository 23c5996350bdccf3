#pragma once
// How far apart two pictures of one size are: the largest difference of any
// channel (red, green, blue, alpha) at any pixel, 0 to 255.

#include <QImage>
#include <algorithm>
#include <cstdlib>

namespace qv::test {

inline int largestChannelDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

}  // namespace qv::test
