#pragma once
// The texts of one charging session that the list, the search, the site card
// and the sheet share: its money, its title, its kind as words, its duration.

#include <optional>
#include <string>
#include <string_view>

#include "core/model/ChargingHistory.h"

namespace qv::app::pages {

// What a session cost: the billed amount (`cost_in`, `currency_in`) wins over
// `cost`. Absent when neither amount is present; the code may be absent.
struct SessionMoney {
    double amount = 0;
    std::optional<std::string> currency;
};
std::optional<SessionMoney> sessionMoney(const ChargeSessionFull& session);
// The code a sum is filed under: absent or empty counts as "EUR".
std::string currencyCode(const std::optional<std::string>& currency);

// "home_charger" -> "Home charger", "superCharger" -> "Super Charger".
std::string humanizedSiteType(std::string_view kind);

// "45m", "1h 5m", "2h 0m"; "—" unless above 0. Minutes round half away from zero.
std::string formatChargeDuration(double ms);

// A supercharger by its location; else the place, the location, the kind.
std::string sessionTitle(const ChargeSessionFull& session);

// The list's second line without its badge: "41% → 78% · 4h 0m".
std::string sessionDetail(const ChargeSessionFull& session);

// "1.23" "MWh" from 1000 kWh up, else "412" "kWh".
struct EnergyFigure {
    std::string value;
    std::string unit;
};
EnergyFigure energyFigure(double kwh);

}  // namespace qv::app::pages
