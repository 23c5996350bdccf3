#include "app/charging/SiteAggregates.h"

#include <algorithm>

#include "app/charging/ChargeTexts.h"
#include "core/model/Derived.h"
#include "core/text/Format.h"

namespace qv::app::pages {

std::optional<std::string> SiteAgg::costText() const {
    std::vector<std::pair<std::string, double>> sorted;
    for (const auto& entry : costByCurrency)
        if (entry.second > 0) sorted.push_back(entry);
    if (sorted.empty()) return std::nullopt;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string out;
    for (const auto& [code, amount] : sorted) out += (out.empty() ? "" : " + ") + formatCurrency(amount, code);
    return out;
}

std::vector<std::string> SiteAgg::parts() const {
    std::vector<std::string> out;
    out.push_back(std::to_string(n) + (n == 1 ? " charge" : " charges"));
    out.push_back(kwh >= 1000 ? formatRoundedDecimal(kwh / 1000, 2) + " MWh" : formatRoundedDecimal(kwh, 0) + " kWh");
    if (auto cost = costText()) out.push_back(*cost);
    if (hours > 0.1) out.push_back(formatNumber(timedKwh / hours, 1) + " kW avg");
    if (effN > 0) out.push_back(formatNumber(effSum / effN * 100) + "% efficient");
    return out;
}

std::vector<SiteAgg> siteAggregates(const std::vector<ChargeSessionFull>& sessions) {
    std::vector<SiteAgg> out;
    for (const auto& s : sessions) {
        const std::string key = s.site_type.value_or("other");
        auto found = std::find_if(out.begin(), out.end(), [&](const SiteAgg& agg) { return agg.type == key; });
        if (found == out.end()) {
            SiteAgg fresh;
            fresh.type = key;
            out.push_back(std::move(fresh));
            found = out.end() - 1;
        }
        SiteAgg& agg = *found;
        ++agg.n;
        agg.kwh += s.kwh.value_or(0);
        if (const auto money = sessionMoney(s); money && money->amount > 0)
            agg.costByCurrency[currencyCode(money->currency)] += money->amount;
        if (s.started_at && s.ended_at && *s.ended_at > *s.started_at && s.kwh && *s.kwh > 0) {
            agg.hours += (*s.ended_at - *s.started_at) / 3'600'000;
            agg.timedKwh += *s.kwh;
        }
        if (s.efficiency && *s.efficiency > 0) {
            agg.effSum += *s.efficiency;
            ++agg.effN;
        }
    }
    return out;
}

std::vector<double> siteShareWidths(const std::vector<SiteAgg>& sites, double total, double width) {
    std::vector<double> out;
    for (const auto& site : sites) out.push_back(total > 0 ? std::max(1.0, width * site.kwh / total) : 1.0);
    return out;
}

}  // namespace qv::app::pages
