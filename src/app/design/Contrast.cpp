#include "app/design/Contrast.h"

#include <algorithm>
#include <cmath>

namespace qv::design {

namespace {
double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

QColor over(const QColor& ink, const QColor& ground) {
    const double a = ink.alphaF();
    return QColor::fromRgbF(static_cast<float>(ink.redF() * a + ground.redF() * (1 - a)),
                            static_cast<float>(ink.greenF() * a + ground.greenF() * (1 - a)),
                            static_cast<float>(ink.blueF() * a + ground.blueF() * (1 - a)));
}

double relativeLuminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor& ink, const QColor& ground) {
    const QColor opaqueGround = over(ground.toRgb(), Qt::white);
    const double a = relativeLuminance(over(ink.toRgb(), opaqueGround));
    const double b = relativeLuminance(opaqueGround);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace qv::design
