#include "app/dashboard/cards/ClimateCardModel.h"

#include <algorithm>
#include <cmath>

#include "app/model/AntiMoldRun.h"
#include "core/text/Format.h"

namespace qv::app::pages {

namespace {

struct SeatRow {
    int pos;
    const char* label;
    const char* field;
    bool rear;
};
constexpr SeatRow kSeats[] = {
    {0, "Driver", "SeatHeaterLeft", false},        {1, "Pass", "SeatHeaterRight", false},
    {2, "Rear L", "SeatHeaterRearLeft", true},     {4, "Rear C", "SeatHeaterRearCenter", true},
    {5, "Rear R", "SeatHeaterRearRight", true},    {7, "3rd L", "SeatHeaterThirdRowLeft", true},
    {8, "3rd R", "SeatHeaterThirdRowRight", true},
};

int level(const Latest* latest, std::string_view name) {
    const auto value = latest ? latest->number(name) : std::nullopt;
    if (!value || !std::isfinite(*value)) return 0;
    return int(std::clamp(std::trunc(*value), -1000.0, 1000.0));
}

std::string unitText(double celsius, bool fahrenheit) {
    return formatNumber(fahrenheit ? celsius * 9 / 5 + 32 : celsius) + (fahrenheit ? " \u00b0F" : " \u00b0C");
}

}  // namespace

bool climateHasField(const Latest* latest, std::string_view name) {
    if (!latest || !latest->data) return false;
    const auto found = latest->data->find(std::string(name));
    return found != latest->data->end() && found->second.v.has_value();
}

bool climateOn(const Latest* latest) { return latest && latest->boolean("ClimateOn") == std::optional<bool>(true); }

std::vector<ClimateDetail> climateDetails(const Latest* latest, bool canControl, bool fahrenheit) {
    std::vector<ClimateDetail> out;
    if (!latest) return out;
    const bool on = climateOn(latest);
    const auto setPoint = latest->number("HvacLeftTemperatureRequest");
    if (on && setPoint)
        if (const auto eta = latest->number("CabinTempEta"); eta && *eta > 0 && std::isfinite(*eta))
            out.push_back({"to " + unitText(*setPoint, fahrenheit),
                           "\u2248 " + std::to_string(std::int64_t(std::min(*eta, 1.0e9))) + " min"});
    if (on)
        if (const auto fan = latest->number("HvacFanStatus")) out.push_back({"fan", formatNumber(*fan)});
    for (const auto& [signal, label] :
         {std::pair{"PreconditioningEnabled", "precond."}, std::pair{"RearDefrostEnabled", "defrost"}}) {
        const auto flag = latest->boolean(signal);
        if (!flag) continue;
        if (on)
            out.push_back({label, *flag ? "On" : "Off"});
        else if (*flag)
            out.push_back({label, "On"});
    }
    if (!canControl && setPoint) out.push_back({"set to", unitText(*setPoint, fahrenheit)});
    return out;
}

std::vector<ClimateChip> climateChips(const Latest* latest) {
    const bool climate = climateOn(latest);
    const bool defrost = latest && latest->boolean("DefrostMode") == std::optional<bool>(true);
    const bool wheel = latest && latest->boolean("HvacSteeringWheelHeatAuto") == std::optional<bool>(true);
    const bool keeper = (latest ? latest->string("ClimateKeeperMode") : std::nullopt).value_or("off") != "off";
    const bool protect = latest && latest->string("CabinOverheatProtectionMode") == std::optional<std::string>("On");
    return {
        {climate ? "Climate on" : "Climate off",
         climate,
         climate ? "auto_conditioning_stop" : "auto_conditioning_start",
         {}},
        {"Max defrost", defrost, "set_preconditioning_max", {{"on", JSONValue::boolean(!defrost)}}},
        {"Wheel heat", wheel, "remote_steering_wheel_heater_request", {{"on", JSONValue::boolean(!wheel)}}},
        {"Keep climate",
         keeper,
         "set_climate_keeper_mode",
         {{"climate_keeper_mode", JSONValue::number(keeper ? 0 : 1)}}},
        {"Cabin protect",
         protect,
         "set_cabin_overheat_protection",
         {{"on", JSONValue::boolean(!protect)}, {"fan_only", JSONValue::boolean(false)}}},
        {"Bioweapon", false, "set_bioweapon_mode", {{"on", JSONValue::boolean(true)}}},
    };
}

double setPointShown(double celsius, bool fahrenheit) {
    return fahrenheit ? std::round(celsius * 9 / 5 + 32) : celsius;
}

double setPointCelsius(double shown, bool fahrenheit) { return fahrenheit ? (shown - 32) * 5 / 9 : shown; }

std::optional<double> steppedSetPoint(double celsius, int direction, bool fahrenheit) {
    const double lower = fahrenheit ? 59 : 15;
    const double upper = fahrenheit ? 82 : 28;
    const double delta = fahrenheit ? 1 : 0.5;
    const double current = setPointShown(celsius, fahrenheit);
    const double next = std::min(std::max(current + direction * delta, lower), upper);
    if (next == current) return std::nullopt;
    return setPointCelsius(next, fahrenheit);
}

double committedCelsius(double celsius) { return std::round(celsius * 2) / 2; }

ClimateSeats climateSeats(const Latest* latest, std::optional<SeatMode> mode) {
    ClimateSeats seats;
    seats.picker = climateHasField(latest, "SeatFanFrontLeft") || climateHasField(latest, "SeatFanFrontRight") ||
                   climateHasField(latest, "AutoSeatClimateLeft");
    seats.showsVentilation = seats.picker && mode != SeatMode::heat;
    for (const SeatRow& row : kSeats) {
        if (!climateHasField(latest, row.field)) continue;
        if (!row.rear) {
            const bool vent = seats.showsVentilation;
            const char* signal = vent ? (row.pos == 0 ? "SeatFanFrontLeft" : "SeatFanFrontRight") : row.field;
            seats.front.push_back({row.pos, row.label, level(latest, signal), vent ? SeatMode::vent : SeatMode::heat});
        } else if (!seats.showsVentilation) {
            seats.rear.push_back({row.pos, row.label, level(latest, row.field), SeatMode::heat});
        }
    }
    seats.hint = "click a bar to set that level, click it again for off";
    if (!seats.picker) seats.hint += " \u2014 amber heats";
    return seats;
}

ClimateSeatCommand climateSeatCommand(const ClimateSeatTile& tile, int bar) {
    const int target = bar == tile.level ? 0 : bar;
    const std::string levelText = target > 0 ? "level " + std::to_string(target) : "off";
    if (tile.mode == SeatMode::vent)
        return {"remote_seat_cooler_request",
                {{"seat_position", JSONValue::number(tile.pos + 1)}, {"seat_cooler_level", JSONValue::number(target)}},
                tile.label + " ventilation " + levelText};
    return {"remote_seat_heater_request",
            {{"seat_position", JSONValue::number(tile.pos)}, {"level", JSONValue::number(target)}},
            tile.label + " heating " + levelText};
}

std::string antiMoldRowSubtitle(std::optional<std::int64_t> minutesLeft, const AntiMoldSummary& summary) {
    if (minutesLeft) return std::to_string(*minutesLeft) + " min left";
    if (summary.enabled.value_or(false)) return "After every drive \u00b7 " + antiMoldRunLength(summary.minutes);
    return "Dries the A/C after a drive";
}

}  // namespace qv::app::pages
