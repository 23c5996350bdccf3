#pragma once
// The quick tiles at the top of the Controls page: built from the car's live
// state (each says what the car does now and what a tap changes), shown in
// the member's stored order ("ts_quick": visible ids joined by ","), and
// what a tap does.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Car.h"
#include "core/model/Command.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

struct QuickAction {
    std::string id;
    std::string icon;
    bool on = false;
    std::string state;
    std::string hint;
    std::string command;  // "antimold" for the Anti Mold tile
    std::map<std::string, JSONValue> args;
    std::optional<std::string> verb;
    bool warn = false;
    bool enabled = true;

    bool operator==(const QuickAction&) const = default;
};

struct TileInputs {
    const Latest* latest = nullptr;
    const AntiMoldSummary* antimold = nullptr;  // the selected car's
    std::optional<std::int64_t> antiMoldMinutesLeft;
    bool fahrenheit = false;
};

std::vector<QuickAction> quickActions(const TileInputs& inputs);

const std::vector<std::string>& defaultQuickTileOrder();
// The stored value read: split at ",", empty pieces dropped, nothing trimmed;
// the default order when nothing is left.
std::vector<std::string> parseQuickOrder(std::string_view stored);
std::string joinQuickOrder(const std::vector<std::string>& ids);
// The tiles of `all` in the order of `order`; ids without a tile are skipped.
std::vector<QuickAction> visibleTiles(const std::vector<QuickAction>& all, const std::vector<std::string>& order);

// The tile editor's start: stored ids that name a tile, then the others;
// hidden are those the stored order leaves out.
std::vector<std::string> editorStartOrder(const std::vector<QuickAction>& all, const std::vector<std::string>& order);
std::set<std::string> editorStartHidden(const std::vector<QuickAction>& all, const std::vector<std::string>& order);
std::set<std::string> editorDefaultHidden(const std::vector<QuickAction>& all);
// What Save stores: the order without the hidden ids.
std::vector<std::string> editorVisible(const std::vector<std::string>& order, const std::set<std::string>& hidden);

std::string antiMoldTileHint(std::int64_t minutesLeft, const AntiMoldSummary& summary);
bool defrostIsOn(const Latest* latest);

// What a tap does.
struct TileTap {
    enum class Kind { stopAntiMold, askAntiMold, confirm, send };
    Kind kind = Kind::send;
    std::string label;
    bool operator==(const TileTap&) const = default;
};
TileTap tapTile(const QuickAction& tile, const std::vector<CommandSpec>& catalogue);

// The label of a handed-over command: the verb (or state) of the first tile
// with that command whose arguments all match; absent when none does.
std::optional<std::string> tileLabelFor(const std::vector<QuickAction>& tiles, std::string_view command,
                                        const std::map<std::string, JSONValue>& args);

}  // namespace qv::app::pages
