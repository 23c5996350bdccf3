#pragma once
// The arithmetic behind the date-range picker, without widgets: the month
// sheet, moving through it by key, the bounds each end of a range keeps
// (from ≤ to, to ≤ latest) and the texts the fields show.

#include <QDateTime>
#include <QString>
#include <array>

namespace qv::design::dates {

// Six weeks from the week that holds the 1st, Monday first: every month fits.
inline constexpr int kSheetDays = 42;
std::array<QDate, kSheetDays> monthSheet(int year, int month);

// How a key moves the highlighted day on the sheet.
enum class Move { PreviousDay, NextDay, PreviousWeek, NextWeek, PreviousMonth, NextMonth, StartOfWeek, EndOfWeek };
QDate moved(QDate day, Move move);

// The instants one end of a range may take; an invalid end is open.
struct Bounds {
    QDateTime earliest;
    QDateTime latest;
};
QDateTime clamped(const QDateTime& value, const Bounds& bounds);
// A day is pickable when any minute of it lies inside the bounds.
bool dayPickable(QDate day, const Bounds& bounds);
// The day `day` at the time of day of `current`, held inside the bounds.
QDateTime onDay(const QDateTime& current, QDate day, const Bounds& bounds);
// `current` with its hour or minute stepped (wrapping inside its day), held inside the bounds.
QDateTime withHourStep(const QDateTime& current, int hours, const Bounds& bounds);
QDateTime withMinuteStep(const QDateTime& current, int minutes, const Bounds& bounds);
QDateTime withTime(const QDateTime& current, QTime time, const Bounds& bounds);

// A range whose ends always keep from ≤ to ≤ latest (when latest is valid).
struct Range {
    QDateTime from;
    QDateTime to;
};
Bounds fromBounds(const Range& range);
Bounds toBounds(const Range& range, const QDateTime& latest);
// The range with one end replaced; the new end is held inside its bounds, the other end stays.
Range withFrom(const Range& range, const QDateTime& from);
Range withTo(const Range& range, const QDateTime& to, const QDateTime& latest);
// A range handed in from outside, made orderly: the end no later than latest, the start no later than the end.
Range normalised(Range range, const QDateTime& latest);

// "Mar 12, 2026, 2:30 PM" or "Mar 12, 2026"; "March 2026" above the sheet;
// each in the member's locale ("12 Mar 2026, 14:30" in British English).
QString fieldText(const QDateTime& value, bool withTime);
QString monthTitle(QDate firstOfMonth);
// The locale's short weekday names in the sheet's order ("Mo" … "Su").
std::array<QString, 7> weekdayInitials();

}  // namespace qv::design::dates
