#pragma once
// The dashboard's cards: the catalogue of card ids (the default order, the
// titles the layout editor shows), the visible list that the member's saved
// layout makes of it, and when each card has something to show.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/kit/LayoutEditorModel.h"
#include "core/model/Account.h"
#include "core/model/Battery.h"
#include "core/model/Charge.h"
#include "core/model/Dashboard.h"
#include "core/model/Driving.h"
#include "core/model/Latest.h"

namespace qv::app::pages {

struct CardEntry {
    std::string_view id;
    std::string_view title;
    bool needsStreaming;  // draws only signals the car sends by live streaming
};

inline constexpr std::array<CardEntry, 18> kCardCatalogue{{
    {"driving", "Driving (while in motion)", false},
    {"battery", "Battery", false},
    {"health", "Battery health", false},
    {"charging", "Charging", false},
    {"climate", "Climate", false},
    {"status", "Status", false},
    {"tires", "Tire pressure", false},
    {"pack", "Battery pack (live)", true},
    {"drive", "Drive & location", false},
    {"weather", "Weather at the car", false},
    {"security", "Security", false},
    {"software", "Software", false},
    {"media", "Media", false},
    {"efficiency", "Efficiency & range", false},
    {"trips", "Recent trips", false},
    {"charging_recent", "Recent charges", false},
    {"vehicle", "Vehicle & warranty", false},
    {"usage", "API usage", false},
}};

const CardEntry* findCard(std::string_view id);
std::vector<std::string> catalogueIds();

// The saved order of known ids (unknown ones and repeats dropped, missing
// ones appended in catalogue order), without the hidden ones.
std::vector<std::string> visibleCardIds(const std::optional<DashboardLayout>& layout);

// What the cards read to decide whether they show.
struct CardInputs {
    const Latest* latest = nullptr;
    const BatteryHealth* battery = nullptr;
    const DrivingInfo* driving = nullptr;
    const Summary* summary = nullptr;
    bool isAdmin = false;
    bool hasRecentDrives = false;
    bool hasRecentCharges = false;
};

// Whether the card of `id` has something to show; false for unknown ids.
bool cardShown(std::string_view id, const CardInputs& inputs);

// Signals with a value of any JSON type.
bool hasSignal(const Latest* latest, std::string_view name);
bool hasChargingData(const Latest* latest);
bool hasClimateData(const Latest* latest);
bool hasSecurityData(const Latest* latest);
bool hasSoftwareData(const Latest* latest);
bool hasMediaData(const Latest* latest);
bool hasWeatherData(const Latest* latest);
bool hasEfficiencyData(const BatteryHealth* battery);
bool hasTirePressure(const Latest* latest);
bool hasPackData(const Latest* latest);
// "Location" as an object of two numbers: (latitude, longitude).
std::optional<std::pair<double, double>> carCoordinate(const Latest* latest);
// The energy of the recent charges; a session without "kwh" counts 0.
double recentChargesEnergy(const std::vector<ChargeSession>& charges);

// The layout editor's start: the saved order resolved against the
// catalogue, and the saved hidden ids.
std::vector<design::LayoutEditorItem> layoutEditorItems(bool streaming);
std::vector<std::string> layoutStartOrder(const std::optional<DashboardLayout>& layout);
std::vector<std::string> layoutStartHidden(const std::optional<DashboardLayout>& layout);

}  // namespace qv::app::pages
