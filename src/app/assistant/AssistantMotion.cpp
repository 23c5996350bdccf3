#include "app/assistant/AssistantMotion.h"

#include <algorithm>
#include <cmath>

#include "app/design/Motion.h"

namespace qv::app::pages::assistant {

PopFrame popFrame(double fraction, bool entering) {
    const double eased = design::motion::easeOut(std::clamp(fraction, 0.0, 1.0), 1.0);
    const double shown = entering ? eased : 1 - eased;
    return {shown, kPopFromScale + (1 - kPopFromScale) * shown};
}

double easeInOut(double fraction) {
    const double t = std::clamp(fraction, 0.0, 1.0);
    return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
}

FieldBorder fieldBorder(double focus, const QColor& rest, const QColor& accent) {
    const double t = std::clamp(focus, 0.0, 1.0);
    return {1 + 0.5 * t, design::motion::mix(accent, rest, t)};
}

int glidePosition(int from, int to, double fraction) {
    return from + static_cast<int>(std::lround((to - from) * design::motion::easeOut(fraction, 1.0)));
}

}  // namespace qv::app::pages::assistant
