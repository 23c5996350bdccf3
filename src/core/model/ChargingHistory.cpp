#include "core/model/ChargingHistory.h"

#include "core/model/Derived.h"

namespace qv {

std::optional<std::string> ChargeSessionFull::costSourceCaption(std::string_view locale) const {
    // A cost in the billing currency means Tesla billed it; show the converted figure.
    if (cost && cost_in) return "≈ billed " + formatCurrency(*cost, currency, locale) + " by Tesla";
    if (cost_source == "tesla") return "billed by Tesla";
    if (cost_source == "rate") return "from your rates";
    return std::nullopt;
}

}  // namespace qv
