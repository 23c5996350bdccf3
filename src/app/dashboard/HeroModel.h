#pragma once
// The hero at the top of the dashboard, as plain values: its arrangement for
// the page width, the texts of the telemetry column (title, specs line,
// freshness, share button), the status badges, the administrators' banner
// and the virtual-key bar's inputs.

#include <optional>
#include <string>
#include <vector>

#include "app/dashboard/DashFormat.h"
#include "app/kit/Tones.h"
#include "core/model/Account.h"
#include "core/model/Battery.h"
#include "core/model/Car.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

// ---- arrangement ------------------------------------------------------------

inline constexpr double kHeroWideFrom = 646;
bool heroIsWide(double pageWidth);
double heroRowSpacing(double pageWidth);  // 30 from 900, else 22 (wide only)
double heroRingSize(double pageWidth);    // 128 wide, 118 narrow
// The photo row's minimum height: the picture's 16:9 height less its
// trimmed margin, never below the ring.
double heroMinHeight(double pageWidth);

// ---- telemetry column ---------------------------------------------------------

// The car's name, else its VIN; "—" without a car.
std::string heroTitle(const Vehicle* car);
// The model as the hero names it from "CarType" (not the vehicle card's name
// of Part codes): "Model S", "Model 3", …; absent for an unknown type.
std::optional<std::string> heroModelName(const Latest* latest);
// The specs line's parts in order: VIN, model and trim, "v" + version, odometer.
struct SpecsLine {
    std::optional<std::string> vin;
    std::vector<std::string> rest;
    bool empty() const { return !vin && rest.empty(); }
    bool operator==(const SpecsLine&) const = default;
};
SpecsLine specsLine(const Vehicle* car, const Latest* latest, UnitChoice units);
// "Updated 5m ago", from the newest signal time stamp.
std::string updatedText(const Latest* latest, double nowMs);
// The newest time stamp among the signals; absent when none has one.
std::optional<double> newestStamp(const Latest* latest);

struct ShareButton {
    std::string title;  // "Share", "Shared · 3"
    bool tinted = false;
    std::string help;
    bool operator==(const ShareButton&) const = default;
};
ShareButton shareButton(const Vehicle* car);

// ---- status badges ------------------------------------------------------------

struct StatusBadge {
    enum class Kind { state, antimold, health, update, pairing };
    Kind kind;
    std::string text;
    design::QVTone tone;
    bool dot = false;
    std::string help;
    bool operator==(const StatusBadge&) const = default;
};
// The badges before the feed badge, in order; `nowSeconds` counts down Anti Mold.
// While the server is out of reach the car's state is only the last one
// heard: "last known: online", neutral and without the live dot.
std::vector<StatusBadge> statusBadges(const Vehicle* car, const BatteryHealth* battery, const Latest* latest,
                                      double nowSeconds, bool serverUnreachable);

// ---- banners and key bar -------------------------------------------------------

struct ConnectionBanner {
    std::string title;
    std::string message;
    design::QVTone tone;
    bool operator==(const ConnectionBanner&) const = default;
};
std::optional<ConnectionBanner> connectionBanner(bool isAdmin, const Summary* summary, std::optional<bool> apiOK);

// The key bar shows only for a car whose key is known to be missing.
bool showsKeyBar(const Vehicle* car);
std::string keyBarCarName(const Vehicle& car);

}  // namespace qv::app::pages
