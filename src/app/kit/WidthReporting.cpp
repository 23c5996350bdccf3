#include "app/kit/WidthReporting.h"

#include <algorithm>
#include <cmath>

namespace qv::design {

namespace {
// The sidebar and paddings the measured content width leaves out.
constexpr double kChromeAllowance = 294;
constexpr double kCompactMost = 270;
}  // namespace

bool widthChangeCounts(double held, double reported) {
    if (std::isnan(reported)) return false;
    return std::fabs(reported - held) > 0.5;
}

double heroCarPhotoWidth(bool compact, double width) {
    double x = width + kChromeAllowance;
    double result;
    if (std::isnan(x) || x <= 0)
        result = 310;
    else if (x <= 520)
        result = std::min(x - 80, 365.0);
    else if (x <= 940)
        result = std::min(x - 150, 435.0);
    else if (x <= 1180)
        result = 290;
    else if (x < 1200)
        result = std::min(0.44 * x, 300.0);
    else if (x < 1600)
        result = 400;
    else
        result = 470;
    return compact ? std::min(result, kCompactMost) : result;
}

}  // namespace qv::design
