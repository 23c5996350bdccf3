#include "app/services/transfer/TransferChoices.h"

#include <cmath>

namespace qv::app::transfer {
namespace {

double stampOf(const QDateTime& moment) { return double(moment.toMSecsSinceEpoch()); }

double startOfDay(QDate day, const QTimeZone& zone) { return stampOf(day.startOfDay(zone)); }

// The last millisecond before the next day begins, whatever the day's length.
double endOfDay(QDate day, const QTimeZone& zone) { return stampOf(day.addDays(1).startOfDay(zone)) - 1; }

}  // namespace

std::string_view rawValue(ImportSource source) {
    switch (source) {
        case ImportSource::autoDetect:
            return "auto";
        case ImportSource::tessie:
            return "tessie";
        case ImportSource::quorvel:
            return "quorvel";
    }
    return "auto";
}

std::optional<ImportSource> importSourceFrom(std::string_view raw) {
    for (const auto source : kImportSources)
        if (rawValue(source) == raw) return source;
    return std::nullopt;
}

std::string_view sourceNoun(ImportSource source) {
    switch (source) {
        case ImportSource::autoDetect:
            return "export";
        case ImportSource::tessie:
            return "Tessie export";
        case ImportSource::quorvel:
            return "Quorvel export";
    }
    return "export";
}

std::string_view sourcePickerLabel(ImportSource source) {
    switch (source) {
        case ImportSource::autoDetect:
            return "Auto-detect";
        case ImportSource::tessie:
            return "Tessie";
        case ImportSource::quorvel:
            return "Quorvel export";
    }
    return "Auto-detect";
}

std::string_view importRowSubtitle(ImportSource source) {
    switch (source) {
        case ImportSource::autoDetect:
            return "Choose either kind of zip; Quorvel works out which it is.";
        case ImportSource::tessie:
            return "The zip from Tessie \u2192 Settings \u2192 Download data.";
        case ImportSource::quorvel:
            return "An export from this or another Quorvel \u2014 anything already here is skipped, so it can't "
                   "double up.";
    }
    return "";
}

std::string_view rawValue(ExportPeriod period) {
    switch (period) {
        case ExportPeriod::all:
            return "all";
        case ExportPeriod::thisYear:
            return "thisYear";
        case ExportPeriod::last12:
            return "last12";
        case ExportPeriod::custom:
            return "custom";
    }
    return "all";
}

std::optional<ExportPeriod> exportPeriodFrom(std::string_view raw) {
    for (const auto period : kExportPeriods)
        if (rawValue(period) == raw) return period;
    return std::nullopt;
}

std::string_view periodTitle(ExportPeriod period) {
    switch (period) {
        case ExportPeriod::all:
            return "All";
        case ExportPeriod::thisYear:
            return "This year";
        case ExportPeriod::last12:
            return "12 months";
        case ExportPeriod::custom:
            return "Custom";
    }
    return "All";
}

ExportRange exportRangeOf(ExportPeriod period, QDate firstDay, QDate lastDay, const QDateTime& now,
                          const QTimeZone& zone) {
    const QDate today = now.toTimeZone(zone).date();
    switch (period) {
        case ExportPeriod::all:
            return {};
        case ExportPeriod::thisYear:
            return {startOfDay(QDate(today.year(), 1, 1), zone), endOfDay(today, zone)};
        case ExportPeriod::last12: {
            // Qt's month arithmetic: 29 February less twelve months is 28 February.
            const QDate yearAgo = today.addMonths(-12);
            return {startOfDay(yearAgo.isValid() ? yearAgo : today, zone), endOfDay(today, zone)};
        }
        case ExportPeriod::custom:
            return {startOfDay(firstDay, zone), endOfDay(lastDay, zone)};
    }
    return {};
}

}  // namespace qv::app::transfer
