#pragma once
// The words of the import and export screens and of the settings section,
// built from the records without any widget.

#include <optional>
#include <string>

#include "core/model/Transfer.h"
#include "core/text/FormatContext.h"

namespace qv::app::transfer {

// "All history", "Until Mar 4, 2024", "Mar 4, 2024 – now", "Mar 4, 2024 – Apr 1, 2024".
std::string rangeSummary(const ExportRange& range, const FormatContext& context = {});

// "3 drives · 1,200 readings": what a car's archive holds that is here
// already; absent when nothing is.
std::optional<std::string> duplicatesSummary(const std::optional<ImportDuplicates>& duplicates,
                                             const FormatContext& context = {});

// The "That file is …; the most an import takes is …." sentence.
std::string tooLargeText(std::int64_t size, std::int64_t limit, const FormatContext& context = {});

// The car an import is of, as the member calls it: the import's own name,
// else the name the car has in the member's list (`listedName`), else the
// VIN. A name that is only the VIN again counts as none.
std::string importCarName(const DataImport& entry, const std::optional<std::string>& listedName = std::nullopt);

// A past import's row: "Tessie · Nova", the period when both ends are known,
// and "412 drives · 168 charges · imported Mar 4, 2024".
std::string importRowTitle(const DataImport& entry, const std::optional<std::string>& listedName = std::nullopt);
std::optional<std::string> importRowPeriod(const DataImport& entry, const FormatContext& context = {});
std::string importRowCounts(const DataImport& entry, const FormatContext& context = {});
// "Remove the import of Nova?"; "Remove import?" without one.
std::string removalTitle(const std::optional<DataImport>& entry,
                         const std::optional<std::string>& listedName = std::nullopt);

inline constexpr const char* kRemovalMessage =
    "Only what this import added goes. Quorvel's own history for the car is not touched, and you can import the "
    "file again later.";
inline constexpr const char* kRemovalAction = "Remove its drives, charges and readings";

}  // namespace qv::app::transfer
