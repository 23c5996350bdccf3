#include "app/diagnosis/AlertDays.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "core/text/DateText.h"

namespace qv::app::pages {
namespace {

// The member's locale, in the zone the days were cut in.
FormatContext inZone(const QTimeZone& zone) { return {.timeZone = zone.id().toStdString()}; }

}  // namespace

std::vector<AlertDay> alertDays(const std::vector<AppEvent>& events, double nowMs, const QTimeZone& zone) {
    const QDate today = QDateTime::fromMSecsSinceEpoch(qint64(nowMs), zone).date();
    std::vector<AlertDay> days;
    for (int back = 29; back >= 0; --back) {
        const QDate date = today.addDays(-back);
        AlertDay day;
        // The calendar, not a fixed 24 hours, decides where a day ends.
        day.startMs = double(date.startOfDay(zone).toMSecsSinceEpoch());
        day.endMs = double(date.addDays(1).startOfDay(zone).toMSecsSinceEpoch());
        for (const auto& event : events) {
            const double ts = event.ts.value_or(0);
            if (ts >= day.startMs && ts < day.endMs) day.items.push_back(event);
        }
        days.push_back(std::move(day));
    }
    return days;
}

int alertDotDiameter(double width) {
    if (width <= 0) return 8;
    return std::clamp(int(std::floor((width - 87) / 30)), 4, 8);
}

DotTone alertDotTone(const std::optional<std::string>& severity) {
    std::string key = severity.value_or("warning");
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (key == "critical") return {design::QVTone::Critical, 1};
    if (key == "serious") return {design::QVTone::Critical, 0.75};
    return {design::QVTone::Warning, 1};
}

std::string alertDayLabel(const AlertDay& day, const QTimeZone& zone) {
    const QDate date = QDateTime::fromMSecsSinceEpoch(qint64(day.startMs), zone).date();
    if (date.day() == 1) return formatMonthAbbreviation(day.startMs, inZone(zone));
    if (date.dayOfWeek() == Qt::Monday) return "M";
    return {};
}

std::string alertDaySummary(const AlertDay& day, const QTimeZone& zone) {
    std::string text = formatWeekdayMonthDay(day.startMs, inZone(zone));
    std::string names;
    for (const auto& event : day.items)
        if (event.name) names += (names.empty() ? "" : " \u00b7 ") + *event.name;
    if (!day.items.empty()) text += ": " + names;
    return text;
}

}  // namespace qv::app::pages
