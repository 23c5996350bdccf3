#include "app/charging/ChargeTexts.h"

#include <cctype>
#include <cmath>

#include "core/text/DetailFormat.h"
#include "core/text/Format.h"

namespace qv::app::pages {

std::optional<SessionMoney> sessionMoney(const ChargeSessionFull& session) {
    if (session.cost_in) return SessionMoney{*session.cost_in, session.currency_in};
    if (session.cost) return SessionMoney{*session.cost, session.currency};
    return std::nullopt;
}

std::string currencyCode(const std::optional<std::string>& currency) {
    return currency && !currency->empty() ? *currency : std::string("EUR");
}

std::string humanizedSiteType(std::string_view kind) {
    std::string spaced(kind);
    for (char& c : spaced)
        if (c == '_') c = ' ';
    std::string words = splitCamelCase(spaced);
    const auto first = words.find_first_not_of(" \t\n\r");
    if (first == std::string::npos) return {};
    const auto last = words.find_last_not_of(" \t\n\r");
    words = words.substr(first, last - first + 1);
    words[0] = char(std::toupper(static_cast<unsigned char>(words[0])));
    return words;
}

std::string formatChargeDuration(double ms) { return formatDurationMinutes(ms).value_or(std::string(kMissing)); }

std::string sessionTitle(const ChargeSessionFull& session) {
    if (session.site_type == "supercharger" && session.location) return *session.location;
    if (session.place) return *session.place;
    if (session.location) return *session.location;
    return humanizedSiteType(session.site_type.value_or("Charge"));
}

std::string sessionDetail(const ChargeSessionFull& session) {
    std::string out;
    const auto add = [&](const std::string& part) { out += (out.empty() ? "" : " \u00b7 ") + part; };
    if (session.soc_start && session.soc_end)
        add(formatNumber(*session.soc_start) + "% \u2192 " + formatNumber(*session.soc_end) + "%");
    if (session.started_at && session.ended_at) add(formatChargeDuration(*session.ended_at - *session.started_at));
    return out;
}

EnergyFigure energyFigure(double kwh) {
    if (kwh >= 1000) return {formatNumber(kwh / 1000, 2), "MWh"};
    return {formatNumber(kwh, 0), "kWh"};
}

}  // namespace qv::app::pages
