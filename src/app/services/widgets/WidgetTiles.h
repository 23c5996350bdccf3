#pragma once
// What the widgets' tile row, figures and status line say, apart from how
// they are drawn: which tiles a row shows, each tile's state and badge, the
// link of a tile the application must confirm, the controls widget's
// figures and the one-line state of the car.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/services/widgets/CarSnapshot.h"
#include "app/services/widgets/CommandFeedback.h"
#include "app/services/widgets/WidgetButtons.h"

namespace qv::app::widgets {

inline constexpr int kTileSlots = 5;

// The row's ids: the widget's own (known ids only), else the application's
// quick tiles ("ts_quick"), else the default four; then the catalogue's
// other ids until `count` (the own ids are never padded).
std::vector<std::string> tileIDs(const std::optional<std::vector<std::string>>& custom, const std::string& quickTiles,
                                 int count = kTileSlots);
ControlState snapshotControlState(const CarSnapshot& snap);

struct RowTile {
    ControlTile tile;
    std::optional<ControlFeedback::Mark> mark;
};
// The tiles the application's quick tiles would offer for the snapshot: it
// shows a tile only for a state the car reports, so a row that follows the
// application leaves out the others and moves on to the next; every id
// while the snapshot reports none of those states (a placeholder).
std::set<std::string> reportedTiles(const CarSnapshot& snap);
// The tiles of a row for the snapshot, the live feedback laid over its state;
// following the application (no own ids), only `reportedTiles`.
std::vector<RowTile> rowTiles(const CarSnapshot& snap, const std::optional<ControlFeedback>& feedback,
                              const std::optional<std::vector<std::string>>& custom, const std::string& quickTiles,
                              double now, int count = kTileSlots);

// "quorvel://car/<VIN>?page=controls&command=…[&argument=…]": the tile that
// opens, unlocks, starts or sounds the car is confirmed in the application.
// None for a VIN that cannot name a car.
std::optional<std::string> tileLink(const std::string& vin, const ControlTile& tile);

struct WidgetMetric {
    std::string id;
    std::string value;
    std::string caption;
    bool accent = false;  // drawn in the skin's accent
};
std::vector<WidgetMetric> metricCells(const CarSnapshot& snap, double now);

// The status line's text. `relative` writes a time as the platform's relative
// text ("in 2h", "5m ago") and `clock` as a time of day.
struct StatusTextStyle {
    bool art = false;
    bool compact = false;
};
std::string statusText(const CarSnapshot& snap, const StatusTextStyle& style, double now);
// Seconds until a relative time written at `now` for the time `at` (both s
// since 1970) reads differently: "5s ago" each second, "5m ago" and "in 40m"
// each minute, "3h ago" each hour, "2d ago" each day.
double relativeTextChangeIn(double at, double now);
// The same for the relative times a card of the snapshot shows: its status
// line's and, `withLastSeen`, the last-seen figure's. None when it shows none.
std::optional<double> relativeTextsChangeIn(const CarSnapshot& snap, bool withLastSeen, double now);
// The phase's symbol name; empty for a parked car.
std::string phaseSymbol(CarPhase phase);

}  // namespace qv::app::widgets
