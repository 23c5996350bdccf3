#include "core/model/Streaming.h"

#include <array>
#include <charconv>
#include <cmath>

namespace qv {
namespace {

struct BuiltInProfile {
    std::string_view key;
    std::string_view title;
    double defaultSeconds;
};

constexpr std::array<BuiltInProfile, 4> kBuiltInProfiles{{
    {"drive", "driving", 1},
    {"watch", "watched", 5},
    {"charge", "charging", 10},
    {"idle", "parked", 30},
}};

std::string wholeSeconds(double seconds) {
    double rounded = std::round(seconds);  // halves away from zero
    if (rounded == 0) rounded = 0;         // no "-0"
    char buffer[400];                      // fixed notation of the largest double fits
    auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string StreamingStatus::profileLabel(const std::optional<std::string>& profile,
                                          const std::optional<std::map<std::string, double>>& profiles) {
    if (!profile || profile->empty()) return "—";
    for (const auto& builtIn : kBuiltInProfiles) {
        if (*profile != builtIn.key) continue;
        double seconds = builtIn.defaultSeconds;
        if (profiles) {
            auto it = profiles->find(*profile);
            if (it != profiles->end()) seconds = it->second;
        }
        return wholeSeconds(seconds) + " s · " + std::string(builtIn.title);
    }
    return *profile;
}

}  // namespace qv
