#pragma once
// The API usage card's rules: the server's request counts to Tesla's API and
// the note on billing with the polling interval and the number of cars.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/Account.h"

namespace qv::app::pages {

inline constexpr std::int64_t kDefaultPollMinutes = 5;

struct UsageCardView {
    std::vector<std::pair<std::string, std::string>> stats;  // value, label
    std::string note;
    bool operator==(const UsageCardView&) const = default;
};

// `pollMinutes` as the settings give it; absent or unusable reads 5.
UsageCardView usageCardView(const TeslaState::Calls& calls, std::size_t carCount, std::optional<double> pollMinutes);

}  // namespace qv::app::pages
