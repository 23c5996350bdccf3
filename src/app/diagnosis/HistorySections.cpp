#include "app/diagnosis/HistorySections.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "app/diagnosis/DiagnosisReadings.h"
#include "app/model/ReadableText.h"
#include "core/fields/ReadingText.h"
#include "core/model/Derived.h"
#include "core/text/CountText.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"
#include "core/text/UnitConstants.h"

namespace qv::app::pages {
namespace {

using design::QVTone;

constexpr double kWeekMs = 604'800'000.0;
constexpr double kMileKm = 1.609344;
constexpr const char* kUp = "\u2191";
constexpr const char* kDown = "\u2193";

std::string distanceText(const DiagnosisInputs& in, double miles) {
    const auto shown = fields::serverUnitToUserUnits("mi", in.units(), miles);
    return formatNumber(shown.value) + " " + shown.unit;
}

std::string consumptionText(const DiagnosisInputs& in, double value) {
    return formatNumber(value) + " Wh/" + (in.kilometres() ? "km" : "mi");
}

std::optional<Verdict> arrow(double now, double before, QVTone upTone, QVTone downTone) {
    if (now == before) return std::nullopt;
    return now > before ? Verdict{upTone, kUp} : Verdict{downTone, kDown};
}

// Hours between two times; an entry without both, or running backwards, adds nothing.
double spanHours(std::optional<double> start, std::optional<double> end) {
    if (!start || !end) return 0;
    return std::max(0.0, (*end - *start) / kMsPerHour);
}

std::string energyText(double kwh) {
    return kwh >= 1000 ? formatRoundedDecimal(kwh / 1000, 2) + " MWh" : formatRoundedDecimal(kwh, 1) + " kWh";
}

std::optional<double> packCapacityKwh(const DiagnosisInputs& in) {
    if (!in.battery) return std::nullopt;
    if (in.battery->measuredKwh && *in.battery->measuredKwh > 0) return in.battery->measuredKwh;
    if (in.battery->originalKwh && *in.battery->originalKwh > 0) return in.battery->originalKwh;
    return std::nullopt;
}

std::string dayMonth(double ms) { return formatMonthDay(ms); }

}  // namespace

std::optional<double> drivesConsumption(const std::vector<Drive>& drives, bool kilometres) {
    double kwh = 0;
    double miles = 0;
    for (const auto& drive : drives) {
        if (!drive.kwh || *drive.kwh <= 0) continue;
        kwh += *drive.kwh;
        miles += drive.distance.value_or(0);
    }
    if (miles <= 0.5) return std::nullopt;
    return kwh * 1000 / (kilometres ? miles * kMileKm : miles);
}

std::optional<double> driveConsumption(const Drive& drive, bool kilometres) {
    if (!drive.kwh || *drive.kwh <= 0 || !drive.distance || *drive.distance <= 1) return std::nullopt;
    return *drive.kwh * 1000 / (kilometres ? *drive.distance * kMileKm : *drive.distance);
}

std::optional<double> averagePackTemperature(const DiagnosisHistory& history, double fromMs, double toMs) {
    const auto found = history.series.find("ModuleTempMax");
    if (found == history.series.end()) return std::nullopt;
    double sum = 0;
    int count = 0;
    for (const auto& point : found->second)
        if (point.v && point.t >= fromMs && point.t < toMs) {
            sum += *point.v;
            ++count;
        }
    if (count == 0) return std::nullopt;
    return sum / count;
}

std::optional<DiagRows> sinceLastWeekRows(const DiagnosisInputs& in) {
    if (!in.history) return std::nullopt;
    const auto& history = *in.history;
    const double weekStart = in.nowMs - kWeekMs;
    const double prevStart = in.nowMs - 2 * kWeekMs;
    const auto thisWeek = [&](std::optional<double> ts) { return ts.value_or(0) >= weekStart; };
    const auto lastWeek = [&](std::optional<double> ts) {
        const double t = ts.value_or(0);
        return t >= prevStart && t < weekStart;
    };
    DiagRows rows;

    int alertsNow = 0, alertsBefore = 0;
    for (const auto& event : history.events) {
        alertsNow += thisWeek(event.ts) ? 1 : 0;
        alertsBefore += lastWeek(event.ts) ? 1 : 0;
    }
    rows.push_back({"Alerts", std::to_string(alertsNow), "last week " + std::to_string(alertsBefore),
                    arrow(alertsNow, alertsBefore, QVTone::Warning, QVTone::Good)});

    double milesNow = 0, milesBefore = 0;
    std::vector<Drive> drivesNow, drivesBefore;
    for (const auto& drive : history.drives) {
        if (thisWeek(drive.started_at)) {
            milesNow += drive.distance.value_or(0);
            drivesNow.push_back(drive);
        } else if (lastWeek(drive.started_at)) {
            milesBefore += drive.distance.value_or(0);
            drivesBefore.push_back(drive);
        }
    }
    const std::string lastWeekPrefix = "last week ";
    if (milesNow > 0 || milesBefore > 0) {
        DiagRowSpec row{"Driven", milesNow > 0 ? distanceText(in, milesNow) : std::string(kMissing),
                        lastWeekPrefix + (milesBefore > 0 ? distanceText(in, milesBefore) : std::string(kMissing)),
                        std::nullopt};
        if (milesNow > 0 && milesBefore > 0)
            row.verdict = arrow(milesNow, milesBefore, QVTone::Neutral, QVTone::Neutral);
        rows.push_back(std::move(row));
    }

    const auto useNow = drivesConsumption(drivesNow, in.kilometres());
    const auto useBefore = drivesConsumption(drivesBefore, in.kilometres());
    if (useNow || useBefore) {
        DiagRowSpec row{"Consumption", useNow ? consumptionText(in, *useNow) : std::string(kMissing),
                        lastWeekPrefix + (useBefore ? consumptionText(in, *useBefore) : std::string(kMissing)),
                        std::nullopt};
        if (useNow && useBefore) row.verdict = arrow(*useNow, *useBefore, QVTone::Warning, QVTone::Good);
        rows.push_back(std::move(row));
    }

    double kwhNow = 0, kwhBefore = 0;
    for (const auto& charge : history.charges) {
        if (thisWeek(charge.started_at))
            kwhNow += charge.kwh.value_or(0);
        else if (lastWeek(charge.started_at))
            kwhBefore += charge.kwh.value_or(0);
    }
    const auto kwhText = [](double kwh) { return formatNumber(kwh, 1) + " kWh"; };
    if (kwhNow > 0 || kwhBefore > 0) {
        DiagRowSpec row{"Charged", kwhNow > 0 ? kwhText(kwhNow) : std::string(kMissing),
                        lastWeekPrefix + (kwhBefore > 0 ? kwhText(kwhBefore) : std::string(kMissing)), std::nullopt};
        if (kwhNow > 0 && kwhBefore > 0) row.verdict = arrow(kwhNow, kwhBefore, QVTone::Neutral, QVTone::Neutral);
        rows.push_back(std::move(row));
    }

    const auto packNow = averagePackTemperature(history, weekStart, in.nowMs);
    const auto packBefore = averagePackTemperature(history, prevStart, weekStart);
    if (packNow || packBefore) {
        DiagRowSpec row{"Pack temperature (avg)", packNow ? temperatureText(in, packNow) : std::string(kMissing),
                        lastWeekPrefix + (packBefore ? temperatureText(in, packBefore) : std::string(kMissing)),
                        std::nullopt};
        if (packNow && packBefore) row.verdict = arrow(*packNow, *packBefore, QVTone::Warning, QVTone::Good);
        rows.push_back(std::move(row));
    }

    DiagRowSpec firmware{"Firmware", std::nullopt, std::nullopt, std::nullopt};
    const auto& versions = history.versions;
    if (!versions.empty())
        firmware.value = versions.back().v;
    else
        firmware.value = in.text("Version");
    if (versions.size() > 1 && versions.front().v != versions.back().v) {
        const auto since = std::find_if(versions.begin(), versions.end(),
                                        [&](const auto& point) { return point.v == versions.back().v; });
        firmware.note = "since " + dayMonth(since->ts);
    } else if (firmware.value) {
        firmware.note = "unchanged this month";
    }
    rows.push_back(std::move(firmware));
    return rows;
}

std::optional<DiagRows> batteryHabitsRows(const DiagnosisInputs& in) {
    if (!in.history) return std::nullopt;
    const auto& history = *in.history;
    const auto capacity = packCapacityKwh(in);
    const auto lifetime = in.number("LifetimeEnergyUsed");
    double drivingKwh = 0;
    for (const auto& drive : history.drives) {
        if (drive.kwh && *drive.kwh > 0)
            drivingKwh += *drive.kwh;
        else if (capacity && drive.soc_start && drive.soc_end && *drive.soc_start - *drive.soc_end > 0)
            drivingKwh += (*drive.soc_start - *drive.soc_end) / 100 * *capacity;
    }
    DiagRows rows;
    if (const auto n = history.soc.size(); n > 0) {
        double sum = 0;
        std::size_t high = 0, low = 0;
        for (const auto& point : history.soc) {
            sum += point.avg;
            high += point.avg >= 90 ? 1 : 0;
            low += point.avg <= 20 ? 1 : 0;
        }
        const double mean = sum / double(n);
        const long long highShare = std::llround(double(high) / double(n) * 100);
        const long long lowShare = std::llround(double(low) / double(n) * 100);
        rows.push_back({"Average level", formatNumber(mean) + "%", std::nullopt,
                        mean >= 30 && mean <= 80 ? std::optional(Verdict{QVTone::Good, "gentle"}) : std::nullopt});
        rows.push_back({"Time above 90%", std::to_string(highShare) + "%", std::nullopt,
                        highShare >= 26 ? Verdict{QVTone::Warning, "a lot at full"} : Verdict{QVTone::Good, "fine"}});
        rows.push_back({"Time below 20%", std::to_string(lowShare) + "%", std::nullopt,
                        lowShare >= 11 ? Verdict{QVTone::Warning, "often low"} : Verdict{QVTone::Good, "fine"}});
    }
    if (capacity) {
        if (drivingKwh > 0)
            rows.push_back(
                {"Cycles this month", formatNumber(drivingKwh / *capacity, 1), "full equivalents", std::nullopt});
        if (lifetime)
            rows.push_back({"Lifetime cycles", formatNumber(*lifetime / *capacity),
                            "\u2248 " + formatNumber(*lifetime) + " kWh \u00f7 " + formatNumber(*capacity, 1) + " kWh",
                            std::nullopt});
    }
    if (rows.empty()) return std::nullopt;
    return rows;
}

std::optional<DiagRows> chargingRows(const DiagnosisInputs& in) {
    std::vector<ChargeSession> finished;
    if (in.history)
        for (const auto& charge : in.history->charges)
            if (charge.ended_at) finished.push_back(charge);
    const auto efficiency = in.battery ? in.battery->charger_efficiency : std::nullopt;
    if (finished.empty() && !efficiency) return std::nullopt;

    std::vector<std::pair<std::string, int>> kinds;
    double acHours = 0, total = 0, acKwh = 0, dcKwh = 0;
    bool anyFast = false;
    for (const auto& charge : finished) {
        const bool fast = charge.site_type == "supercharger";
        const std::string kind =
            charge.site_type && !charge.site_type->empty() ? *charge.site_type : std::string("unknown");
        auto found = std::find_if(kinds.begin(), kinds.end(), [&](const auto& entry) { return entry.first == kind; });
        if (found == kinds.end())
            kinds.emplace_back(kind, 1);
        else
            ++found->second;
        const double kwh = charge.kwh.value_or(0);
        total += kwh;
        if (fast) {
            anyFast = true;
            dcKwh += kwh;
        } else {
            acKwh += kwh;
            acHours += spanHours(charge.started_at, charge.ended_at);
        }
    }
    DiagRows rows;
    std::optional<std::string> kindsNote;
    for (const auto& [kind, count] : kinds)
        kindsNote =
            (kindsNote ? *kindsNote + " \u00b7 " : std::string()) + std::to_string(count) + " " + humanizedText(kind);
    rows.push_back({"Sessions", finished.empty() ? "none" : std::to_string(finished.size()), kindsNote, std::nullopt});
    if (!finished.empty())
        rows.push_back(
            {"Energy", energyText(total), energyText(acKwh) + " AC \u00b7 " + energyText(dcKwh) + " DC", std::nullopt});
    if (acHours > 0.2 && acKwh > 0)
        rows.push_back({"Average AC power", formatNumber(acKwh / acHours, 1) + " kW", std::nullopt, std::nullopt});
    if (anyFast) {
        const double share = dcKwh / std::max(total, 0.01);
        rows.push_back({"Fast-charge share", formatNumber(100 * share) + "%", std::nullopt,
                        share > 0.6 ? Verdict{QVTone::Warning, "mostly DC"} : Verdict{QVTone::Good, "mostly AC"}});
    }
    if (efficiency) {
        std::optional<std::string> caption;
        if (in.battery) caption = in.battery->chargerEfficiencyCaption();
        rows.push_back({"Charger efficiency", formatNumber(100 * *efficiency) + "%", caption,
                        *efficiency >= 0.85 ? Verdict{QVTone::Good, "normal"} : Verdict{QVTone::Warning, "lossy"}});
    }
    return rows;
}

std::optional<DiagRows> drivingRows(const DiagnosisInputs& in) {
    if (!in.history) return std::nullopt;
    std::vector<Drive> counted;
    for (const auto& drive : in.history->drives)
        if (drive.ended_at && drive.distance && *drive.distance > 0) counted.push_back(drive);
    if (counted.empty()) return std::nullopt;
    const bool km = in.kilometres();
    double miles = 0, hours = 0, ratedKwh = 0, ratedMiles = 0;
    std::vector<const Drive*> rated;
    for (const auto& drive : counted) {
        miles += *drive.distance;
        hours += spanHours(drive.started_at, drive.ended_at);
        if (drive.kwh && *drive.kwh > 0 && *drive.distance >= 3) {
            rated.push_back(&drive);
            ratedKwh += *drive.kwh;
            ratedMiles += *drive.distance;
        }
    }
    const std::string unit = std::string("Wh/") + (km ? "km" : "mi");
    DiagRows rows;
    std::string note = distanceText(in, miles);
    if (hours > 0.2) note += " \u00b7 " + formatMinutes(hours * 60) + " at the wheel";
    rows.push_back({"Drives", std::to_string(counted.size()), note, std::nullopt});
    if (hours > 0.2)
        rows.push_back({"Average speed", fields::formatFieldValue("VehicleSpeed", in.settings, miles / hours),
                        std::nullopt, std::nullopt});
    if (ratedMiles > 0) {
        const double use = ratedKwh * 1000 / (km ? ratedMiles * kMileKm : ratedMiles);
        rows.push_back({"Consumption", formatNumber(use) + " " + unit,
                        "measured over " + formatCount(double(rated.size()), "drive", "drives"), std::nullopt});
    }
    const Drive* best = nullptr;
    const Drive* worst = nullptr;
    std::optional<double> bestUse, worstUse;
    for (const Drive* drive : rated) {
        const auto use = driveConsumption(*drive, km);
        if (!use) continue;
        if (!bestUse || *use < *bestUse) best = drive, bestUse = use;
        if (!worstUse || *use > *worstUse) worst = drive, worstUse = use;
    }
    if (best && worst && best->id != worst->id)
        rows.push_back({"Best \u00b7 worst drive",
                        formatNumber(*bestUse) + " \u00b7 " + formatNumber(*worstUse) + " " + unit,
                        dayMonth(best->started_at.value_or(0)) + " \u00b7 " + dayMonth(worst->started_at.value_or(0)),
                        std::nullopt});
    return rows;
}

std::string normalizedState(const std::optional<std::string>& state) {
    std::string key = state.value_or("");
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (key.starts_with("vehicle ")) key = key.substr(8);
    return key.empty() ? "unknown" : key;
}

std::optional<StateShares> stateShares(const DiagnosisInputs& in) {
    if (!in.history || !in.history->states) return std::nullopt;
    const auto& states = *in.history->states;
    std::map<std::string, double> durations;
    std::string current = normalizedState(states.initial);
    double last = states.from;
    StateShares shares;
    for (const auto& change : states.changes) {
        durations[current] += std::max(0.0, change.ts - last);
        const std::string next = normalizedState(change.state);
        if (next == "online" && current != "online") ++shares.wakeUps;
        current = next;
        last = change.ts;
    }
    durations[current] += std::max(0.0, in.nowMs - last);
    double total = 0;
    for (const auto& [state, ms] : durations) total += ms;
    if (!(total > 0)) return std::nullopt;
    const auto percent = [&](const char* state) {
        const auto found = durations.find(state);
        return int(std::llround((found == durations.end() ? 0 : found->second) / total * 100));
    };
    shares.online = percent("online");
    shares.asleep = percent("asleep");
    shares.offline = percent("offline");
    return shares;
}

DiagRows sleepRows(const StateShares& shares) {
    return {
        {"Awake", std::to_string(shares.online) + "%", std::nullopt,
         shares.online >= 61 ? Verdict{QVTone::Warning, "rarely sleeps"} : Verdict{QVTone::Good, "normal"}},
        {"Asleep", std::to_string(shares.asleep) + "%", std::nullopt, std::nullopt},
        {"Out of touch", std::to_string(shares.offline) + "%", std::nullopt,
         shares.offline >= 16 ? std::optional(Verdict{QVTone::Warning, "connectivity gaps"}) : std::nullopt},
        {"Wake-ups", std::to_string(shares.wakeUps), "\u2248 " + formatNumber(shares.wakeUps / 7.0, 1) + " a day",
         std::nullopt},
    };
}

TrendCard trendCard(const DiagnosisInputs& in) {
    TrendCard card;
    if (!in.history) return card;
    const auto count = [&](const std::string& name) {
        const auto found = in.history->series.find(name);
        return found == in.history->series.end() ? std::size_t(0) : found->second.size();
    };
    if (count("ModuleTempMax") < 2 && count("IsolationResistance") < 2 && count("BrickSpread") < 2 &&
        count("TpmsPressureFl") < 2)
        return card;
    const std::vector<TrendChart> all{
        {"Pack temperature", "hottest module", "ModuleTempMax", 10, 45, ""},
        {"Isolation resistance", "healthy above 500 k\u03a9", "IsolationResistance", 500, 1'000'000'000, " k\u03a9"},
        {"Cell brick spread", "healthy under 80 mV", "BrickSpread", 0, 80, " mV"},
    };
    for (const auto& chart : all)
        if (count(chart.series) >= 2) card.charts.push_back(chart);
    const std::vector<std::tuple<const char*, const char*, bool>> corners{
        {"Fl", "FL", true}, {"Fr", "FR", true}, {"Rl", "RL", false}, {"Rr", "RR", false}};
    for (const auto& [suffix, label, front] : corners) {
        if (count(std::string("TpmsPressure") + suffix) < 2) continue;
        const double reference = coldReference(in, front);
        card.corners.push_back({suffix, label, front, reference - 0.2, reference + 0.35});
    }
    return card;
}

}  // namespace qv::app::pages
