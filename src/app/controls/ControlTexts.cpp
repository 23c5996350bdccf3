#include "app/controls/ControlTexts.h"

#include <cmath>
#include <limits>

#include "app/controls/CommandCatalogue.h"
#include "app/model/AntiMoldRun.h"
#include "core/text/Format.h"
#include "core/text/NumberText.h"

namespace qv::app::pages {

namespace {

constexpr double kDefaultVolumeMax = 11;
constexpr std::size_t kRecentCommands = 5;

std::int64_t cutWhole(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 9.2e18;
    return std::int64_t(std::clamp(std::trunc(value), -kLimit, kLimit));
}

std::string lowered(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trimmedText(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::optional<std::string> nonEmpty(const Latest* latest, const char* name) {
    if (!latest) return std::nullopt;
    auto value = latest->string(name);
    if (!value || value->empty()) return std::nullopt;
    return value;
}

}  // namespace

std::string formatTemp(std::optional<double> celsius, bool fahrenheit) {
    if (!celsius) return std::string(kMissing);
    const double shown = fahrenheit ? *celsius * 9 / 5 + 32 : *celsius;
    return formatNumber(shown) + (fahrenheit ? " \u00b0F" : " \u00b0C");
}

std::string wholeNumberText(double value) { return std::to_string(cutWhole(value)); }

bool hasLiveField(const Latest* latest, std::string_view name) {
    return latest && latest->data && !latest->data->empty() && latest->data->contains(std::string(name));
}

std::optional<std::string> commandHint(std::string_view command, const Latest* latest, bool fahrenheit) {
    if (!latest) return std::nullopt;
    const auto numberText = [&](const char* signal, const char* suffix) -> std::optional<std::string> {
        const auto value = latest->number(signal);
        if (!value) return std::nullopt;
        return formatNumber(*value) + suffix;
    };
    const auto modeHint = [&](const char* signal) -> std::optional<std::string> {
        if (const auto text = latest->string(signal); text && !text->empty()) return spacedWords(*text);
        if (const auto value = latest->number(signal)) return formatNumber(*value);
        return std::nullopt;
    };
    const auto flagHint = [&](const char* signal, const char* yes, const char* no) -> std::optional<std::string> {
        const auto flag = latest->boolean(signal);
        if (!flag) return std::nullopt;
        return std::string(*flag ? yes : no);
    };
    if (command == "set_charge_limit") return numberText("ChargeLimitSoc", "%");
    if (command == "set_charging_amps") return numberText("ChargeAmps", " A");
    if (command == "set_temps") {
        const auto value = latest->number("HvacLeftTemperatureRequest");
        if (!value) return std::nullopt;
        return formatTemp(value, fahrenheit);
    }
    if (command == "set_cabin_overheat_protection") return modeHint("CabinOverheatProtectionMode");
    if (command == "set_climate_keeper_mode") return modeHint("ClimateKeeperMode");
    if (command == "remote_seat_heater_request") {
        const auto value = latest->number("SeatHeaterLeft");
        if (!value) return std::nullopt;
        return "Driver " + formatNumber(*value);
    }
    if (command == "set_valet_mode") return flagHint("ValetModeEnabled", "On", "Off");
    if (command == "charge_port_door_open" || command == "charge_port_door_close")
        return flagHint("ChargePortDoorOpen", "Open", "Closed");
    if (command == "adjust_volume") return numberText("MediaAudioVolume", "");
    if (command == "set_vehicle_name") return latest->string("VehicleName");
    if (command == "schedule_software_update") {
        const auto version = latest->string("SoftwareUpdateVersion");
        if (!version || trimmedText(*version).empty()) return std::nullopt;
        return trimmedText(*version);
    }
    return std::nullopt;
}

bool isCommandAvailable(std::string_view command, const Latest* latest) {
    if (command != "schedule_software_update" && command != "cancel_software_update") return true;
    if (!latest) return false;
    const std::string status = lowered(latest->string("SoftwareUpdateStatus").value_or(""));
    const std::string version = trimmedText(latest->string("SoftwareUpdateVersion").value_or(""));
    if (command == "schedule_software_update")
        return !version.empty() && status != "installing" && status != "scheduled";
    return status == "scheduled" || status.find("downloading") != std::string::npos;
}

std::vector<std::string> coveredCommands(const CoverInputs& in) {
    std::vector<std::string> out;
    if (in.searching || !in.permitted) return out;
    out = {"set_temps", "set_charge_limit", "set_charging_amps"};
    bool seatHeat = false;
    for (const SeatPos& seat : seatTable()) seatHeat = seatHeat || hasLiveField(in.latest, seat.field);
    if (seatHeat) {
        out.emplace_back("remote_seat_heater_request");
        if (ventilationAvailable(in.latest)) out.emplace_back("remote_seat_cooler_request");
    }
    if (in.mediaShown)
        for (const char* name : {"media_toggle_playback", "media_prev_track", "media_next_track", "media_volume_down",
                                 "media_volume_up", "adjust_volume"})
            out.emplace_back(name);
    return out;
}

bool mediaAvailable(const Latest* latest) {
    return latest && (latest->string("MediaNowPlayingTitle") || latest->string("MediaPlaybackStatus") ||
                      latest->number("MediaAudioVolume"));
}

bool mediaControlsEnabled(const Latest* latest, bool permitted) {
    if (!permitted) return false;
    if (!latest) return true;
    return latest->boolean("MediaRemoteControlEnabled").value_or(true);
}

bool isMediaPlaying(const Latest* latest) {
    return latest && latest->string("MediaPlaybackStatus") == std::optional<std::string>("Playing");
}

double volumeMax(const Latest* latest) {
    const double reported =
        latest ? latest->number("MediaAudioVolumeMax").value_or(kDefaultVolumeMax) : kDefaultVolumeMax;
    return std::isfinite(reported) ? std::max(1.0, reported) : kDefaultVolumeMax;
}

std::optional<std::string> nowPlayingSubtitle(const Latest* latest) {
    const auto artist = nonEmpty(latest, "MediaNowPlayingArtist");
    const auto album = nonEmpty(latest, "MediaNowPlayingAlbum");
    if (artist && album) return *artist + " \u2014 " + *album;
    if (artist) return artist;
    if (album) return album;
    if (auto station = nonEmpty(latest, "MediaNowPlayingStation")) return station;
    if (auto device = nonEmpty(latest, "MediaSourceDevice")) return device;
    // A source that reads as a number ("3", "12.5") is a code, not a name.
    if (auto source = nonEmpty(latest, "MediaPlaybackSource"); source && !readNumberText(*source)) return source;
    return std::nullopt;
}

std::string mediaTimeText(double milliseconds) {
    const double seconds = std::isfinite(milliseconds) ? std::round(milliseconds / 1000) : 0;
    const std::int64_t whole = seconds < 1 ? 0 : cutWhole(seconds);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld", static_cast<long long>(whole / 60),
                  static_cast<long long>(whole % 60));
    return buffer;
}

std::optional<std::int64_t> runningMinutes(const AntiMoldSummary* summary, double nowSeconds) {
    if (!summary) return std::nullopt;
    const auto left = summary->minutesLeft(nowSeconds);
    // A run whose end has passed is over, whatever the flag still says.
    if (!left || *left <= 0) return std::nullopt;
    return left;
}

AntiMoldTexts antiMoldCardTexts(std::optional<std::int64_t> minutesLeft, const AntiMoldSummary* summary) {
    if (!minutesLeft)
        return {"Anti Mold", "Dry the A/C for " + antiMoldRunLength(summary ? summary->minutes : std::nullopt)};
    if (*minutesLeft > 0 && !(summary && summary->cleanup_pending.value_or(false)))
        return {"Anti Mold", "Drying\u00a0the\u00a0A/C \u00b7 " + std::to_string(*minutesLeft) + "\u00a0min\u00a0left"};
    return {"Anti Mold", "Restoring climate \u00b7 retrying"};
}

TempStepper cabinStepper(double celsius, bool fahrenheit) {
    TempStepper stepper;
    if (fahrenheit) {
        stepper.shown = std::round(celsius * 9 / 5 + 32);
        stepper.lowest = 59;
        stepper.highest = 82;
        stepper.step = 1;
        stepper.label = wholeNumberText(stepper.shown) + " \u00b0F";
    } else {
        stepper.shown = celsius;
        stepper.label = formatNumber(celsius) + " \u00b0C";
    }
    return stepper;
}

double storedCelsius(double shown, bool fahrenheit) {
    if (!fahrenheit) return shown;
    return std::round((shown - 32) * 5 / 9 * 2) / 2;
}

const std::vector<SeatPos>& seatTable() {
    static const std::vector<SeatPos> table{
        {0, "Driver", "SeatHeaterLeft", false},        {1, "Pass", "SeatHeaterRight", false},
        {2, "Rear L", "SeatHeaterRearLeft", true},     {4, "Rear C", "SeatHeaterRearCenter", true},
        {5, "Rear R", "SeatHeaterRearRight", true},    {7, "3rd L", "SeatHeaterThirdRowLeft", true},
        {8, "3rd R", "SeatHeaterThirdRowRight", true},
    };
    return table;
}

int seatLevel(const Latest* latest, std::string_view signal) {
    if (!latest) return 0;
    const auto value = latest->number(signal);
    if (!value || !std::isfinite(*value)) return 0;
    return int(std::clamp(std::trunc(*value), -1000.0, 1000.0));
}

bool ventilationAvailable(const Latest* latest) {
    return hasLiveField(latest, "SeatFanFrontLeft") || hasLiveField(latest, "SeatFanFrontRight") ||
           hasLiveField(latest, "AutoSeatClimateLeft");
}

SeatCommand seatCommand(const SeatPos& seat, bool vent, int target) {
    const std::string level = target > 0 ? "level " + std::to_string(target) : "off";
    if (vent)
        return {"remote_seat_cooler_request",
                {{"seat_position", JSONValue::number(seat.pos + 1)}, {"seat_cooler_level", JSONValue::number(target)}},
                seat.label + " vent " + level};
    return {"remote_seat_heater_request",
            {{"seat_position", JSONValue::number(seat.pos)}, {"level", JSONValue::number(target)}},
            seat.label + " " + level};
}

int seatTarget(int bar, int current) { return bar == current ? 0 : bar; }

std::vector<AppEvent> recentCommandEvents(const std::vector<AppEvent>& events) {
    std::vector<AppEvent> out;
    for (const AppEvent& event : events) {
        if (event.kind != std::optional<std::string>("command")) continue;
        out.push_back(event);
        if (out.size() == kRecentCommands) break;
    }
    return out;
}

}  // namespace qv::app::pages
