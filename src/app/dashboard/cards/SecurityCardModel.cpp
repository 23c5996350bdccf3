#include "app/dashboard/cards/SecurityCardModel.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "app/dashboard/DashCards.h"
#include "core/text/Format.h"

namespace qv::app::pages {

namespace {

using design::QVTone;

constexpr std::array<const char*, 4> kDoors{"DriverFront", "PassengerFront", "DriverRear", "PassengerRear"};
constexpr std::array<std::pair<const char*, const char*>, 4> kWindows{{
    {"FdWindow", "Front driver"},
    {"FpWindow", "Front passenger"},
    {"RdWindow", "Rear driver"},
    {"RpWindow", "Rear passenger"},
}};

const JSONValue* rawValue(const Latest* latest, const char* name) {
    if (!latest || !latest->data) return nullptr;
    const auto found = latest->data->find(name);
    return found != latest->data->end() && found->second.v ? &*found->second.v : nullptr;
}

const bool* member(const JSONValue::Object& object, const char* name) {
    const auto found = object.find(name);
    return found == object.end() ? nullptr : found->second.asBool();
}

std::string joinedOpen(const std::vector<std::string>& open) {
    if (open.empty()) return "All closed";
    std::string text;
    for (const auto& part : open) text += (text.empty() ? "" : ", ") + part;
    return text + " open";
}

std::string openClosed(bool open) { return open ? "Open" : "Closed"; }
std::string onOff(bool on) { return on ? "On" : "Off"; }

}  // namespace

std::optional<bool> sentryState(const Latest* latest) {
    const JSONValue* value = rawValue(latest, "SentryMode");
    if (!value) return std::nullopt;
    if (const std::string* text = value->asString()) {
        std::string lowered = *text;
        std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        return !(lowered == "off" || lowered == "idle" || lowered.empty());
    }
    if (const bool* on = value->asBool()) return *on;
    return std::nullopt;
}

const JSONValue::Object* doorStates(const Latest* latest) {
    const JSONValue* value = rawValue(latest, "DoorState");
    return value ? value->asObject() : nullptr;
}

std::string openDoorsText(const JSONValue::Object& doors) {
    std::vector<std::string> open;
    for (const char* door : kDoors)
        if (const bool* isOpen = member(doors, door); isOpen && *isOpen) open.push_back(spacedWords(door));
    return joinedOpen(open);
}

std::optional<std::string> openWindowsText(const Latest* latest) {
    bool known = false;
    std::vector<std::string> open;
    for (const auto& [signal, label] : kWindows) {
        const JSONValue* value = rawValue(latest, signal);
        if (!value) continue;
        known = true;
        if (const double* opening = value->asNumber(); opening && *opening > 0) open.emplace_back(label);
    }
    if (!known) return std::nullopt;
    return joinedOpen(open);
}

std::string spacedWords(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto before = i > 0 ? static_cast<unsigned char>(text[i - 1]) : 0;
        if (i > 0 && std::isupper(c) && (std::islower(before) || std::isdigit(before))) result += ' ';
        result += char(c);
    }
    return result;
}

std::vector<CardBadge> securityBadges(const Latest* latest) {
    std::vector<CardBadge> badges;
    if (const auto locked = latest ? latest->boolean("Locked") : std::nullopt)
        badges.push_back({*locked ? "Locked" : "Unlocked", *locked ? QVTone::Good : QVTone::Warning});
    if (const auto sentry = sentryState(latest))
        badges.push_back({std::string("Sentry ") + (*sentry ? "on" : "off"), *sentry ? QVTone::Info : QVTone::Neutral});
    if (latest && latest->boolean("UserPresent").value_or(false)) badges.push_back({"Driver present", QVTone::Info});
    return badges;
}

std::vector<CardRow> securityRows(const Latest* latest) {
    std::vector<CardRow> rows;
    auto add = [&rows](std::string label, std::string value) {
        rows.push_back({std::move(label), std::move(value), {}, {}});
    };
    if (const JSONValue::Object* doors = doorStates(latest)) {
        add("Doors", openDoorsText(*doors));
        if (const bool* frunk = member(*doors, "Frunk")) add("Frunk", openClosed(*frunk));
        if (const bool* trunk = member(*doors, "Trunk")) add("Trunk", openClosed(*trunk));
    }
    if (const auto windows = openWindowsText(latest)) add("Windows", *windows);
    if (const auto valet = latest ? latest->boolean("ValetModeEnabled") : std::nullopt)
        add("Valet mode", onOff(*valet));
    if (const auto remote = latest ? latest->boolean("RemoteStartEnabled") : std::nullopt)
        add("Remote start", onOff(*remote));
    return rows;
}

SecurityCardContent securityCard(const Latest* latest) { return {securityBadges(latest), securityRows(latest)}; }

std::vector<CardRow> statusRows(const Latest* latest, const Vehicle* car, const fields::UnitPreferences& units) {
    std::vector<CardRow> rows;
    const std::string state = car && car->state ? *car->state : std::string(kMissing);
    rows.push_back({"State", state, {}, {}});
    const auto locked = latest ? latest->boolean("Locked") : std::nullopt;
    rows.push_back({"Locked", locked ? (*locked ? "Yes" : "No") : std::string(kMissing), {}, {}});
    if (const auto odometer = latest ? latest->number("Odometer") : std::nullopt)
        rows.push_back({"Odometer", cardDistance(units, odometer), {}, {}});
    if (car && car->firmware.wrappedValue) {
        const std::string& firmware = *car->firmware.wrappedValue;
        rows.push_back({"Firmware", firmware.substr(0, firmware.find(' ')), {}, {}});
    }
    return rows;
}

}  // namespace qv::app::pages
