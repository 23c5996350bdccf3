#include "app/charging/ChargeSummary.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "app/charging/ChargeTexts.h"
#include "core/model/Derived.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"

namespace qv::app::pages {
namespace {

std::string lowered(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\n\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\n\r") - first + 1);
}

bool isSupercharger(const ChargeSessionFull& session) { return session.site_type == "supercharger"; }

}  // namespace

bool sessionMatches(const ChargeSessionFull& s, const std::string& needle) {
    std::vector<std::string> parts;
    const auto add = [&](const std::optional<std::string>& text) {
        if (text) parts.push_back(*text);
    };
    add(s.place);
    add(s.address);
    add(s.location);
    add(s.site_type);
    if (s.site_type) parts.push_back(humanizedSiteType(*s.site_type));
    parts.push_back(formatDateTime(s.started_at));
    parts.push_back(formatDateTime(s.ended_at));
    if (s.kwh) parts.push_back(formatNumber(*s.kwh, 1) + " kWh");
    if (const auto money = sessionMoney(s)) parts.push_back(formatCurrency(money->amount, money->currency));
    if (s.soc_start) parts.push_back(formatNumber(*s.soc_start) + "%");
    if (s.soc_end) parts.push_back(formatNumber(*s.soc_end) + "%");
    std::string joined;
    for (const auto& part : parts) joined += (joined.empty() ? "" : " ") + part;
    return lowered(joined).find(needle) != std::string::npos;
}

std::vector<ChargeSessionFull> visibleSessions(const std::vector<ChargeSessionFull>& sessions, double windowEnd,
                                               const std::string& query) {
    const std::string needle = lowered(trimmed(query));
    std::vector<ChargeSessionFull> out;
    for (const auto& s : sessions) {
        if (s.started_at.value_or(0) > windowEnd) continue;
        if (!needle.empty() && !sessionMatches(s, needle)) continue;
        out.push_back(s);
    }
    return out;
}

double sumKwh(const std::vector<ChargeSessionFull>& sessions) {
    double sum = 0;
    for (const auto& s : sessions) sum += s.kwh.value_or(0);
    return sum;
}

std::optional<std::string> totalCostText(const std::vector<ChargeSessionFull>& sessions) {
    std::map<std::string, double> sums;
    for (const auto& s : sessions)
        if (const auto money = sessionMoney(s); money && money->amount > 0)
            sums[currencyCode(money->currency)] += money->amount;
    if (sums.empty()) return std::nullopt;
    std::vector<std::pair<std::string, double>> sorted(sums.begin(), sums.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string out;
    for (const auto& [code, amount] : sorted) out += (out.empty() ? "" : " + ") + formatCurrency(amount, code);
    return out;
}

std::vector<design::SummaryCell> totalsCells(const std::vector<ChargeSessionFull>& sessions,
                                             std::optional<double> packKwh) {
    const auto energyCell = [](double kwh, const char* label) {
        const auto figure = energyFigure(kwh);
        return design::SummaryCell{QString::fromStdString(figure.value), QString::fromStdString(figure.unit),
                                   QString::fromUtf8(label)};
    };
    double dcKwh = 0;
    double acKwh = 0;
    double timedKwh = 0;
    double timedHours = 0;
    for (const auto& s : sessions) {
        (isSupercharger(s) ? dcKwh : acKwh) += s.kwh.value_or(0);
        if (s.started_at && s.ended_at && *s.ended_at > *s.started_at && s.kwh && *s.kwh > 0) {
            timedKwh += *s.kwh;
            timedHours += (*s.ended_at - *s.started_at) / 3'600'000;
        }
    }
    const double total = sumKwh(sessions);
    std::vector<std::optional<design::SummaryCell>> cells;
    cells.push_back(energyCell(total, "energy added"));
    if (acKwh > 0 && dcKwh > 0) cells.push_back(energyCell(acKwh, "on AC"));
    if (dcKwh > 0) cells.push_back(energyCell(dcKwh, "on DC"));
    cells.push_back(design::SummaryCell{QString::number(sessions.size()), std::nullopt, QStringLiteral("sessions")});
    if (const auto cost = totalCostText(sessions))
        cells.push_back(design::SummaryCell{QString::fromStdString(*cost), std::nullopt, QStringLiteral("total cost")});
    if (!sessions.empty())
        cells.push_back(design::SummaryCell{QString::fromStdString(formatNumber(total / double(sessions.size()), 1)),
                                            QStringLiteral("kWh"), QStringLiteral("per session")});
    if (timedHours > 0.1)
        cells.push_back(design::SummaryCell{QString::fromStdString(formatNumber(timedKwh / timedHours, 1)),
                                            QStringLiteral("kW"), QStringLiteral("average speed")});
    if (packKwh && *packKwh > 0)
        cells.push_back(design::SummaryCell{QString::fromStdString(formatNumber(*packKwh, 1)), QStringLiteral("kWh"),
                                            QStringLiteral("estimated pack")});
    return design::compactSummaryCells(cells);
}

ChargesEmptyText chargesEmptyText(const std::string& preset, const std::string& query) {
    const std::string hint = "Tesla supplies these from its own records and they appear within a few hours.";
    if (trimmed(query).empty()) {
        if (preset == "1d") return {"No charging sessions yet today.", hint, "Show last 7 days", "7d"};
        if (preset == "7d") return {"No charging sessions in the last 7 days.", hint, "Show last 30 days", "30d"};
        if (preset == "30d") return {"No charging sessions in the last 30 days.", hint, "Show all", "All"};
        if (preset == "1y") return {"No charging sessions in the last year.", hint, "Show all", "All"};
    }
    return {{}, "No charging sessions in this range. " + hint, {}, {}};
}

ShowMore showMoreOf(int count, int cap) { return {std::min(count, cap), std::max(count - cap, 0)}; }

}  // namespace qv::app::pages
