#pragma once
// The storage page's rules apart from its widgets: the choices it offers,
// which cars its list shows in which order, the words of its two deletions
// and where the floors and retentions start from.

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/model/ServerSettings.h"
#include "core/model/Storage.h"

namespace qv::app::pages::storage {

struct ResolutionChoice {
    double seconds;
    const char* label;
};
// The eight floors each resolution picker offers, in order.
const std::array<ResolutionChoice, 8>& resolutionChoices();

struct KeyedLabel {
    const char* key;
    const char* label;
};
const std::array<KeyedLabel, 8>& sortChoices();
const std::array<KeyedLabel, 4>& historyKeepChoices();
const std::array<KeyedLabel, 4>& accessKeepChoices();

// Where the floors and retentions start: the server's settings, the report,
// then the defaults.
struct Floors {
    double drive = 5;
    double charge = 30;
    double parked = 60;
    double retention = 90;   // days; the report's figure wins over the settings'
    double accessDays = 90;  // days; the settings' figure wins over the report's
};
Floors startingFloors(const std::optional<ServerSettings>& settings, const std::optional<StorageReport>& report);

// The steppers' bounds, in days.
inline constexpr double kMinDays = 1;
inline constexpr double kMaxDays = 3650;
inline constexpr double kDaysStep = 30;

// The cars to list: those matching the search (trimmed of spaces and tabs,
// case-blind), in a stable order by `sortKey`, largest first unless ascending.
std::vector<StorageCar> visibleCars(const std::optional<StorageReport>& report, const QString& search,
                                    const std::string& sortKey, bool ascending);
bool carPrecedes(const StorageCar& a, const StorageCar& b, const std::string& sortKey, bool ascending);

// The words of the history deletion.
QString historyKeepPhrase(const std::string& keep);
QString historyTargetName(const std::optional<StorageReport>& report, const std::string& vin);
QString historyConfirmTitle(const std::string& keep);
QString historyConfirmMessage(const std::optional<StorageReport>& report, const std::string& keep,
                              const std::string& vin);
// What the request carries: no age for "all", no car for every car.
std::optional<std::string> historyKeepArgument(const std::string& keep);

// The words of the access log deletion.
QString accessKeepPhrase(const std::string& keep);
QString accessConfirmTitle(const std::string& keep);
QString accessConfirmMessage(const std::string& keep);

// A car's lines and the list's totals.
QString carTitle(const StorageCar& car);
QString ownerLine(const StorageCar& car);  // empty: "unassigned"
QString historyLine(const StorageCar& car, double nowMs);
QString countsLine(const StorageCar& car);
double totalRows(const std::optional<StorageReport>& report);
// "Mar 12, 2025", "12 Mar 2025": day, short month and year in the member's locale.
QString storageDate(double ms);

// The notes after each outcome.
QString historyClearedNote(double removed, std::optional<double> bytes);
QString accessClearedNote(std::optional<double> removed, std::optional<double> bytes);

}  // namespace qv::app::pages::storage
