#pragma once
// The words of one car's analysis on the review screen and of the finished
// screens: the stats, the notes on what is left out, and the totals.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Transfer.h"
#include "core/text/FormatContext.h"

namespace qv::app::transfer {

struct TransferNoteText {
    std::string symbol;
    std::string text;
    bool operator==(const TransferNoteText&) const = default;
};

struct TransferStat {
    std::string label;
    std::string text;  // figure and unit, as the stat grid splits them
    std::optional<std::string> note;
    std::string symbol;
    bool operator==(const TransferStat&) const = default;
};

// Distance in miles as the member reads it ("12 km").
using DistanceText = std::function<std::string(double miles)>;

// Compared with existing history: a Quorvel archive, or one the server found duplicates in.
bool comparedCar(const ImportPreviewCar& car);
// Nothing new for this car: every count is 0 (the sum saturates).
bool nothingNewForCar(const ImportPreviewCar& car);
std::string carTitle(const ImportPreviewCar& car);  // the name, else "Your car"
// "Mar 4, 2024 – Apr 1, 2025" when both ends are known.
std::optional<std::string> carPeriod(const ImportPreviewCar& car, const FormatContext& context = {});
// "1,284,512 rows in the export" / "… samples in the export".
std::optional<std::string> samplesLine(const ImportPreviewCar& car, const FormatContext& context = {});
std::vector<TransferStat> carStats(const ImportPreviewCar& car, const DistanceText& distance,
                                   const FormatContext& context = {});
std::vector<TransferNoteText> carNotes(const ImportPreviewCar& car, const FormatContext& context = {});
// "940 kWh", "2.5 MWh" in the locale's number form.
std::string energyText(double kwh, const FormatContext& context = {});

// The imported screen's stats over the result's cars.
std::vector<TransferStat> importedStats(const std::optional<TransferResult>& result, const DistanceText& distance,
                                        const FormatContext& context = {});
// "412 drives · 3 charges · 1,200 readings" for one car of an export.
std::string exportedCarCounts(const TransferResultCar& car, const FormatContext& context = {});

}  // namespace qv::app::transfer
