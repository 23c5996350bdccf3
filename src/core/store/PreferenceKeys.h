#pragma once
// Every key the client keeps in its preferences, declared once: name, type,
// default and suite. Names are a contract with the files earlier runs and the
// other deliverables wrote; code elsewhere names keys only through these.
//
// Caches (answers, readings, snapshots that can be fetched again) are not
// preferences: they live in the cache folder (CacheFiles.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/Json.h"

namespace qv::prefs {

// Which file: `shared` is read by every deliverable, `app` by the application only.
enum class Suite { shared, app };

template <class T>
struct Key {
    using Value = T;
    std::string_view name;
    Suite suite;
    T fallback{};
};

// One key per member, named "<prefix><member>" ("batteryFetchedAt.<vin>").
template <class T>
struct KeyFamily {
    using Value = T;
    std::string_view prefix;
    Suite suite;
    T fallback{};
};

// A member of a family, as the reads and writes take it.
template <class T>
struct MemberKey {
    using Value = T;
    std::string name;
    Suite suite;
    T fallback{};
};

template <class T>
MemberKey<T> member(const KeyFamily<T>& family, std::string_view name) {
    return {std::string(family.prefix) + std::string(name), family.suite, family.fallback};
}

using Text = std::optional<std::string>;
using Texts = std::vector<std::string>;

// ---- the server and the session --------------------------------------------
inline const Key<Text> serverURL{"serverURL", Suite::shared};
inline const Key<std::int64_t> sessionGeneration{"sessionGeneration", Suite::shared, 0};
// Whether the keyring held a session at its last read or write: a run that
// reads the keyring after its first frame makes that frame on it (no secret).
inline const Key<bool> sessionKept{"sessionKept", Suite::shared, false};
// Clear-text copies of the cookies that older versions kept; read once into
// the secret store and removed.
inline const Key<Text> legacySessionCookie{"sessionCookie", Suite::shared};
inline const Key<Text> legacyBackCookie{"backCookie", Suite::shared};
inline const Key<std::string> credentialSource{"credentialSource", Suite::shared, ""};
inline const Key<bool> isDemo{"isDemo", Suite::shared, false};
// The demo's unit choices, kept here because the demo is read-only on the server.
inline const Key<Json> demoUnits{"demoUnits", Suite::shared};
inline const Key<std::string> buildStamp{"buildStamp", Suite::shared, ""};

// ---- the member's choices -------------------------------------------------
inline const Key<Text> selectedVIN{"selectedVIN", Suite::shared};
inline const Key<bool> hasSeenIntro{"hasSeenIntro", Suite::shared, false};
inline const Key<bool> introGentleMotion{"introGentleMotion", Suite::shared, false};
inline const Key<bool> introSound{"introSound", Suite::shared, false};
inline const Key<Text> introNotifyPlan{"introNotifyPlan", Suite::shared};
inline const Key<std::string> appearance{"appearance", Suite::shared, ""};
inline const Key<std::string> appAppearance{"appearance", Suite::app, ""};
// The appearance the member chose here that the server has not yet shown back
// in its settings: until it does, the server's older theme does not replace it.
inline const Key<Text> appearanceAwaitingServer{"appearanceAwaitingServer", Suite::app};
inline const Key<Text> notificationSystemAppearance{"notificationSystemAppearance", Suite::shared};
inline const Key<bool> gentleMotion{"gentleMotion", Suite::app, false};
inline const Key<bool> rangePresetsMigrated{"qv.lrange_v2", Suite::shared, false};
inline const Key<Text> chargesRangePreset{"chargesPreset", Suite::shared};
inline const Key<Text> drivesRangePreset{"drivesPreset", Suite::shared};
inline const Key<std::string> quickTileOrder{"ts_quick", Suite::shared, ""};  // visible tile ids, joined by ","

// ---- the graphs page --------------------------------------------------------
// The charted fields (a list of texts; anything else reads as none chosen)
// and the detail level (whole milliseconds; anything else reads 60000) are
// read through app/services/GraphPreferences, which checks their types.
inline const Key<Json> graphFields{"graphFields", Suite::shared};
inline const Key<std::string> graphPreset{"graphPreset", Suite::shared, "24h"};
inline const Key<bool> graphCombined{"graphCombined", Suite::shared, false};
inline const Key<bool> graphSync{"graphSync", Suite::shared, true};
inline const Key<Json> graphRes{"graphRes", Suite::shared};

// ---- the window ------------------------------------------------------------
// Its size and place as the toolkit saves them (base64); absent: the default size.
inline const Key<Text> windowGeometry{"qv.windowGeometry", Suite::app};

// ---- the map view ---------------------------------------------------------
inline const Key<Text> mapStyle{"ts_map_style", Suite::app};
inline const Key<Text> mapTileTemplate{"map.tileTemplate", Suite::app};
// The import source last chosen and the export period (custom days in seconds since 1970; 0: not chosen).
inline const Key<std::string> importSource{"qv.importSource", Suite::app, "auto"};
inline const Key<std::string> exportPeriod{"qv.exportPeriod", Suite::app, "all"};
inline const Key<double> exportFrom{"qv.exportFrom", Suite::app, 0};
inline const Key<double> exportTo{"qv.exportTo", Suite::app, 0};
inline const Key<Text> mapTileAttribution{"map.tileAttribution", Suite::app};
inline const Key<Text> mapImageryTemplate{"map.imageryTemplate", Suite::app};
inline const Key<Text> mapImageryAttribution{"map.imageryAttribution", Suite::app};
// The fleet map: the cars it shows (VINs joined by ","; empty: every car) and
// whether the member's own position is hidden.
inline const Key<std::string> mapCars{"qv.mapcars", Suite::app, ""};
inline const Key<bool> mapHideMe{"qv.map.hideme", Suite::app, false};

// ---- the driving view --------------------------------------------------------
// The readings and their order as JSON text, always read through the
// normalisation of app/model/HudLayout; the drive sound's switch.
inline const Key<std::string> hudLayout{"qv.hudLayout", Suite::app, ""};
inline const Key<bool> hudSound{"qv.hudSound", Suite::app, false};

// ---- the assistant ------------------------------------------------------------
// Where the member left the assistant's floating button: its centre as
// fractions of the page, {"x": …, "y": …}.
inline const Key<Json> aiFabPos{"ai_fab_pos", Suite::app};

// ---- notifications, mirrored from the server's settings -------------------
inline const Key<std::string> notifyMinSeverity{"notifyMinSeverity", Suite::shared, "none"};
inline const Key<Texts> notifyMutedVins{"notifyMutedVins", Suite::shared};
inline const Key<Json> notifySnooze{"notifySnooze", Suite::shared};
inline const Key<Texts> notifyDisabledRules{"notifyDisabledRules", Suite::shared};
inline const Key<std::string> notifyChannel{"notifyChannel", Suite::shared, "push"};
inline const Key<std::string> notifySound{"notifySound", Suite::shared, "quorvel"};
inline const Key<std::string> notifyVolume{"notifyVolume", Suite::shared, "normal"};
inline const Key<Text> pushToken{"apnsToken", Suite::shared};
inline const Key<double> pushRegisteredAt{"apnsRegisteredAt", Suite::shared, 0};
inline const Key<bool> pushServerReady{"apnsServerReady", Suite::shared, false};
inline const Key<Json> recentPushedEventIds{"recentPushedEventIds", Suite::shared};
inline const Key<double> lastEventTs{"lastEventTs", Suite::shared, 0};

// ---- bookkeeping between the application and the widgets ------------------
inline const Key<double> snapshotTakenAt{"snapshotTakenAt", Suite::shared, 0};
inline const KeyFamily<double> batteryFetchedAt{"batteryFetchedAt.", Suite::shared, 0};
inline const KeyFamily<Text> carImageStamp{"carimg.", Suite::shared};  // "<vin>.<size>"
inline const Key<Text> widgetReloadSignature{"widgetReload.signature", Suite::shared};
inline const Key<double> widgetReloadAt{"widgetReload.at", Suite::shared, 0};
inline const Key<Json> refreshRunsDay{"refreshRunsDay", Suite::shared};
inline const Key<std::int64_t> refreshRunsToday{"refreshRunsToday", Suite::shared, 0};
inline const Key<double> refreshLastRunAt{"refreshLastRunAt", Suite::shared, 0};
inline const Key<std::string> refreshLastOutcome{"refreshLastOutcome", Suite::shared, ""};
inline const Key<double> lastShareAt{"lastShareAt", Suite::shared, 0};
inline const Key<Texts> lastShareTypes{"lastShareTypes", Suite::shared};
inline const Key<std::string> lastShareVia{"lastShareVia", Suite::shared, ""};
inline const Key<std::string> lastShareOutcome{"lastShareOutcome", Suite::shared, ""};
// The desktop widgets: each one's configuration, place and size.
inline const Key<Json> desktopWidgets{"desktopWidgets", Suite::shared};
inline const Key<Text> pendingDestination{"pendingDestination", Suite::shared};
inline const Key<double> pendingDestinationAt{"pendingDestinationAt", Suite::shared, 0};

}  // namespace qv::prefs
