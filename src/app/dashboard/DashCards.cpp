#include "app/dashboard/DashCards.h"

#include <algorithm>
#include <set>

namespace qv::app::pages {

namespace {

bool anySignal(const Latest* latest, std::initializer_list<std::string_view> names) {
    return std::any_of(names.begin(), names.end(), [&](std::string_view name) { return hasSignal(latest, name); });
}

}  // namespace

const CardEntry* findCard(std::string_view id) {
    for (const CardEntry& entry : kCardCatalogue)
        if (entry.id == id) return &entry;
    return nullptr;
}

std::vector<std::string> catalogueIds() {
    std::vector<std::string> ids;
    for (const CardEntry& entry : kCardCatalogue) ids.emplace_back(entry.id);
    return ids;
}

std::vector<std::string> visibleCardIds(const std::optional<DashboardLayout>& layout) {
    auto ids = DashboardLayout::resolvedOrder(catalogueIds(), layout ? layout->order : std::nullopt);
    if (layout && layout->hidden) {
        const std::set<std::string> hidden(layout->hidden->begin(), layout->hidden->end());
        std::erase_if(ids, [&](const std::string& id) { return hidden.contains(id); });
    }
    return ids;
}

bool hasSignal(const Latest* latest, std::string_view name) {
    if (!latest || !latest->data) return false;
    const auto found = latest->data->find(std::string(name));
    return found != latest->data->end() && found->second.v.has_value();
}

bool hasChargingData(const Latest* latest) {
    return anySignal(latest, {"DetailedChargeState", "ChargeAmps", "ChargePortDoorOpen", "ACChargingEnergyIn"});
}

bool hasClimateData(const Latest* latest) { return anySignal(latest, {"InsideTemp", "OutsideTemp", "ClimateOn"}); }

bool hasSecurityData(const Latest* latest) {
    if (!latest) return false;
    if (latest->boolean("Locked")) return true;
    // The sentry mode and the doors each tell a security state by themselves.
    return anySignal(latest, {"SentryMode", "DoorState"});
}

bool hasSoftwareData(const Latest* latest) {
    return latest && (latest->string("Version") || latest->string("SoftwareUpdateVersion"));
}

bool hasMediaData(const Latest* latest) {
    return latest && (latest->string("MediaNowPlayingTitle") || latest->string("MediaPlaybackStatus") ||
                      latest->number("MediaAudioVolume"));
}

bool hasWeatherData(const Latest* latest) {
    return anySignal(latest, {"Weather", "SolarRadiation", "SunshineToday", "RainInMinutes", "Sunrise"});
}

bool hasEfficiencyData(const BatteryHealth* battery) {
    if (!battery) return false;
    return (battery->efficiency && battery->efficiency->whPerMile) || battery->est_range;
}

bool hasTirePressure(const Latest* latest) {
    if (!latest) return false;
    for (const char* corner : {"Fl", "Fr", "Rl", "Rr"})
        if (latest->number(std::string("TpmsPressure") + corner)) return true;
    return false;
}

bool hasPackData(const Latest* latest) {
    return latest &&
           (latest->number("PackVoltage") || latest->number("ModuleTempMax") || latest->number("BrickVoltageMax"));
}

std::optional<std::pair<double, double>> carCoordinate(const Latest* latest) {
    if (!latest || !latest->data) return std::nullopt;
    const auto found = latest->data->find("Location");
    if (found == latest->data->end() || !found->second.v) return std::nullopt;
    const auto* object = found->second.v->asObject();
    if (!object) return std::nullopt;
    const auto latitude = object->find("latitude");
    const auto longitude = object->find("longitude");
    if (latitude == object->end() || longitude == object->end()) return std::nullopt;
    const double* lat = latitude->second.asNumber();
    const double* lon = longitude->second.asNumber();
    if (!lat || !lon) return std::nullopt;
    return std::pair{*lat, *lon};
}

double recentChargesEnergy(const std::vector<ChargeSession>& charges) {
    double total = 0;
    for (const ChargeSession& session : charges) total += session.kwh.value_or(0);
    return total;
}

bool cardShown(std::string_view id, const CardInputs& in) {
    const Latest* latest = in.latest;
    if (id == "driving") return in.driving && in.driving->staleDriving.value_or(false);
    if (id == "battery" || id == "health" || id == "status" || id == "vehicle") return true;
    if (id == "charging") return (latest && latest->isCharging()) || hasChargingData(latest);
    if (id == "climate") return hasClimateData(latest);
    if (id == "tires") return hasTirePressure(latest);
    if (id == "pack") return hasPackData(latest);
    if (id == "drive") return carCoordinate(latest).has_value();
    if (id == "weather") return hasWeatherData(latest);
    if (id == "security") return hasSecurityData(latest);
    if (id == "software") return hasSoftwareData(latest);
    if (id == "media") return hasMediaData(latest);
    if (id == "efficiency") return hasEfficiencyData(in.battery);
    if (id == "trips") return in.hasRecentDrives;
    if (id == "charging_recent") return in.hasRecentCharges;
    if (id == "usage") return in.isAdmin && in.summary && in.summary->tesla && in.summary->tesla->calls;
    return false;
}

std::vector<design::LayoutEditorItem> layoutEditorItems(bool streaming) {
    std::vector<design::LayoutEditorItem> items;
    for (const CardEntry& entry : kCardCatalogue) {
        design::LayoutEditorItem item{std::string(entry.id), std::string(entry.title), std::nullopt};
        if (entry.needsStreaming && !streaming) item.lockedNote = "needs live telemetry";
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<std::string> layoutStartOrder(const std::optional<DashboardLayout>& layout) {
    return DashboardLayout::resolvedOrder(catalogueIds(), layout ? layout->order : std::nullopt);
}

std::vector<std::string> layoutStartHidden(const std::optional<DashboardLayout>& layout) {
    if (!layout || !layout->hidden) return {};
    std::vector<std::string> hidden = *layout->hidden;
    std::sort(hidden.begin(), hidden.end());
    hidden.erase(std::unique(hidden.begin(), hidden.end()), hidden.end());
    return hidden;
}

}  // namespace qv::app::pages
