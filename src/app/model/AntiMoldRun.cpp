#include "app/model/AntiMoldRun.h"

#include <cmath>

namespace qv::app {

namespace {
constexpr double kDefaultMinutes = 5;
constexpr double kLongestMinutes = 1e9;  // beyond it the value is no length
}  // namespace

std::string antiMoldRunLength(std::optional<double> minutes) {
    if (!minutes || !std::isfinite(*minutes) || *minutes <= 0 || *minutes >= kLongestMinutes)
        return std::to_string(std::int64_t(kDefaultMinutes)) + " min";
    if (*minutes < 1) return "under 1 min";
    return std::to_string(std::int64_t(*minutes)) + " min";
}

}  // namespace qv::app
