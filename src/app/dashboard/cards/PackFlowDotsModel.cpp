#include "app/dashboard/cards/PackFlowDotsModel.h"

#include <algorithm>
#include <cmath>

namespace qv::app::pages {

std::array<FlowDot, 3> flowDots(int direction, double seconds, double width) {
    std::array<FlowDot, 3> dots;
    const double phase = std::isfinite(seconds) ? seconds / kDotCrossingSeconds : 0;
    for (int i = 0; i < 3; ++i) {
        if (direction == 0) {
            dots[std::size_t(i)] = {(i + 0.5) * width / 3, 1};
            continue;
        }
        double f = std::fmod(i / 3.0 + phase, 1.0);
        if (f < 0) f += 1;
        if (direction < 0) f = 1 - f;
        const double opacity = 0.2 + 0.8 * std::min(1.0, 4 * std::min(f, 1 - f));
        dots[std::size_t(i)] = {f * width, opacity};
    }
    return dots;
}

}  // namespace qv::app::pages
