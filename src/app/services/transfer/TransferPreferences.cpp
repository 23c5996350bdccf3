#include "app/services/transfer/TransferPreferences.h"

#include <QDateTime>

#include "core/store/Preferences.h"

namespace qv::app::transfer {
namespace {

QDate dayOf(double seconds, const QDate& fallback) {
    if (!(seconds > 0)) return fallback;
    return QDateTime::fromSecsSinceEpoch(qint64(seconds)).date();
}

double secondsOf(const QDate& day) { return double(day.startOfDay().toSecsSinceEpoch()); }

}  // namespace

ImportSource storedImportSource(bool* exact) {
    const auto source = importSourceFrom(prefs::get(prefs::importSource));
    if (exact) *exact = source.has_value();
    return source.value_or(ImportSource::autoDetect);
}

void storeImportSource(ImportSource source) { prefs::set(prefs::importSource, std::string(rawValue(source))); }

ExportPeriod storedExportPeriod() {
    return exportPeriodFrom(prefs::get(prefs::exportPeriod)).value_or(ExportPeriod::all);
}

void storeExportPeriod(ExportPeriod period) { prefs::set(prefs::exportPeriod, std::string(rawValue(period))); }

QDate storedExportFrom(const QDate& today) { return dayOf(prefs::get(prefs::exportFrom), QDate(today.year(), 1, 1)); }

QDate storedExportTo(const QDate& today) { return dayOf(prefs::get(prefs::exportTo), today); }

void storeExportFrom(const QDate& day) { prefs::set(prefs::exportFrom, secondsOf(day)); }

void storeExportTo(const QDate& day) { prefs::set(prefs::exportTo, secondsOf(day)); }

}  // namespace qv::app::transfer
