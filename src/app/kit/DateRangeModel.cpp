#include "app/kit/DateRangeModel.h"

#include <QTimeZone>

#include "core/text/DateText.h"

namespace qv::design::dates {

namespace {
QDateTime startOfDay(QDate day, const QDateTime& like) {
    return QDateTime(day, QTime(0, 0), like.isValid() ? like.timeZone() : QTimeZone::systemTimeZone());
}
QDateTime endOfDay(QDate day, const QDateTime& like) {
    return QDateTime(day, QTime(23, 59, 59, 999), like.isValid() ? like.timeZone() : QTimeZone::systemTimeZone());
}
}  // namespace

std::array<QDate, kSheetDays> monthSheet(int year, int month) {
    const QDate first(year, month, 1);
    const QDate start = first.addDays(1 - first.dayOfWeek());  // dayOfWeek: Monday 1 … Sunday 7
    std::array<QDate, kSheetDays> days;
    for (int i = 0; i < kSheetDays; ++i) days[std::size_t(i)] = start.addDays(i);
    return days;
}

QDate moved(QDate day, Move move) {
    switch (move) {
        case Move::PreviousDay:
            return day.addDays(-1);
        case Move::NextDay:
            return day.addDays(1);
        case Move::PreviousWeek:
            return day.addDays(-7);
        case Move::NextWeek:
            return day.addDays(7);
        case Move::PreviousMonth:
            return day.addMonths(-1);  // 31 Mar → 28/29 Feb: Qt keeps the day inside the month
        case Move::NextMonth:
            return day.addMonths(1);
        case Move::StartOfWeek:
            return day.addDays(1 - day.dayOfWeek());
        case Move::EndOfWeek:
            return day.addDays(7 - day.dayOfWeek());
    }
    return day;
}

QDateTime clamped(const QDateTime& value, const Bounds& bounds) {
    QDateTime result = value;
    if (bounds.latest.isValid() && result > bounds.latest) result = bounds.latest;
    if (bounds.earliest.isValid() && result < bounds.earliest) result = bounds.earliest;
    return result;
}

bool dayPickable(QDate day, const Bounds& bounds) {
    if (!day.isValid()) return false;
    if (bounds.latest.isValid() && startOfDay(day, bounds.latest) > bounds.latest) return false;
    if (bounds.earliest.isValid() && endOfDay(day, bounds.earliest) < bounds.earliest) return false;
    return true;
}

QDateTime onDay(const QDateTime& current, QDate day, const Bounds& bounds) {
    return clamped(QDateTime(day, current.time(), current.timeZone()), bounds);
}

QDateTime withHourStep(const QDateTime& current, int hours, const Bounds& bounds) {
    const QTime time = current.time();
    const int hour = ((time.hour() + hours) % 24 + 24) % 24;
    return withTime(current, QTime(hour, time.minute()), bounds);
}

QDateTime withMinuteStep(const QDateTime& current, int minutes, const Bounds& bounds) {
    const QTime time = current.time();
    const int minute = ((time.minute() + minutes) % 60 + 60) % 60;
    return withTime(current, QTime(time.hour(), minute), bounds);
}

QDateTime withTime(const QDateTime& current, QTime time, const Bounds& bounds) {
    return clamped(QDateTime(current.date(), QTime(time.hour(), time.minute()), current.timeZone()), bounds);
}

Bounds fromBounds(const Range& range) { return {QDateTime(), range.to}; }

Bounds toBounds(const Range& range, const QDateTime& latest) { return {range.from, latest}; }

Range withFrom(const Range& range, const QDateTime& from) { return {clamped(from, fromBounds(range)), range.to}; }

Range withTo(const Range& range, const QDateTime& to, const QDateTime& latest) {
    return {range.from, clamped(to, toBounds(range, latest))};
}

Range normalised(Range range, const QDateTime& latest) {
    if (latest.isValid() && range.to > latest) range.to = latest;
    if (range.from > range.to) range.from = range.to;
    return range;
}

QString fieldText(const QDateTime& value, bool withTime) {
    if (!value.isValid()) return QStringLiteral("\u2014");
    // The day as every other text beside a field writes it: the locale's medium date.
    const double ms = double(value.toMSecsSinceEpoch());
    return QString::fromStdString(withTime ? formatMediumDateShortTime(ms) : formatMediumDate(ms));
}

QString monthTitle(QDate firstOfMonth) {
    // Midday: the first of the month in every zone the member's clock may be in.
    const QDateTime noon(firstOfMonth, QTime(12, 0), Qt::UTC);
    return QString::fromStdString(formatMonthYear(double(noon.toMSecsSinceEpoch()), {.timeZone = "UTC"}));
}

std::array<QString, 7> weekdayInitials() {
    std::array<QString, 7> names;
    const auto shown = weekdayShortNamesFromMonday();
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = QString::fromStdString(shown[i]);
    return names;
}

}  // namespace qv::design::dates
