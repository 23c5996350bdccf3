#include "app/charts/TimeTicks.h"

#include <QDateTime>
#include <array>
#include <cmath>

#include "core/text/DateText.h"
#include "core/text/Format.h"

namespace qv::design::charts {
namespace {

using Unit = TimeStep::Unit;

constexpr std::array kSteps = {
    TimeStep{Unit::Second, 1}, TimeStep{Unit::Second, 5}, TimeStep{Unit::Second, 15}, TimeStep{Unit::Second, 30},
    TimeStep{Unit::Minute, 1}, TimeStep{Unit::Minute, 5}, TimeStep{Unit::Minute, 15}, TimeStep{Unit::Minute, 30},
    TimeStep{Unit::Hour, 1},   TimeStep{Unit::Hour, 3},   TimeStep{Unit::Hour, 6},    TimeStep{Unit::Hour, 12},
    TimeStep{Unit::Day, 1},    TimeStep{Unit::Day, 2},    TimeStep{Unit::Day, 7},     TimeStep{Unit::Day, 14},
    TimeStep{Unit::Month, 1},  TimeStep{Unit::Month, 3},  TimeStep{Unit::Month, 6},   TimeStep{Unit::Month, 12},
};

constexpr int kMaxTicks = 200;

QDateTime at(double seconds, const QTimeZone& zone) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(seconds * 1000)), zone);
}

// The first round instant of the step at or after `seconds`.
QDateTime firstTick(double seconds, const TimeStep& step, const QTimeZone& zone) {
    const QDateTime start = at(seconds, zone);
    const QDate date = start.date();
    const QTime time = start.time();
    QDateTime tick;
    switch (step.unit) {
        case Unit::Second:
            tick = QDateTime(date, QTime(time.hour(), time.minute(), time.second() / step.count * step.count), zone);
            break;
        case Unit::Minute:
            tick = QDateTime(date, QTime(time.hour(), time.minute() / step.count * step.count), zone);
            break;
        case Unit::Hour:
            tick = QDateTime(date, QTime(time.hour() / step.count * step.count, 0), zone);
            break;
        case Unit::Day:
            tick = QDateTime(date, QTime(0, 0), zone);
            break;
        case Unit::Month:
            tick =
                QDateTime(QDate(date.year(), (date.month() - 1) / step.count * step.count + 1, 1), QTime(0, 0), zone);
            break;
    }
    return tick;
}

QDateTime advance(const QDateTime& tick, const TimeStep& step) {
    switch (step.unit) {
        case Unit::Second:
            return tick.addSecs(step.count);
        case Unit::Minute:
            return tick.addSecs(60LL * step.count);
        case Unit::Hour:
            return tick.addSecs(3600LL * step.count);
        case Unit::Day:
            return tick.addDays(step.count);
        case Unit::Month:
            return tick.addMonths(step.count);
    }
    return tick.addDays(1);
}

}  // namespace

double TimeStep::seconds() const {
    switch (unit) {
        case Unit::Second:
            return count;
        case Unit::Minute:
            return 60.0 * count;
        case Unit::Hour:
            return 3600.0 * count;
        case Unit::Day:
            return 86400.0 * count;
        case Unit::Month:
            return 30 * 86400.0 * count;
    }
    return 1;
}

TimeTicks timeTicks(Domain domain, int desiredCount, const QTimeZone& zone) {
    TimeTicks ticks;
    if (!std::isfinite(domain.lo) || !std::isfinite(domain.hi) || domain.hi <= domain.lo) return ticks;
    const double wanted = domain.span() / std::max(1, desiredCount);
    ticks.step = kSteps.back();
    for (const TimeStep& step : kSteps) {
        if (step.seconds() >= wanted) {
            ticks.step = step;
            break;
        }
    }
    // Years apart: whole years in multiples that keep the count near the wish.
    if (ticks.step.unit == Unit::Month && wanted > ticks.step.seconds())
        ticks.step.count = 12 * static_cast<int>(std::ceil(wanted / (365 * 86400.0)));

    QDateTime tick = firstTick(domain.lo, ticks.step, zone);
    const double weekAlign = ticks.step.unit == Unit::Day ? ticks.step.count : 1;
    if (ticks.step.unit == Unit::Day && weekAlign > 1) {
        // Keep multi-day ticks on the same weekdays whatever the start.
        const qint64 days = tick.date().toJulianDay();
        tick = tick.addDays((static_cast<qint64>(weekAlign) - days % static_cast<qint64>(weekAlign)) %
                            static_cast<qint64>(weekAlign));
    }
    for (int guard = 0; guard < kMaxTicks * 4 && ticks.values.size() < kMaxTicks; ++guard) {
        const double seconds = tick.toMSecsSinceEpoch() / 1000.0;
        if (seconds > domain.hi) break;
        if (seconds >= domain.lo) ticks.values.push_back(seconds);
        tick = advance(tick, ticks.step);
    }
    return ticks;
}

QString timeTickLabel(double seconds, const TimeStep& step, const QTimeZone& zone) {
    const double ms = std::floor(seconds * 1000);
    const FormatContext context{.timeZone = zone.id().toStdString()};
    const auto text = [](const std::string& shown) { return QString::fromStdString(shown); };
    switch (step.unit) {
        case Unit::Second:
            return text(formatClockTime(ms, context));
        case Unit::Minute:
        case Unit::Hour:
            return text(formatShortTime(ms, context));
        case Unit::Day:
            return text(formatMonthDay(ms, context));
        case Unit::Month:
            return text(step.count >= 12 ? formatYear(ms, context) : formatMonthAbbreviation(ms, context));
    }
    return {};
}

}  // namespace qv::design::charts
