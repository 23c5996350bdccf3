#pragma once
// Which car a widget shows, how its snapshot is had with as little traffic as
// possible (the application's fresh reading, the stored snapshot, else the
// server), and the entries of a widget's timeline with the moment it reloads.
// The server calls and the session check come in through `WidgetSources`, so
// the rules run the same against the live server and a test's answers.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/services/widgets/CarEntry.h"
#include "core/model/Account.h"
#include "core/model/Drive.h"
#include "core/model/Driving.h"
#include "core/model/Latest.h"

namespace qv::app::widgets {

inline constexpr double kFreshSeconds = 90;
inline constexpr double kReloadGrid = 300;

struct WidgetSources {
    std::function<bool()> signedIn;
    // Each throws on failure; the summary and the latest values are also
    // stored (the car list, the car's reading), as the application stores them.
    std::function<Summary()> fetchSummary;
    std::function<Latest(const std::string& vin)> fetchLatest;
    std::function<DrivingInfo(const std::string& vin)> fetchDriving;
    std::function<std::vector<Drive>(const std::string& vin, double fromMs, double toMs)> fetchDrives;
    std::function<double()> now;  // seconds since 1970

    // The stored session and the server over it.
    static WidgetSources live();
};

std::optional<Summary> cachedSummary();
// The folder whose changes tell the widget program that the application
// wrote what the widgets show: made private (0700) when missing. Empty
// when it cannot be made.
std::filesystem::path watchedStoreFolder();
std::optional<std::string> resolveVIN(const CarConfig& config, const std::optional<Summary>& summary);
std::optional<double> widgetRefreshedAt(const std::string& vin);  // s since 1970

struct AppReading {
    std::string vin;
    Latest latest;
    double fetchedAt = 0;  // s since 1970
};
std::optional<AppReading> freshAppReading(const CarConfig& config, const std::optional<Summary>& summary,
                                          std::optional<double> notBefore, double now);

std::optional<double> commandNotBefore(const CarConfig& config, double now);
std::optional<CarSnapshot> loadSnapshot(const CarConfig& config, std::optional<double> notBefore,
                                        const WidgetSources& sources);
std::optional<CarSnapshot> cachedSnapshot(const CarConfig& config, double now);

double nextReloadDate(const std::optional<CarSnapshot>& snapshot, double from);

struct Timeline {
    std::vector<CarEntry> entries;  // one to three, earliest first
    double reloadAt = 0;            // s since 1970
};
Timeline makeTimeline(CarEntry entry, const CarConfig& config, double now);

}  // namespace qv::app::widgets
