#pragma once
// The sixteen readings the driving view can show besides speed and power,
// and the member's layout of them: an ordered list that switches each one on
// or off. Both faces of the view follow it. The layout is stored as JSON text
// and always read through `normalised`, so that whatever the text holds the
// result lists every reading exactly once.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qv::app {

enum class HudItem {
    destination,
    battery,
    toGo,
    range,
    motors,
    aux,
    efficiency,
    used,
    packVA,
    peakDrain,
    peakRegen,
    packTemp,
    cellImbalance,
    isolation,
    outside,
    onArrival,
};

inline constexpr int kHudItemCount = 16;

std::string_view hudItemId(HudItem item);
std::optional<HudItem> hudItemFromId(std::string_view id);  // exact, case-sensitive
std::string_view hudItemTitle(HudItem item);
std::string_view hudItemHint(HudItem item);
const std::vector<HudItem>& allHudItems();  // declaration order

struct HudEntry {
    std::string id;
    bool on = true;
    bool operator==(const HudEntry&) const = default;
};

class HudLayout {
public:
    // The sixteen readings in declaration order, all on.
    static const std::vector<HudEntry>& defaultEntries();
    // Unreadable text (not an array of {"id": text, "on": bool}) starts from
    // nothing; unknown and repeated ids are dropped (the first wins); readings
    // missing from the text follow in declaration order, on.
    static HudLayout normalised(std::string_view raw);
    // The editor's result: ids in order, some switched off; normalised.
    static HudLayout fromOrder(const std::vector<std::string>& order, const std::set<std::string>& off);

    const std::vector<HudEntry>& entries() const { return entries_; }
    // Compact JSON with sorted keys, as stored.
    std::string raw() const;
    bool isDefault() const { return entries_ == defaultEntries(); }

    void setOn(std::string_view id, bool on);
    // A drag: the row at `from` lands at `to` (a position of the final list).
    void move(std::size_t from, std::size_t to);
    // The first entry with this id; absent when there is none.
    std::optional<bool> isOn(std::string_view id) const;
    // On unless the layout says off (a layout without the entry counts as on).
    bool onOrMissing(std::string_view id) const { return isOn(id).value_or(true); }
    std::vector<HudItem> visibleItems() const;

    bool operator==(const HudLayout&) const = default;

private:
    std::vector<HudEntry> entries_;
};

}  // namespace qv::app
