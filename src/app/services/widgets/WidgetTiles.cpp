#include "app/services/widgets/WidgetTiles.h"

#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <cmath>

#include "core/text/Ascii.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"

namespace qv::app::widgets {

namespace {

// The widget shows the rated range; it says so, as the battery card names the car's ranges.
constexpr const char* kRangeCaption = "Rated range";

std::string upper(std::string text) {
    // Upper case as the member reads it, not byte by byte: QString knows accents.
    return QString::fromStdString(text).toUpper().toStdString();
}

// Seconds since 1970 held inside what a date can name, so a foreign value
// never overflows the conversion.
qint64 clampedSeconds(double seconds) {
    constexpr double kLimit = 253'402'300'799;  // 9999-12-31
    if (!std::isfinite(seconds)) return 0;
    return static_cast<qint64>(std::clamp(seconds, -kLimit, kLimit));
}

std::string relativeText(double at, double now) {
    if (at <= now) return formatAgo(at * 1000, {.nowMs = now * 1000});
    const qint64 minutes = std::max<qint64>(1, clampedSeconds(std::ceil((at - now) / 60)));
    if (minutes < 60) return "in " + std::to_string(minutes) + "m";
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes % 60;
    if (hours < 24) return "in " + std::to_string(hours) + "h" + (rest ? " " + std::to_string(rest) + "m" : "");
    return "in " + std::to_string(hours / 24) + "d";
}

std::string clockText(double at) {
    // Hours and minutes: a stale line names the time of day, not the second.
    return formatShortTime(double(clampedSeconds(at)) * 1000);
}

}  // namespace

std::vector<std::string> tileIDs(const std::optional<std::vector<std::string>>& custom, const std::string& quickTiles,
                                 int count) {
    std::vector<std::string> ids;
    if (custom) {
        for (const std::string& id : *custom)
            if (isKnownButton(id)) ids.push_back(id);
        return ids;
    }
    std::size_t start = 0;
    while (start <= quickTiles.size()) {
        const std::size_t end = std::min(quickTiles.find(',', start), quickTiles.size());
        const std::string piece(asciiTrimmed(std::string_view(quickTiles).substr(start, end - start), " \t"));
        if (isKnownButton(piece)) ids.push_back(piece);
        start = end + 1;
    }
    if (ids.empty()) ids = {"lock", "climate", "charge", "sentry"};
    for (const std::string& id : buttonCatalogue()) {
        if (static_cast<int>(ids.size()) >= count) break;
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    return ids;
}

ControlState snapshotControlState(const CarSnapshot& snap) {
    ControlState state;
    state.locked = snap.locked;
    state.climateOn = snap.climateOn;
    state.pluggedIn = snap.pluggedIn;
    state.chargeKw = snap.chargeKw;
    state.sentry = snap.sentry;
    state.portOpen = snap.portOpen;
    state.canControl = snap.canControl;
    state.charging = snap.isChargingNow();
    if (snap.insideTemp) state.cabin = snap.temperatureText(snap.insideTemp);
    return state;
}

std::set<std::string> reportedTiles(const CarSnapshot& snap) {
    // The states the application's own tiles need; the other tiles it always
    // offers, or needs readings a snapshot does not keep.
    const std::pair<const char*, bool> stated[] = {
        {"lock", snap.locked.has_value()},        {"climate", snap.climateOn.has_value()},
        {"charge", snap.chargeState.has_value()}, {"sentry", snap.sentry.has_value()},
        {"port", snap.portOpen.has_value()},
    };
    std::set<std::string> ids;
    for (const auto& [id, known] : stated)
        if (known) ids.insert(id);
    if (ids.empty()) return {};
    for (const std::string& id : buttonCatalogue())
        if (std::none_of(std::begin(stated), std::end(stated), [&](const auto& one) { return id == one.first; }))
            ids.insert(id);
    return ids;
}

std::vector<RowTile> rowTiles(const CarSnapshot& snap, const std::optional<ControlFeedback>& feedback,
                              const std::optional<std::vector<std::string>>& custom, const std::string& quickTiles,
                              double now, int count) {
    ControlState state = snapshotControlState(snap);
    if (feedback) state = applyExpectedStates(state, snap.vin, feedback, now);
    // Following the application: its order, without the tiles it would not
    // show, padded from the rest of the catalogue.
    if (!custom) state.reported = reportedTiles(snap);
    const int ids = custom ? count : int(buttonCatalogue().size());
    const auto markedId = feedback ? tileIdForCommand(feedback->command, feedback->argument) : std::nullopt;
    std::vector<RowTile> tiles;
    for (ControlTile& tile : controlTiles(tileIDs(custom, quickTiles, ids), state)) {
        if (static_cast<int>(tiles.size()) >= count) break;
        std::optional<ControlFeedback::Mark> mark;
        if (feedback && markedId == tile.id) mark = feedback->mark();
        tiles.push_back({std::move(tile), mark});
    }
    return tiles;
}

std::optional<std::string> tileLink(const std::string& vin, const ControlTile& tile) {
    if (!isCarId(vin)) return std::nullopt;
    QUrl url;
    url.setScheme("quorvel");
    url.setHost("car");
    url.setPath("/" + QString::fromStdString(vin));
    QUrlQuery query;
    query.addQueryItem("page", "controls");
    query.addQueryItem("command", QUrl::toPercentEncoding(QString::fromStdString(tile.command)));
    if (tile.argument) query.addQueryItem("argument", QUrl::toPercentEncoding(QString::fromStdString(*tile.argument)));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded).toStdString();
}

std::vector<WidgetMetric> metricCells(const CarSnapshot& snap, double now) {
    std::vector<WidgetMetric> cells;
    if (snap.isChargingNow()) {
        if (snap.chargeKw)
            cells.push_back({"kw", formatNumber(*snap.chargeKw) + " kW", snap.fastCharger.value_or("Flowing"), true});
        if (snap.ratedRange) cells.push_back({"range", snap.rangeText(), kRangeCaption});
        if (snap.energyAdded && *snap.energyAdded > 0)
            cells.push_back(
                {"added", formatNumber(*snap.energyAdded, *snap.energyAdded < 10 ? 1 : 0) + " kWh", "Added"});
    } else {
        if (snap.ratedRange) cells.push_back({"range", snap.rangeText(), kRangeCaption});
        if (snap.insideTemp) cells.push_back({"cabin", snap.temperatureText(snap.insideTemp), "Cabin"});
        if (snap.chargeLimit) cells.push_back({"limit", formatNumber(*snap.chargeLimit) + "%", "Limit"});
    }
    if (cells.empty()) cells.push_back({"seen", snap.lastSeenText(now), "Last seen"});
    if (cells.size() > 3) cells.resize(3);
    return cells;
}

std::string statusText(const CarSnapshot& snap, const StatusTextStyle& style, double now) {
    const CarPhase phase = snap.phase(now);
    std::string label;
    if (phase == CarPhase::parked && snap.pluggedIn && snap.chargeState == "Complete") {
        label = "Charged";
    } else {
        switch (phase) {
            case CarPhase::charging:
                label = "Charging";
                break;
            case CarPhase::driving:
                label = "Driving";
                break;
            case CarPhase::antiMold:
                label = "Anti Mold";
                break;
            case CarPhase::asleep:
                label = "Sleeping";
                break;
            case CarPhase::offline:
                label = "Offline";
                break;
            case CarPhase::parked:
                label = "Parked";
                break;
        }
    }
    const auto art = [&](std::string text) { return style.art ? upper(std::move(text)) : text; };
    if (snap.stale) {
        const double at = snap.statusUpdatedAtSince1970().value_or(snap.capturedAtSince1970());
        return art("Last " + asciiLowered(label) + " · ") + clockText(at);
    }
    const std::string shown = art(label);
    switch (phase) {
        case CarPhase::charging: {
            if (const auto done = snap.chargeDone(now)) {
                const std::string suffix =
                    snap.chargeLimit ? " to " + formatNumber(*snap.chargeLimit) + "%" : art(" to limit");
                const std::string part = relativeText(*done, now) + suffix;
                return style.compact ? part : shown + " · " + part;
            }
            if (snap.chargeKw) return shown + art(" · " + formatNumber(*snap.chargeKw) + " kW");
            return shown;
        }
        case CarPhase::antiMold: {
            const auto end = snap.antiMoldEnd(now);
            return end ? shown + " · " + relativeText(*end, now) : shown;
        }
        default: {
            const auto since = snap.phaseSince(now);
            return since ? shown + " · " + relativeText(*since, now) : shown;
        }
    }
}

double relativeTextChangeIn(double at, double now) {
    if (at > now) {
        // "in 5m" counts whole minutes up: it turns "in 4m" when 4 are left.
        const double left = at - now;
        return left - (std::ceil(left / 60) - 1) * 60;
    }
    const double age = now - at;
    const double unit = age < 60 ? 1 : age < 3600 ? 60 : age < 86400 ? 3600 : 86400;
    return (std::floor(age / unit) + 1) * unit - age;
}

std::optional<double> relativeTextsChangeIn(const CarSnapshot& snap, bool withLastSeen, double now) {
    std::vector<double> shown;
    if (!snap.stale) {
        // The time the status line names, as `statusText` picks it.
        const CarPhase phase = snap.phase(now);
        const auto at = phase == CarPhase::charging   ? snap.chargeDone(now)
                        : phase == CarPhase::antiMold ? snap.antiMoldEnd(now)
                                                      : snap.phaseSince(now);
        if (at) shown.push_back(*at);
    }
    if (withLastSeen && snap.lastSeen && *snap.lastSeen > 0) shown.push_back(*snap.lastSeen / 1000);
    std::optional<double> soonest;
    for (const double at : shown) {
        if (!std::isfinite(at)) continue;
        const double in = relativeTextChangeIn(at, now);
        if (!soonest || in < *soonest) soonest = in;
    }
    return soonest;
}

std::string phaseSymbol(CarPhase phase) {
    switch (phase) {
        case CarPhase::charging:
            return "bolt.fill";
        case CarPhase::driving:
            return "location.north.fill";
        case CarPhase::antiMold:
            return "wind";
        case CarPhase::asleep:
            return "moon.zzz.fill";
        case CarPhase::offline:
            return "wifi.slash";
        case CarPhase::parked:
            return "";
    }
    return "";
}

}  // namespace qv::app::widgets
