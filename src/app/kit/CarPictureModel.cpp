#include "app/kit/CarPictureModel.h"

#include <algorithm>

namespace qv::design {

UnitRect headlightBeamRegion(double width, double height) {
    return {-0.24 * width, 0.43 * height, 0.6 * width, 0.48 * height};
}

double headlightBlurRadius(double width) { return std::max(0.024 * width, 2.5); }

bool HoverArm::overCar(bool inside) {
    if (!inside) {
        armed_ = true;
        return false;
    }
    if (!armed_) return false;
    armed_ = false;
    return true;
}

}  // namespace qv::design
