#include "core/model/Storage.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <chrono>
#include <cmath>

namespace qv {
namespace {

// Full Unicode lower-casing, so that "Ö" finds "ö" as the member expects.
std::string lowerCased(const std::string& text) {
    std::string out;
    icu::UnicodeString::fromUTF8(text).toLower(icu::Locale::getRoot()).toUTF8String(out);
    return out;
}

}  // namespace

bool StorageCar::matchesSearch(std::string_view query) const {
    if (query.empty()) return true;
    for (const std::string* text : {&vin, name ? &*name : nullptr, owner ? &*owner : nullptr,
                                    ownerEmail ? &*ownerEmail : nullptr, account ? &*account : nullptr}) {
        if (text && lowerCased(*text).find(query) != std::string::npos) return true;
    }
    return false;
}

std::optional<std::int64_t> StorageCar::historyDays(double nowMs) const {
    if (!oldest || !(*oldest > 0)) return std::nullopt;
    double days = std::trunc((nowMs - *oldest) / 86'400'000.0);
    if (!(days >= 1)) return 1;               // under a day, or an oldest item in the future
    if (days >= 9.2e18) return std::nullopt;  // a clock absurdly far off
    return static_cast<std::int64_t>(days);
}

std::optional<std::int64_t> StorageCar::historyDays() const {
    using namespace std::chrono;
    return historyDays(duration<double, std::milli>(system_clock::now().time_since_epoch()).count());
}

double ClearHistoryResult::removedTotal() const {
    double total = 0;
    if (removed) {
        for (const auto& [table, rows] : *removed) total += rows;
    }
    return total;
}

}  // namespace qv
