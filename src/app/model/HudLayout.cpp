#include "app/model/HudLayout.h"

#include <algorithm>
#include <array>
#include <set>

#include "core/json/Json.h"

namespace qv::app {
namespace {

struct HudItemText {
    HudItem item;
    std::string_view id;
    std::string_view title;
    std::string_view hint;
};

constexpr std::array<HudItemText, kHudItemCount> kHudItemTexts{{
    {HudItem::destination, "destination", "Destination", "Where you're heading, with the ETA"},
    {HudItem::battery, "battery", "Battery", "Charge left, in percent"},
    {HudItem::toGo, "toGo", "To go", "Distance to the destination"},
    {HudItem::range, "range", "Range", "Estimated range \u2014 stands in for To go with no destination set"},
    {HudItem::motors, "motors", "Motors", "Power per motor \u00b7 cluster only"},
    {HudItem::aux, "aux", "Aux power", "Heating, air and the rest \u00b7 cluster only"},
    {HudItem::efficiency, "efficiency", "Efficiency", "Wh per km or mile on this drive"},
    {HudItem::used, "used", "Energy used", "kWh spent on this drive"},
    {HudItem::packVA, "packVA", "Pack volts \u00b7 amps", "Pack voltage and current \u00b7 cluster only"},
    {HudItem::peakDrain, "peakDrain", "Peak drain", "The hardest pull this drive"},
    {HudItem::peakRegen, "peakRegen", "Peak regen", "The strongest regen this drive"},
    {HudItem::packTemp, "packTemp", "Pack temperature", "The pack's warmest module"},
    {HudItem::cellImbalance, "cellImbalance", "Cell imbalance", "Spread between the cells \u00b7 cluster only"},
    {HudItem::isolation, "isolation", "Isolation", "High-voltage isolation \u00b7 cluster only"},
    {HudItem::outside, "outside", "Outside temperature", "The air outside"},
    {HudItem::onArrival, "onArrival", "Charge on arrival", "Charge expected at the destination"},
}};

const HudItemText& hudItemText(HudItem item) { return kHudItemTexts[static_cast<std::size_t>(item)]; }

// The stored entries, or nothing when any of them is malformed: one bad
// entry makes the whole text unreadable.
std::vector<HudEntry> decodeHudEntries(std::string_view raw) {
    if (raw.empty()) return {};
    Json json;
    try {
        json = parseJson(raw);
    } catch (const DecodeError&) {
        return {};
    }
    if (!json.is_array()) return {};
    std::vector<HudEntry> entries;
    for (const auto& element : json) {
        if (!element.is_object()) return {};
        const auto id = element.find("id");
        const auto on = element.find("on");
        if (id == element.end() || on == element.end() || !id->is_string() || !on->is_boolean()) return {};
        entries.push_back({id->get<std::string>(), on->get<bool>()});
    }
    return entries;
}

}  // namespace

std::string_view hudItemId(HudItem item) { return hudItemText(item).id; }
std::string_view hudItemTitle(HudItem item) { return hudItemText(item).title; }
std::string_view hudItemHint(HudItem item) { return hudItemText(item).hint; }

std::optional<HudItem> hudItemFromId(std::string_view id) {
    for (const auto& text : kHudItemTexts)
        if (text.id == id) return text.item;
    return std::nullopt;
}

const std::vector<HudItem>& allHudItems() {
    static const std::vector<HudItem> items = [] {
        std::vector<HudItem> all;
        for (const auto& text : kHudItemTexts) all.push_back(text.item);
        return all;
    }();
    return items;
}

const std::vector<HudEntry>& HudLayout::defaultEntries() {
    static const std::vector<HudEntry> entries = [] {
        std::vector<HudEntry> all;
        for (const auto& text : kHudItemTexts) all.push_back({std::string(text.id), true});
        return all;
    }();
    return entries;
}

HudLayout HudLayout::normalised(std::string_view raw) {
    HudLayout layout;
    std::set<std::string> taken;
    for (auto& entry : decodeHudEntries(raw)) {
        if (!hudItemFromId(entry.id) || taken.contains(entry.id)) continue;
        taken.insert(entry.id);
        layout.entries_.push_back(std::move(entry));
    }
    for (const auto& text : kHudItemTexts)
        if (!taken.contains(std::string(text.id))) layout.entries_.push_back({std::string(text.id), true});
    return layout;
}

HudLayout HudLayout::fromOrder(const std::vector<std::string>& order, const std::set<std::string>& off) {
    Json array = Json::array();
    for (const auto& id : order) array.push_back(Json{{"id", id}, {"on", !off.contains(id)}});
    return normalised(dumpJson(array));
}

std::string HudLayout::raw() const {
    Json array = Json::array();
    // Keys in sorted order: "id" before "on".
    for (const auto& entry : entries_) array.push_back(Json{{"id", entry.id}, {"on", entry.on}});
    return dumpJson(array);
}

void HudLayout::setOn(std::string_view id, bool on) {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const HudEntry& e) { return e.id == id; });
    if (found != entries_.end()) found->on = on;
}

void HudLayout::move(std::size_t from, std::size_t to) {
    if (from >= entries_.size() || to >= entries_.size() || from == to) return;
    HudEntry moved = entries_[from];
    entries_.erase(entries_.begin() + std::ptrdiff_t(from));
    entries_.insert(entries_.begin() + std::ptrdiff_t(to), std::move(moved));
}

std::optional<bool> HudLayout::isOn(std::string_view id) const {
    for (const auto& entry : entries_)
        if (entry.id == id) return entry.on;
    return std::nullopt;
}

std::vector<HudItem> HudLayout::visibleItems() const {
    std::vector<HudItem> items;
    for (const auto& entry : entries_)
        if (const auto item = hudItemFromId(entry.id); item && entry.on) items.push_back(*item);
    return items;
}

}  // namespace qv::app
