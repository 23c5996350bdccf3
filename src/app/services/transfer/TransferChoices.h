#pragma once
// The two small choices that steer a transfer: what kind of archive an
// import is, and which period an export packs. Raw values are what the
// server and the preferences hold; a text that is none of them makes no choice.

#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/Transfer.h"

namespace qv::app::transfer {

enum class ImportSource { autoDetect, tessie, quorvel };
inline constexpr ImportSource kImportSources[] = {ImportSource::autoDetect, ImportSource::tessie,
                                                  ImportSource::quorvel};

std::string_view rawValue(ImportSource source);  // "auto", "tessie", "quorvel"
std::optional<ImportSource> importSourceFrom(std::string_view raw);
std::string_view sourceNoun(ImportSource source);         // "export", "Tessie export", "Quorvel export"
std::string_view sourcePickerLabel(ImportSource source);  // "Auto-detect", "Tessie", "Quorvel export"
std::string_view importRowSubtitle(ImportSource source);

enum class ExportPeriod { all, thisYear, last12, custom };
inline constexpr ExportPeriod kExportPeriods[] = {ExportPeriod::all, ExportPeriod::thisYear, ExportPeriod::last12,
                                                  ExportPeriod::custom};

std::string_view rawValue(ExportPeriod period);  // "all", "thisYear", "last12", "custom"
std::optional<ExportPeriod> exportPeriodFrom(std::string_view raw);
std::string_view periodTitle(ExportPeriod period);  // "All", "This year", "12 months", "Custom"

// The range of a period in `zone`: whole days from their first millisecond to
// their last; `firstDay` and `lastDay` count only for custom.
ExportRange exportRangeOf(ExportPeriod period, QDate firstDay, QDate lastDay, const QDateTime& now,
                          const QTimeZone& zone);

}  // namespace qv::app::transfer
