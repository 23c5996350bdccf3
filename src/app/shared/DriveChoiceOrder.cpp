#include "app/shared/DriveChoiceOrder.h"

#include <algorithm>

namespace qv::app {

std::vector<Drive> driveChoiceOrder(std::vector<Drive> drives) {
    std::stable_sort(drives.begin(), drives.end(), [](const Drive& left, const Drive& right) {
        if (!right.started_at) return left.started_at.has_value();
        return left.started_at && *left.started_at > *right.started_at;
    });
    return drives;
}

}  // namespace qv::app
